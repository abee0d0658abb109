#pragma once

#include "platform/core/subsystem.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class AdSimulatedNetwork;
class AnalyticsService;
class ConsentSimulatedModule;
class CloudReadinessService;
class LinuxDeviceInfo;
class LinuxNetworkReachability;
class LinuxOsServices;
class PersistentLocalNotifications;
class PrefsStore;
class RecordingShareSheet;
class RemoteConfigService;
class SimulatedAppUpdate;
class SimulatedMessagingService;
class SimulatedStoreReview;
class WallClock;

// The outside services the game reaches, owned by the engine as one
// subsystem: results of asynchronous services are delivered at the start of
// a frame, and the prefs store autosaves at its end. The game calls them
// through their interfaces; the driver and tests reach the implementations'
// setters to choose what they answer.
class PlatformServices : public Subsystem {
 public:
  struct Options {
    std::filesystem::path dataDir;
    std::filesystem::path cacheDir;
    std::string remoteConfigSource;  // URL or file; empty: none
    bool offline = false;
    std::string messagingSeed = "busgame";
    // The wall clock everything reads across runs; null: the system clock.
    std::shared_ptr<WallClock> wallClock;
    // The run asked for debug lines (--debug): code with its own debug switch turns it on.
    bool debug = false;
  };

  explicit PlatformServices(Options options);
  ~PlatformServices() override;

  // The services of the current engine, or null.
  static PlatformServices* Get();

  PrefsStore& prefs() { return *prefs_; }
  CloudReadinessService& cloudReadiness() { return *cloudReadiness_; }
  RemoteConfigService& remoteConfig() { return *remoteConfig_; }
  AnalyticsService& analytics() { return *analytics_; }
  SimulatedMessagingService& messaging() { return *messaging_; }
  PersistentLocalNotifications& notifications() { return *notifications_; }
  SimulatedStoreReview& storeReview() { return *storeReview_; }
  SimulatedAppUpdate& appUpdate() { return *appUpdate_; }
  LinuxOsServices& os() { return *os_; }
  RecordingShareSheet& share() { return *share_; }
  LinuxNetworkReachability& network() { return *network_; }
  LinuxDeviceInfo& device() { return *device_; }
  AdSimulatedNetwork& ads() { return *ads_; }
  ConsentSimulatedModule& consent() { return *consent_; }
  WallClock& wallClock() { return *wallClock_; }

  // Whether the device can reach the network now (offline forces false).
  bool NetworkReachable();
  void SetOffline(bool offline);
  bool offline() const { return options_.offline; }
  bool debug() const { return options_.debug; }
  const std::filesystem::path& dataDir() const { return options_.dataDir; }

  void BeginFrame() override;
  void EndFrame() override;
  void Shutdown() override;

 private:
  Options options_;
  std::shared_ptr<WallClock> wallClock_;
  std::unique_ptr<PrefsStore> prefs_;
  std::unique_ptr<CloudReadinessService> cloudReadiness_;
  std::unique_ptr<RemoteConfigService> remoteConfig_;
  std::unique_ptr<AnalyticsService> analytics_;
  std::unique_ptr<SimulatedMessagingService> messaging_;
  std::unique_ptr<PersistentLocalNotifications> notifications_;
  std::unique_ptr<SimulatedStoreReview> storeReview_;
  std::unique_ptr<SimulatedAppUpdate> appUpdate_;
  std::unique_ptr<LinuxOsServices> os_;
  std::unique_ptr<RecordingShareSheet> share_;
  std::unique_ptr<LinuxNetworkReachability> network_;
  std::unique_ptr<LinuxDeviceInfo> device_;
  std::unique_ptr<AdSimulatedNetwork> ads_;
  std::unique_ptr<ConsentSimulatedModule> consent_;
};

}  // namespace engine
