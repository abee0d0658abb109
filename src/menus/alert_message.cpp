/*
 * Shows one message at a time in a shared panel. Each show call writes the texts and picks the
 * buttons first, then settles how the alert may close; the panel is opened and sized once the
 * texts are in place. Messages without buttons close by a tap or a timer, the others through their
 * buttons, and all these ways end in HideAlert. showAlertCalled links the timer to the rest: while
 * it is set, a running AutoHide gives up instead of hiding the newer alert.
 */
#include "menus/alert_message.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

namespace game {

namespace {

// A font's average glyph is about half as wide as its size; lines sit 1.2 sizes apart.
constexpr float kGlyphWidth = 0.5f;
constexpr float kLineHeight = 1.2f;

void SetButtonShown(const engine::Ref<engine::Button>& button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}

}  // namespace

// The first live instance keeps the slot and a later one destroys its whole object. duplicate_
// then stops that object's other callbacks from wiring the buttons or touching the panel.
void AlertMessage::Awake() {
  if (Instance && Instance.get() != this) {
    duplicate_ = true;
    engine::Destroy(&gameObject());
    return;
  }
  Instance = this;
}

void AlertMessage::Start() {
  if (duplicate_) return;
  if (yesButton) yesButton->onClick.Add(this, &AlertMessage::OnClick_YesButton);
  if (noButton) noButton->onClick.Add(this, &AlertMessage::OnClick_NoButton);
  if (okayButton) okayButton->onClick.Add(this, &AlertMessage::HideAlert);
}

void AlertMessage::OnEnable() {
  if (!duplicate_) RegisterTapToClose();
}

void AlertMessage::OnDisable() {
  if (!duplicate_) UnregisterTapToClose();
}

void AlertMessage::ShowAlert(const std::string& title, const std::string& message) {
  WriteAlert(title, message, Buttons::None);
  showAlertCalled = true;
  RegisterTapToClose();
  ShowPanel();
}

void AlertMessage::ShowAlert_Ok(const std::string& title, const std::string& message) {
  WriteAlert(title, message, Buttons::Ok);
  showAlertCalled = true;
  UnregisterTapToClose();
  ShowPanel();
}

void AlertMessage::ShowAlert_YesNo(const std::string& title, const std::string& message,
                                   std::function<void()> yesAction, std::function<void()> noAction) {
  WriteAlert(title, message, Buttons::YesNo);
  showAlertCalled = true;
  UnregisterTapToClose();
  Yes = std::move(yesAction);
  No = std::move(noAction);
  ShowPanel();
}

void AlertMessage::ShowAlert_AutoHide(const std::string& title, const std::string& message, float displayTime) {
  WriteAlert(title, message, Buttons::None);
  // Cleared before the routine starts, since AutoHide quits after its first frame when the flag is
  // set.
  showAlertCalled = false;
  RegisterTapToClose();
  // A timer left over from an earlier message would otherwise hide this one too early.
  StopRoutine(alertCoroutine);
  alertCoroutine = StartRoutine(AutoHide(displayTime));
}

engine::Routine AlertMessage::AutoHide(float displayTime) {
  ShowPanel();
  float elapsed = 0.f;
  while (true) {
    // The wait comes before the count, so even a displayTime of 0 keeps the panel up until the
    // next frame.
    co_await engine::NextFrame();
    if (showAlertCalled) co_return;  // a newer alert that must stay is up
    elapsed += engine::Time::deltaTime();
    // A time that is not a number hides at the first frame rather than never.
    if (!(elapsed < displayTime)) break;
  }
  HideAlert();
}

void AlertMessage::HideAlert() {
  showAlertCalled = false;
  if (alertPanel) alertPanel->SetActive(false);
}

void AlertMessage::OnClick_YesButton() { RunAndHide(Yes); }

void AlertMessage::OnClick_NoButton() { RunAndHide(No); }

// Runs a copy, because the action may call ShowAlert_YesNo and so replace the very member it was
// started from. An empty action just closes the alert.
void AlertMessage::RunAndHide(std::function<void()>& action) {
  // Hidden first, so an action that opens a follow-up alert keeps it up.
  std::function<void()> run = action;
  HideAlert();
  if (run) run();
}

void AlertMessage::WriteAlert(const std::string& title, const std::string& message, Buttons buttons) {
  if (titleText) titleText->text = title;
  if (messageText) messageText->text = message;
  SetButtonShown(okayButton, buttons == Buttons::Ok);
  SetButtonShown(yesButton, buttons == Buttons::YesNo);
  SetButtonShown(noButton, buttons == Buttons::YesNo);
  if (titleBoxRect) titleBoxRect->gameObject().SetActive(!title.empty());
}

// The height is taken from the message text, so WriteAlert must have run before. A canvas 1000
// wide with a padding of 20 gives a box 800 wide. With no canvas the width is 0 and each word
// counts as a line of its own.
void AlertMessage::ShowPanel() {
  if (alertPanel) alertPanel->SetActive(true);
  if (!dialogueBoxRect) return;
  float canvasWidth = 0.f;
  if (canvasRect)
    canvasWidth = canvasRect->WorldRect().width();
  else if (const engine::Canvas* canvas = dialogueBoxRect->canvas())
    canvasWidth = canvas->size().x;
  const float padding = static_cast<float>(std::clamp(paddingPercentageHorizontal, 0, 100));
  const float width = canvasWidth * (1.f - padding / 100.f);
  const float height = messageText ? PreferredHeight(*messageText, width) : dialogueBoxRect->sizeDelta.y;
  dialogueBoxRect->sizeDelta = {width, height};
}

// Fills lines greedily, word by word. At font size 20 and width 70 a line holds 7 glyphs: "aaa
// bbb" fits exactly, "ccc" would need 11 and starts a second line, so the height is 2 * 20 * 1.2 =
// 48.
float AlertMessage::PreferredHeight(const engine::Text& text, float width) {
  const float size = static_cast<float>(std::max(1, text.fontSize));
  const float glyph = size * kGlyphWidth;
  const int perLine = std::max(1, static_cast<int>(std::floor(width / glyph)));
  int lines = 0;
  std::istringstream paragraphs(text.PlainText());
  std::string paragraph;
  while (std::getline(paragraphs, paragraph)) {
    std::istringstream words(paragraph);
    std::string word;
    int used = 0;
    int paragraphLines = 1;
    while (words >> word) {
      const int length = static_cast<int>(word.size());
      // The 1 is the space before a word that is not the first on its line.
      const int needed = used == 0 ? length : used + 1 + length;
      if (used > 0 && needed > perLine) {
        ++paragraphLines;
        used = length;
      } else {
        used = needed;
      }
      // A word longer than a line overflows it rather than breaking.
    }
    // A blank paragraph still adds one line, as its count starts at 1.
    lines += paragraphLines;
  }
  return static_cast<float>(std::max(1, lines)) * size * kLineHeight;
}

void AlertMessage::RegisterTapToClose() {
  if (!alertPanel) return;
  auto* trigger = alertPanel->GetComponent<engine::EventTrigger>();
  if (!trigger) trigger = alertPanel->AddComponent<engine::EventTrigger>();
  // One handler, however often it registers.
  trigger->RemoveEntry(engine::PointerEventType::PointerClick);
  trigger->Entry(engine::PointerEventType::PointerClick).AddBound(this, [this](engine::PointerEventData&) {
    HideAlert();
  });
}

// Used by the alerts with buttons, which a tap on the panel must not close before the player has
// answered.
void AlertMessage::UnregisterTapToClose() {
  if (!alertPanel) return;
  auto* trigger = alertPanel->GetComponent<engine::EventTrigger>();
  if (!trigger) return;
  trigger->RemoveEntry(engine::PointerEventType::PointerClick);
  engine::Destroy(trigger);
}

}  // namespace game
