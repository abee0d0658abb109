/*
 * Builds the services, owns them and drives them frame by frame. The constructor settles the clock
 * and the folders first, because services take them as arguments, and applies the offline switch
 * last. From then on BeginFrame pumps the services that have results to deliver, EndFrame ticks
 * the prefs store and Shutdown saves it. Services that need the run's clock are handed Realtime,
 * which looks up the current engine at each call.
 */
#include "platform/services/platform_services.h"

#include "platform/core/engine.h"
#include "platform/services/ad_simulated_network.h"
#include "platform/services/analytics_service.h"
#include "platform/services/cloud_readiness_service.h"
#include "platform/services/consent_simulated_module.h"
#include "platform/services/linux_device_info.h"
#include "platform/services/linux_network_reachability.h"
#include "platform/services/linux_os_services.h"
#include "platform/services/persistent_local_notifications.h"
#include "platform/services/prefs_store.h"
#include "platform/services/recording_share_sheet.h"
#include "platform/services/remote_config_service.h"
#include "platform/services/simulated_app_update.h"
#include "platform/services/simulated_messaging_service.h"
#include "platform/services/simulated_store_review.h"
#include "platform/services/wall_clock.h"

namespace engine {

namespace {
void ToEngineLog(int level, const std::string& text) {
  // Level 2 and above is an error and 1 a warning; everything else, negative levels included,
  // becomes a debug line.
  Log::Write(level >= 2 ? LogLevel::Error : level == 1 ? LogLevel::Warning : LogLevel::Debug, text);
}

double Realtime() {
  Engine* e = Engine::Current();
  return e ? e->time.realtimeSinceStartup : 0.0;
}
}  // namespace

// The initializers read options_ because the parameter has already been moved from. This relies on
// options_ being declared before wallClock_ in the class.
PlatformServices::PlatformServices(Options options)
    : options_(std::move(options)),
      wallClock_(options_.wallClock ? options_.wallClock : std::make_shared<SystemWallClock>()),
      prefs_(std::make_unique<PrefsStore>(ToEngineLog)) {
  if (!options_.dataDir.empty()) prefs_->Open(options_.dataDir);
  // Without a data folder the prefs store stays unopened, while the other services get the
  // system's temporary folder.
  const std::filesystem::path data = options_.dataDir.empty() ? std::filesystem::temp_directory_path() : options_.dataDir;
  const std::filesystem::path cache = options_.cacheDir.empty() ? data : options_.cacheDir;
  // Notifications are kept across runs in wall-clock time; the game itself
  // only sees the real-time clock of the run, which starts at 0 every run.
  const double launchedAt = wallClock_->Seconds();

  cloudReadiness_ = std::make_unique<CloudReadinessService>();
  remoteConfig_ = std::make_unique<RemoteConfigService>(cache, Realtime);
  if (!options_.remoteConfigSource.empty()) {
    const RemoteSourceStatus status = remoteConfig_->SetSource(options_.remoteConfigSource);
    if (!status.ok) Log::Error("remote settings source not usable, playing offline: " + status.error);
  }
  analytics_ = std::make_unique<AnalyticsService>(data, Realtime);
  messaging_ = std::make_unique<SimulatedMessagingService>(options_.messagingSeed);
  // The lambda returns the same launch time for the whole run. Launched at 1000, a notification
  // due at real time 60 is stored as 1060; a run launched at 1040 sees it due at 20.
  notifications_ = std::make_unique<PersistentLocalNotifications>(data, Realtime, [launchedAt] { return launchedAt; });
  storeReview_ = std::make_unique<SimulatedStoreReview>();
  appUpdate_ = std::make_unique<SimulatedAppUpdate>();
  os_ = std::make_unique<LinuxOsServices>();
  share_ = std::make_unique<RecordingShareSheet>();
  network_ = std::make_unique<LinuxNetworkReachability>(Realtime);
  device_ = std::make_unique<LinuxDeviceInfo>();
  ads_ = std::make_unique<AdSimulatedNetwork>(Realtime);
  consent_ = std::make_unique<ConsentSimulatedModule>(Realtime);
  // Must follow the creation of remoteConfig_ and network_, since SetOffline may use both.
  SetOffline(options_.offline);
}

// Defined here because unique_ptr needs the complete service types to delete them, and the header
// only forward declares them.
PlatformServices::~PlatformServices() = default;

PlatformServices* PlatformServices::Get() {
  Engine* e = Engine::Current();
  return e ? e->GetSubsystem<PlatformServices>() : nullptr;
}

void PlatformServices::SetOffline(bool offline) {
  options_.offline = offline;
  remoteConfig_->SetOnline(!offline);
  if (offline) network_->SetOverride(false);
}

bool PlatformServices::NetworkReachable() {
  return !options_.offline && network_->GetReachability() != Reachability::NotReachable;
}

void PlatformServices::BeginFrame() {
  cloudReadiness_->Pump();
  remoteConfig_->Pump();
  messaging_->Pump();
  notifications_->Pump();
  storeReview_->Pump();
  appUpdate_->Pump();
  os_->Pump();
  consent_->Pump();
  ads_->Pump();
}

void PlatformServices::EndFrame() {
  // The unscaled frame time keeps the game's time scale from affecting the autosave timing.
  if (Engine* e = Engine::Current()) prefs_->Tick(e->time.unscaledDeltaTime);
}

void PlatformServices::Shutdown() { prefs_->Save(); }

}  // namespace engine
