/*
 * Loads the remote settings into RemoteData and answers lookups from that list. The start-up
 * routine waits for the cloud services, registers defaults, fetches, activates, and then copies
 * the service's values into the entries; errors before the fetch is answered lead to the entries'
 * own defaults instead. Both ways of copying end in FinishLoading, which sets the shared
 * Isinitialized flag and then tells the listeners. Lookups read only the entries, so before
 * loading ends they see whatever those held, while AddOrUpdateKey talks to the service directly
 * and leaves the entries alone.
 */
#include "state/firebase_remote_config_handler.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/platform_services.h"
#include "platform/services/remote_config_service.h"
#include "state/ads_debug.h"
#include "state/firebase_initializer.h"
#include "state/remote_value_text.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

namespace game {

namespace {

constexpr const char* kDefault = "default";

void Debug(const std::string& text) { AdsDebug::Write(text); }
void Error(const std::string& text) { engine::Log::Error(text); }

// Look the service up again after a suspension, as CompleteFetch does, instead of keeping the
// pointer; null means there are no platform services.
engine::RemoteConfig* Service() {
  engine::PlatformServices* services = engine::PlatformServices::Get();
  return services ? &services->remoteConfig() : nullptr;
}

// Runs one call into the service; an exception becomes the failure text.
template <class Call>
bool TryServiceCall(std::string& failure, Call&& call) {
  // On success failure stays untouched, which lets InitializeRemoteConfig read an empty text as no
  // failure so far.
  try {
    call();
    return true;
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (...) {
    failure = "unknown error";
  }
  return false;
}

// The value of an entry's type as the entry stores it, or nullopt when the
// service's text is not of that type.
std::optional<std::string> Convert(const std::string& text, remoteData::Type type) {
  // Typed values are parsed and written back in one fixed spelling: a Bool text " true " parses to
  // true and is stored as "True", the exact spelling IsRemoteSwitchOn compares with. A String
  // passes unchanged, so it never causes a mismatch.
  switch (type) {
    case remoteData::Type::Bool:
      if (auto b = RemoteValueText::ParseBool(text)) return RemoteValueText::BoolText(*b);
      return std::nullopt;
    case remoteData::Type::Number:
      if (auto n = RemoteValueText::ParseNumber(text)) return RemoteValueText::NumberText(*n);
      return std::nullopt;
    case remoteData::Type::String:
      return text;
  }
  return std::nullopt;
}

// The service's own spelling of a key, matched without regard to case.
std::optional<std::string> FindServiceKey(const engine::RemoteConfig& service, std::string_view key) {
  const std::string wanted = RemoteValueText::Lower(key);
  for (const std::string& known : service.Keys())
    if (RemoteValueText::Lower(known) == wanted) return known;
  return std::nullopt;
}

}  // namespace

const char* RemoteTypeName(remoteData::Type type) {
  switch (type) {
    case remoteData::Type::String: return "String";
    case remoteData::Type::Number: return "Number";
    case remoteData::Type::Bool: return "Bool";
  }
  return "String";
}

std::optional<remoteData::Type> ParseRemoteTypeName(std::string_view name) {
  for (remoteData::Type type : {remoteData::Type::String, remoteData::Type::Number, remoteData::Type::Bool})
    if (name == RemoteTypeName(type)) return type;
  return std::nullopt;
}

bool FirebaseRemoteConfigHandler::Isinitialized = false;
engine::Signal<> FirebaseRemoteConfigHandler::OnRemoteConfigUpdated;
engine::Signal<> FirebaseRemoteConfigHandler::OnRemoteConfigFailed;
engine::Ref<FirebaseRemoteConfigHandler> FirebaseRemoteConfigHandler::_instance;

FirebaseRemoteConfigHandler::InitializingMark::~InitializingMark() {
  // Runs whenever the routine's frame goes away, be it by co_return, an exception or being
  // dropped, so the flag cannot stay set. The handler may be gone first, hence the test.
  if (owner) owner->initializing_ = false;
}

FirebaseRemoteConfigHandler* FirebaseRemoteConfigHandler::Instance() {
  if (!_instance) _instance = engine::FindObjectOfType<FirebaseRemoteConfigHandler>();
  return _instance.get();
}

// ---- start-up -------------------------------------------------------------

void FirebaseRemoteConfigHandler::Awake() {
  // Instance() may have stored this very object before its Awake ran, so a set _instance alone
  // does not mean a duplicate.
  if (_instance && _instance.get() != this) {
    engine::Destroy(&gameObject());
    return;
  }
  _instance = this;
  Debug("FirebaseRemoteConfigHandler Awake called");
}

void FirebaseRemoteConfigHandler::Start() {
  if (_instance.get() != this) return;  // a duplicate, going at the end of this frame
  StartRoutine(StartUp());
}

void FirebaseRemoteConfigHandler::OnDestroy() {
  // A duplicate must leave here, or its end would clear the state of the handler in use.
  if (_instance.get() != this && _instance.Unsafe() != this) return;
  _instance = nullptr;
  // The handler lives for the whole run; a new one starts a new run's loading.
  Isinitialized = false;
}

engine::Routine FirebaseRemoteConfigHandler::StartUp() {
  // InitializeRemoteConfig waits again by itself, since CheckInitilization can start it without
  // this routine; once the task has completed, that second wait passes at once.
  co_await WaitForCloudServices();
  if (!waitFailed_) co_await InitializeRemoteConfig(dict);
  // A failed wait skips the first initialisation; after it, or after a first
  // one that failed, one more runs (it does nothing once defaults are loaded).
  if (waitFailed_ || initFailed_) co_await InitializeRemoteConfig(dict);
  Debug("FirebaseRemoteConfigHandler Start called");
}

engine::Routine FirebaseRemoteConfigHandler::WaitForCloudServices() {
  FirebaseInitializer* starter = FirebaseInitializer::Instance();
  if (!starter) co_return;
  std::shared_ptr<const ReadinessTask> task = starter->WaitForFirebaseInitializedAsync();
  // Predicates are named before the co_await: GCC 12 destroys a capturing
  // lambda twice when it is a temporary of the co_await expression.
  const auto checked = [task] { return task->isCompleted; };
  if (!task->isCompleted) co_await engine::WaitUntil(checked);
  if (task->isFaulted) waitFailed_ = true;
}

void FirebaseRemoteConfigHandler::CheckInitilization() {
  if (Isinitialized) return;
  StartRoutine(InitializeRemoteConfig(dict));
}

// ---- initialisation -------------------------------------------------------

void FirebaseRemoteConfigHandler::RegisterDefaults(engine::RemoteConfig& service, const Defaults& d) {
  // The service replaces its whole table on each call: keys added one by one
  // are registered again with it, so neither set wipes the other.
  registeredDefaults_ = d;
  // insert keeps an existing key, so d wins over addedKeys_: with d holding A = 1 and addedKeys_
  // holding A = 2 and B = 3, the service gets A = 1 and B = 3.
  for (const auto& [key, value] : addedKeys_) registeredDefaults_.insert({key, value});
  service.SetDefaults(registeredDefaults_);
}

// d is taken by value because the routine goes on after its caller: the frame owns its copy across
// the waits, and later changes to dict do not reach it.
engine::Routine FirebaseRemoteConfigHandler::InitializeRemoteConfig(Defaults d) {
  if (Isinitialized) co_return;
  // A second request while one is under way would fetch again and announce
  // the values twice; the first one serves both.
  if (initializing_) {
    Debug("Remote Config initialisation already under way");
    co_return;
  }
  // Set only after the checks above, together with its mark; a refused second request that had
  // created a mark would clear the first one's flag on leaving.
  initializing_ = true;
  const InitializingMark mark{engine::Ref<FirebaseRemoteConfigHandler>(this)};

  co_await WaitForCloudServices();
  std::string failure;
  if (FirebaseInitializer* starter = FirebaseInitializer::Instance(); starter && !starter->FirebaseInitialized)
    failure = std::string("the cloud services are not ready (") +
              engine::DependencyStatusName(starter->dependencyStatus()) + ")";
  engine::RemoteConfig* service = failure.empty() ? Service() : nullptr;
  if (failure.empty() && !service) failure = "no remote configuration service";

  if (failure.empty() && TryServiceCall(failure, [&] { RegisterDefaults(*service, d); })) {
    Debug("Fetching data...");
    // The answer lives on the heap, shared by the callback and the routine, since the callback may
    // run after the routine's frame is gone. A callback that runs at once works too: the wait then
    // finds the value present.
    auto fetched = std::make_shared<std::optional<engine::RemoteFetchResult>>();
    const bool asked = TryServiceCall(failure, [&] {
      service->FetchAsync(0.0, [fetched](engine::RemoteFetchResult result) { *fetched = result; });
    });
    if (asked) {
      const auto arrived = [fetched] { return fetched->has_value(); };
      co_await engine::WaitUntil(arrived);
      co_await CompleteFetch(**fetched);
      Debug("Firebase RemoteConfig Isinitialized successfully.");
    }
  }

  // Only errors before the fetch is answered arrive here; a fetch that answers Failure is settled
  // in CompleteFetch and leaves failure empty. Loading the defaults sets Isinitialized, so later
  // requests return at once.
  if (!failure.empty()) {
    initFailed_ = true;
    LoadManual_DefaultData();
    Debug("Remote Config Init Failed: " + failure + " So loading manual");
  }
}

engine::Routine FirebaseRemoteConfigHandler::CompleteFetch(engine::RemoteFetchResult result) {
  if (result.canceled)
    Debug("Fetch canceled.");
  else if (result.status == engine::RemoteFetchStatus::Failure)
    Debug("Fetch encountered an error.");
  else
    Debug("Fetch completed successfully!");
  engine::RemoteConfig* service = Service();
  if (!service) {
    LoadManual_DefaultData();
    co_return;
  }
  // The fetch's own answer decides. The service's last status reads Pending
  // while any other fetch (a key added meanwhile) is under way, which would
  // leave the settings unloaded for the whole run.
  const engine::RemoteConfigInfo info = service->Info();
  switch (result.status) {
    // Nothing is copied and Isinitialized stays false, so a later CheckInitilization can start
    // over.
    case engine::RemoteFetchStatus::Pending:
      Debug("Latest Fetch call still pending");
      co_return;
    case engine::RemoteFetchStatus::Failure:
      // Listeners of the failure run before the copy and still see the old entries; the copy then
      // announces the update too, so a failed fetch fires both kinds of signal.
      OnRemoteConfigFailed.Invoke();
      if (result.failureReason == engine::RemoteFailureReason::Throttled)
        Debug("Fetch throttled until " + RemoteValueText::NumberText(info.throttledEndTime));
      else if (result.failureReason == engine::RemoteFailureReason::Error)
        Debug("Fetch failed for unknown reason");
      LoadManual_RemoteData();
      co_return;
    case engine::RemoteFetchStatus::Success: {
      auto activated = std::make_shared<bool>(false);
      // The copy waits for this to end, or it could read the values from before the activation.
      // The bool answer is ignored, so both outcomes lead to the copy.
      service->ActivateAsync([activated](bool) { *activated = true; });
      const auto done = [activated] { return *activated; };
      co_await engine::WaitUntil(done);
      LoadManual_RemoteData();
      const double fetchTime = Service() ? Service()->Info().fetchTime : info.fetchTime;
      Debug("Remote data loaded and ready (last fetch time " + RemoteValueText::NumberText(fetchTime) + ").");
      co_return;
    }
  }
}

// ---- copying values -------------------------------------------------------

void FirebaseRemoteConfigHandler::LoadManual_RemoteData() {
  Debug("LoadManual_RemoteData Called");
  engine::RemoteConfig* service = Service();
  if (!service) {
    LoadManual_DefaultData();
    return;
  }
  for (remoteData& entry : RemoteData) {
    const std::optional<std::string> serviceKey = FindServiceKey(*service, entry.key);
    if (!serviceKey) {
      entry.value = entry.defaultvalue;
      Debug("Key '" + entry.key + "' not found in Remote Config \xE2\x80\x94 using default: " + entry.defaultvalue);
      continue;
    }
    const engine::RemoteValue remote = service->GetValue(*serviceKey);
    const std::optional<std::string> converted = Convert(remote.value, entry.valueType);
    // This check comes before the source is looked at, so it covers default texts too. The entry
    // does not fall back to defaultvalue: a Number entry sent "abc" becomes empty,
    // GetRemoteDataValueByString then answers "default" and GetRemoteFloat 0.
    if (!converted) {
      Error("Type mismatch for key '" + entry.key + "': Expected " + RemoteTypeName(entry.valueType) +
            ", got incompatible value. Using empty.");
      entry.value.clear();
      continue;
    }
    switch (remote.source) {
      case engine::RemoteValueSource::Remote:
        entry.value = *converted;
        Debug("Fetched value for key '" + entry.key + "': " + entry.value + " (from server)");
        break;
      // The entry's own defaultvalue is used, not the text registered through dict, which may
      // differ. It is copied unconverted, so a Bool default must already read "True" to switch an
      // ordinary setting on.
      case engine::RemoteValueSource::Default:
        entry.value = entry.defaultvalue;
        Error("Key '" + entry.key + "' found only in defaults \xE2\x80\x94 using default: " + entry.defaultvalue);
        break;
      case engine::RemoteValueSource::Static:
        entry.value = entry.defaultvalue;
        Error("Key '" + entry.key + "' does NOT exist on server \xE2\x80\x94 using default: " + entry.defaultvalue);
        break;
    }
  }
  FinishLoading();
}

void FirebaseRemoteConfigHandler::LoadManual_DefaultData() {
  Debug("LoadManual_RemoteData Called");
  for (remoteData& entry : RemoteData) {
    entry.value = entry.defaultvalue;
    Debug("Fetched value for key " + entry.key + ": " + entry.value);
  }
  FinishLoading();
}

void FirebaseRemoteConfigHandler::FinishLoading() {
  // The flag goes up before the signals, so a listener's call to CheckInitilization returns at
  // once and starts no other fetch. A direct call of either LoadManual method fires the update
  // signals again.
  Isinitialized = true;
  OnRemoteConfigUpdated.Invoke();
  onRemoteConfigUpdated.Invoke();
}

// ---- lookups --------------------------------------------------------------

std::string FirebaseRemoteConfigHandler::GetNormalizedKey(std::string_view key) { return RemoteValueText::Lower(key); }

std::string FirebaseRemoteConfigHandler::GetRemoteDataValueByString(std::string_view key) const {
  if (key.empty()) {
    Error("GetRemoteDataValueByString: Key is null or empty.");
    return kDefault;
  }
  if (RemoteData.empty()) {
    Error("GetRemoteDataValueByString: RemoteData array is null or empty.");
    return kDefault;
  }
  const std::string wanted = GetNormalizedKey(key);
  for (const remoteData& entry : RemoteData) {
    if (GetNormalizedKey(entry.key) != wanted) continue;
    std::string value = RemoteValueText::Trim(entry.value);
    if (!value.empty()) return value;
    // The first matching entry decides even when empty, unlike in IsKeyMatchValue, which goes on
    // to a later duplicate: with A empty and a second A holding 5, this answers "default" while
    // IsKeyMatchValue("a", "5") is true.
    Error("GetRemoteDataValueByString: Value for key '" + std::string(key) + "' is empty. Returning default.");
    return kDefault;
  }
  Error("GetRemoteDataValueByString: Key '" + std::string(key) + "' not found.");
  return kDefault;
}

std::string FirebaseRemoteConfigHandler::GetRemoteDataValueByIndex(int index) const {
  if (RemoteData.empty()) {
    Error("GetRemoteDataValueByIndex: RemoteData array is null or empty.");
    return kDefault;
  }
  const int count = static_cast<int>(RemoteData.size());
  if (index < 0 || index >= count) {
    Error("GetRemoteDataValueByIndex: Index " + std::to_string(index) + " out of range (0 to " +
          std::to_string(count - 1) + ").");
    return kDefault;
  }
  std::string value = RemoteValueText::Trim(RemoteData[static_cast<std::size_t>(index)].value);
  if (value.empty()) {
    Error("At GetRemoteDataValueByIndex: Value at index " + std::to_string(index) + " is empty. Returning default.");
    return kDefault;
  }
  return value;
}

bool FirebaseRemoteConfigHandler::IsKeyMatchValue(std::string_view key, std::string_view expected) const {
  if (key.empty() || RemoteData.empty()) return false;
  const std::string wanted = GetNormalizedKey(key);
  for (const remoteData& entry : RemoteData) {
    if (GetNormalizedKey(entry.key) != wanted) continue;
    const std::string value = RemoteValueText::Trim(entry.value);
    if (!value.empty()) return RemoteValueText::EqualsIgnoreCase(value, expected);
  }
  return false;
}

bool FirebaseRemoteConfigHandler::IsRemoteSwitchOn(std::string_view key) const {
  const std::string value = GetRemoteDataValueByString(key);
  // A failed lookup gives "default", which is neither text, so "AppOpen" counts as on and every
  // other key as off. This test is exact although the lookup ignores case: "appopen" follows the
  // rule of the other keys.
  if (key == "AppOpen") return value != "False";
  return value == "True";
}

float FirebaseRemoteConfigHandler::GetRemoteFloat(std::string_view key) const {
  const std::optional<double> number = RemoteValueText::ParseNumber(GetRemoteDataValueByString(key));
  return number ? static_cast<float>(*number) : 0.f;
}

// ---- keys added at run time -----------------------------------------------

std::string FirebaseRemoteConfigHandler::AddOrUpdateKey(const std::string& key, const std::string& value,
                                                          const std::string& defaultValue) {
  if (key.empty()) {
    Error("AddOrUpdateKey: Key is null or empty.");
    return value;
  }
  engine::RemoteConfig* service = Service();
  if (!service) return value;
  if (const std::optional<std::string> known = FindServiceKey(*service, key)) {
    Debug("Already have this key: " + *known);
    return service->GetValue(*known).value;
  }

  // addedKeys_ takes the newest default, while registeredDefaults_ keeps one it already has.
  // Recording the key in addedKeys_ lets a later RegisterDefaults, which rebuilds the table from
  // its argument, include it again.
  addedKeys_[key] = defaultValue;
  registeredDefaults_.insert({key, defaultValue});
  std::string failure;
  const bool asked = TryServiceCall(failure, [&] {
    service->SetDefaults(registeredDefaults_);
    // The caller gets value back without waiting for this answer. The callback may run much later,
    // so it tests its Ref to the handler and owns a copy of key. It does not refresh RemoteData.
    service->FetchAsync(0.0, [self = engine::Ref<FirebaseRemoteConfigHandler>(this), key](
                                 engine::RemoteFetchResult result) {
      if (!self || result.status != engine::RemoteFetchStatus::Success) return;
      if (engine::RemoteConfig* s = Service())
        s->ActivateAsync([self, key](bool) {
          if (self) Debug("Key added to Remote Config: " + key);
        });
    });
  });
  if (!asked) Error("AddOrUpdateKey: the remote configuration refused the key '" + key + "': " + failure);
  return value;
}

}  // namespace game
