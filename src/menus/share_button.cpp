#include "menus/share_button.h"

#include "platform/core/log.h"
#include "platform/services/platform_services.h"
#include "platform/services/recording_share_sheet.h"
#include "platform/ui/button.h"
#include "state/app_settings.h"

namespace game {

void ShareButton::Start() {
  if (shareButton) shareButton->onClick.Add(this, &ShareButton::ShareText);
}

void ShareButton::OnApplicationFocus(bool focus) { isFocus = focus; }

void ShareButton::OnDisable() {
  // Its wait ends with the object; shown again, the button takes taps again.
  isProcessing = false;
}

void ShareButton::ShareText() {
  if (isProcessing) return;
  isProcessing = true;
  if (engine::PlatformServices* services = engine::PlatformServices::Get())
    services->share().ShareText(kSubject, kTextPrefix + ShareLink(storePageLink), kChooserTitle);
  StartRoutine(WaitForFocus());
}

engine::Routine ShareButton::WaitForFocus() {
  // One frame for the share sheet to take the focus, then wait to get it back.
  co_await engine::NextFrame();
  co_await engine::WaitUntil([this] { return isFocus; });
  isProcessing = false;
}

std::string ShareButton::ShareLink(std::string_view link) {
  if (AppSettings::IsStoreLink(link)) return std::string(link);
  const AppSettings defaults;
  if (!link.empty())
    engine::Log::Warning("ShareButton: the store page link is not an https link; sharing the built-in store page");
  return defaults.storePageLink + defaults.packageIdentifier;
}

}  // namespace game
