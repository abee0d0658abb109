#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

#include <string>
#include <string_view>

namespace engine {
class Button;
}

namespace game {

// Opens the system's share sheet with the game's invitation and its store
// page link. While a share is under way (until the game has focus again)
// further taps are ignored.
class ShareButton : public engine::Component {
 public:
  const char* KindName() const override { return "ShareButton"; }

  static constexpr const char* kSubject = "Download and Enjoy the Game";
  static constexpr const char* kTextPrefix = "Download Game by this Link: ";
  static constexpr const char* kChooserTitle = "Share your high score";

  engine::Ref<engine::Button> shareButton;
  bool isFocus = true;  // the game starts with input focus
  bool isProcessing = false;
  // The game's store page (a setting); only an https link is ever shared.
  std::string storePageLink;

  void Start() override;
  void OnApplicationFocus(bool focus) override;
  void OnDisable() override;

  void ShareText();

  // The link that is shared: storePageLink when it is an https link, else
  // the game's built-in store page.
  static std::string ShareLink(std::string_view link);

 private:
  engine::Routine WaitForFocus();
};

}  // namespace game
