#pragma once

#include "state/firebase_remote_config_handler.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace scenes {

inline constexpr const char* kRemoteSettingsFile = "data/remote_settings.json";

// Field values of the cloud-service components, from data/remote_settings.json.
struct RemoteServicesSettings {
  std::vector<game::remoteData> remoteData;
  std::string signUpMethod = "Guest";
  bool messagingDebugMode = false;
  std::string appVersion = "1.0";
};

// Reads the file's contents. Entries with a missing key, an unknown type or a
// default that does not fit its type are logged and skipped, and every key the
// game asks for that the file lacks is logged.
RemoteServicesSettings ReadRemoteServicesSettings(const nlohmann::json& data);

// Adds the cloud start-up, analytics, messaging, remote settings, the local
// reminder and the permission requester, in their launch order, to the object
// that survives every scene load.
void AddRemoteServices(engine::GameObject& services);

}  // namespace scenes
