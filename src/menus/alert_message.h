#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// The scene's one alert dialog: a message alone (closed by a tap on the
// panel, or hidden after a time), with an OK button, or with Yes and No
// buttons that run the caller's actions. It sits on an object that stays
// active; `alertPanel` below it is what shows and hides.
class AlertMessage : public engine::Component {
 public:
  const char* KindName() const override { return "AlertMessage"; }

  // The alert of the scene; reads null once its object is gone.
  static inline engine::Ref<AlertMessage> Instance;

  engine::Ref<engine::GameObject> alertPanel;
  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> messageText;
  engine::Ref<engine::RectTransform> titleBoxRect;
  engine::Ref<engine::RectTransform> dialogueBoxRect;
  int paddingPercentageHorizontal = 20;
  std::function<void()> Yes;
  std::function<void()> No;
  engine::RoutineHandle alertCoroutine;
  engine::Ref<engine::Button> yesButton;
  engine::Ref<engine::Button> noButton;
  engine::Ref<engine::Button> okayButton;
  bool showAlertCalled = false;
  engine::Ref<engine::RectTransform> canvasRect;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void ShowAlert(const std::string& title, const std::string& message);
  void ShowAlert_Ok(const std::string& title, const std::string& message);
  void ShowAlert_YesNo(const std::string& title, const std::string& message, std::function<void()> yesAction,
                       std::function<void()> noAction);
  void ShowAlert_AutoHide(const std::string& title, const std::string& message, float displayTime);
  void HideAlert();

  void OnClick_YesButton();
  void OnClick_NoButton();

  // The height a message takes when its words wrap in a box of that width:
  // an estimate from the font size, since texts are measured only when drawn.
  static float PreferredHeight(const engine::Text& text, float width);

 private:
  enum class Buttons { None, Ok, YesNo };

  void WriteAlert(const std::string& title, const std::string& message, Buttons buttons);
  void ShowPanel();
  void RegisterTapToClose();
  void UnregisterTapToClose();
  void RunAndHide(std::function<void()>& action);
  engine::Routine AutoHide(float displayTime);

  bool duplicate_ = false;
};

}  // namespace game
