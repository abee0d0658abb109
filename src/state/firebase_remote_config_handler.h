#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/core/signal.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class RemoteConfig;
struct RemoteFetchResult;
}  // namespace engine

namespace game {

// One remote setting: its key on the service, the value the game sees, the
// value used when the service has none, and the type the value must have.
struct remoteData {
  enum class Type { String = 0, Number = 1, Bool = 2 };

  std::string key;
  std::string value;
  std::string defaultvalue;
  Type valueType = Type::String;
  Type _lastValueType = Type::String;  // the type last chosen in the scene data; unused at run time
};

// "String", "Number" or "Bool".
const char* RemoteTypeName(remoteData::Type type);
std::optional<remoteData::Type> ParseRemoteTypeName(std::string_view name);

// The game's single front to the remote settings: registers defaults, fetches
// and activates the server's values once per run, copies them into RemoteData
// with type checks, and answers lookups by key at any time, also before the
// fetch has ended. Every failed lookup answers "default".
class FirebaseRemoteConfigHandler final : public engine::Component {
 public:
  using Defaults = std::map<std::string, std::string>;

  // The stored handler, else the first one in the loaded scenes.
  static FirebaseRemoteConfigHandler* Instance();

  // The trimmed value of the entry whose key matches without regard to case, or "default".
  std::string GetRemoteDataValueByString(std::string_view key) const;
  // The same for the entry at a list position.
  std::string GetRemoteDataValueByIndex(int index) const;
  // The first entry with that key and a value decides: its value equals expected, case aside.
  bool IsKeyMatchValue(std::string_view key, std::string_view expected) const;
  // The service's value when it knows the key (case aside); otherwise registers
  // defaultValue for it, refreshes the service and answers value.
  std::string AddOrUpdateKey(const std::string& key, const std::string& value, const std::string& defaultValue);
  // Initialises with dict as defaults, unless loaded already or under way.
  void CheckInitilization();
  static std::string GetNormalizedKey(std::string_view key);

  // A remote switch: on only for exactly "True"; "AppOpen" is on unless exactly "False".
  bool IsRemoteSwitchOn(std::string_view key) const;
  // A setting read as a number, 0 when it does not parse ("CoolDownTime").
  float GetRemoteFloat(std::string_view key) const;

  // Copies the service's values into the entries, by their types and sources.
  void LoadManual_RemoteData();
  // Every entry takes its default.
  void LoadManual_DefaultData();

  std::vector<remoteData> RemoteData;
  // Defaults registered with the service; the ad network manager adds its unit ids.
  Defaults dict;
  // Scene-bound, fired after the values are loaded.
  engine::Signal<> onRemoteConfigUpdated;

  // Values loaded (from the server or from defaults); stays true for the run.
  static bool Isinitialized;
  static engine::Signal<> OnRemoteConfigUpdated;
  static engine::Signal<> OnRemoteConfigFailed;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  const char* KindName() const override { return "FirebaseRemoteConfigHandler"; }

 private:
  // Marks an initialisation under way for as long as its routine lives.
  struct InitializingMark {
    engine::Ref<FirebaseRemoteConfigHandler> owner;
    ~InitializingMark();
  };

  engine::Routine StartUp();
  // Sets waitFailed_ when the start-up check ended without an answer.
  engine::Routine WaitForCloudServices();
  engine::Routine InitializeRemoteConfig(Defaults d);
  engine::Routine CompleteFetch(engine::RemoteFetchResult result);
  void FinishLoading();
  void RegisterDefaults(engine::RemoteConfig& service, const Defaults& d);

  static engine::Ref<FirebaseRemoteConfigHandler> _instance;
  bool initializing_ = false;
  bool waitFailed_ = false;
  bool initFailed_ = false;
  Defaults registeredDefaults_;  // what the service holds as defaults
  Defaults addedKeys_;           // defaults added one by one through AddOrUpdateKey
};

}  // namespace game
