/*
 * Requests the notification permission from Start only if the check finds it missing; the result
 * is not read here, and without platform services nothing is asked.
 */
#include "state/plugin_manager.h"

#include "platform/core/engine.h"
#include "platform/services/linux_os_services.h"
#include "platform/services/platform_services.h"
#include "state/firebase_messaging_handler.h"

namespace game {

void PluginManager::Awake() { engine::DontDestroyOnLoad(&gameObject()); }

void PluginManager::Start() {
  engine::PlatformServices* services = engine::PlatformServices::Get();
  if (!services) return;
  engine::OsServices& os = services->os();
  if (!os.HasUserAuthorizedPermission(FirebaseMessagingHandler::kPostNotificationsPermission))
    os.RequestUserPermission(FirebaseMessagingHandler::kPostNotificationsPermission, {});
}

}  // namespace game
