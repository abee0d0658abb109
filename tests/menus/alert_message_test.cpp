/*
 * Opens each kind of alert on a small code-built canvas and checks the panel, texts, buttons and
 * box sizes that a player would see. The fixture makes an engine, an event system, a canvas and
 * one hidden alert for each test, then steps time in frames of 1/60 s. Taps are queued and take
 * effect in the next frame, while a click sent straight to a button has its effect before the call
 * returns. Showing an alert fills in its texts and sizes within the call itself, so some checks
 * need no frame in between.
 */
#include "menus/alert_message.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

engine::GameObject* Rect(const std::string& name, engine::GameObject* parent, glm::vec2 offset, glm::vec2 size) {
  auto* o = engine::GameObject::Create(name, parent);
  auto* rect = o->AddComponent<engine::RectTransform>();
  rect->anchoredPosition = offset;
  rect->sizeDelta = size;
  return o;
}

// The object is named after its operation, so a test can find the button by that name. At a width
// of 300, the centres -400, 0 and 400 leave gaps of 100 between the buttons.
engine::Button* AddButton(engine::GameObject* parent, const std::string& operation, float x) {
  engine::GameObject* o = Rect(operation, parent, {x, -300.f}, {300.f, 100.f});
  o->AddComponent<engine::Image>();
  return o->AddComponent<engine::Button>();
}

class AlertMessageTest : public ::testing::Test {
 protected:
  // Everything built in the body needs the engine to exist already. The canvas must have its
  // RectTransform before BuildAlert runs, because the alert keeps a pointer to it.
  AlertMessageTest() : events(engine::EventSystem::Install(engine)) {
    engine.log.echo = false;
    canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
    alert = BuildAlert();
    Frames(1);
  }

  // The alert's objects, named after the fields that hold them.
  game::AlertMessage* BuildAlert() {
    auto* root = engine::GameObject::Create("AlertMessage", canvas);
    root->AddComponent<engine::RectTransform>()->Stretch();
    auto* a = root->AddComponent<game::AlertMessage>();
    engine::GameObject* panel = engine::GameObject::Create("alertPanel", root);
    panel->AddComponent<engine::RectTransform>()->Stretch();
    panel->AddComponent<engine::Image>();
    a->alertPanel = panel;
    engine::GameObject* titleBox = Rect("titleBoxRect", panel, {0.f, 300.f}, {1200.f, 120.f});
    a->titleBoxRect = titleBox->GetComponent<engine::RectTransform>();
    a->titleText = Rect("titleText", titleBox, {0.f, 0.f}, {1200.f, 120.f})->AddComponent<engine::Text>();
    engine::GameObject* box = Rect("dialogueBoxRect", panel, {0.f, 0.f}, {1000.f, 200.f});
    a->dialogueBoxRect = box->GetComponent<engine::RectTransform>();
    a->messageText = Rect("messageText", box, {0.f, 0.f}, {1000.f, 200.f})->AddComponent<engine::Text>();
    a->messageText->fontSize = 40;
    a->yesButton = AddButton(panel, "OnClick_YesButton", -400.f);
    a->noButton = AddButton(panel, "OnClick_NoButton", 400.f);
    a->okayButton = AddButton(panel, "HideAlert", 0.f);
    a->canvasRect = canvas->GetComponent<engine::RectTransform>();
    // Only the panel is switched off. The root that carries the component stays active, so the
    // alert is hidden but can still start and run.
    panel->SetActive(false);
    return a;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Step(1.0 / 60.0);
  }

  // A tap on the panel away from its boxes and buttons.
  void TapPanel() {
    // Press and release are queued together, and the frame that follows handles both as one tap.
    // Without that frame nothing would have happened yet.
    events.QueuePointerDown({40.f, 40.f});
    events.QueuePointerUp({40.f, 40.f});
    Frames(1);
  }

  // This asks for the state in the hierarchy because a button can be switched on itself while its
  // panel is hidden.
  bool Shown(const engine::Ref<engine::Button>& button) const { return button->gameObject().activeInHierarchy(); }
  bool PanelUp() const { return alert->alertPanel->activeSelf(); }

  // Members are built in the order they are declared, so engine has to stay above events, which is
  // bound while using it.
  engine::Engine engine;
  engine::EventSystem& events;
  engine::GameObject* canvas = nullptr;
  game::AlertMessage* alert = nullptr;
};

// The kinds run one after another on the same alert, so each one must also undo the buttons and
// title box that the kind before it left showing.
TEST_F(AlertMessageTest, EachKindShowsItsButtonsAndClosesItsWay) {
  enum class Kind { Message, Ok, YesNo, AutoHide };
  struct Case {
    Kind kind;
    const char* title;
    bool ok;
    bool yesNo;
    bool mustStay;  // showAlertCalled
    bool tapCloses;
  };
  const Case cases[] = {
      {Kind::Message, "Note", false, false, true, true},
      {Kind::Ok, "", true, false, true, false},
      {Kind::YesNo, "Sure?", false, true, true, false},
      {Kind::AutoHide, "", false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    switch (c.kind) {
      case Kind::Message: alert->ShowAlert(c.title, "Saved"); break;
      case Kind::Ok: alert->ShowAlert_Ok(c.title, "Saved"); break;
      case Kind::YesNo: alert->ShowAlert_YesNo(c.title, "Saved", nullptr, nullptr); break;
      // Ten seconds is far longer than the few frames of this case, so if the panel closes, the
      // tap did it and not the timer.
      case Kind::AutoHide: alert->ShowAlert_AutoHide(c.title, "Saved", 10.f); break;
    }
    Frames(1);
    ASSERT_TRUE(PanelUp());
    EXPECT_EQ(alert->titleText->text, c.title);
    EXPECT_EQ(alert->messageText->text, "Saved");
    EXPECT_EQ(alert->titleBoxRect->gameObject().activeSelf(), std::string(c.title) != "");
    EXPECT_EQ(Shown(alert->okayButton), c.ok);
    EXPECT_EQ(Shown(alert->yesButton), c.yesNo);
    EXPECT_EQ(Shown(alert->noButton), c.yesNo);
    EXPECT_EQ(alert->showAlertCalled, c.mustStay);
    TapPanel();
    EXPECT_EQ(PanelUp(), !c.tapCloses);
    // For kinds already closed by the tap this hides a second time, which must do no harm and must
    // leave showAlertCalled false.
    alert->HideAlert();
    EXPECT_FALSE(alert->showAlertCalled);
  }
}

TEST_F(AlertMessageTest, AutoHideHidesAfterItsTimeUnlessAnAlertThatMustStayReplacedIt) {
  alert->ShowAlert_AutoHide("", "Coins added", 2.f);
  Frames(114);  // 1.9 s
  EXPECT_TRUE(PanelUp());
  Frames(9);  // 2.05 s
  EXPECT_FALSE(PanelUp());

  alert->ShowAlert_AutoHide("", "Coins added", 2.f);
  // One second of the two has passed when the OK alert takes over. The 300 frames after that are 5
  // s, well past the moment when the old timer would have closed the panel.
  Frames(60);
  alert->ShowAlert_Ok("", "Not enough coins");
  Frames(300);
  EXPECT_TRUE(PanelUp()) << "an OK alert stays until OK";
  EXPECT_EQ(alert->messageText->text, "Not enough coins");
  ASSERT_TRUE(events.Click(alert->okayButton->gameObject()));
  EXPECT_FALSE(PanelUp());
}

TEST_F(AlertMessageTest, YesAndNoRunTheirActionAndHide) {
  std::vector<std::string> ran;
  for (const char* pressed : {"OnClick_YesButton", "OnClick_NoButton"}) {
    // The list is emptied for each button, so the comparison below also proves that the other
    // button's action did not run and that this one ran just once.
    ran.clear();
    alert->ShowAlert_YesNo("Quit", "Leave the level?", [&] { ran.push_back("yes"); }, [&] { ran.push_back("no"); });
    Frames(1);
    ASSERT_TRUE(events.Click(*engine.FindGameObject(pressed)));
    EXPECT_EQ(ran, std::vector<std::string>{std::string(pressed) == "OnClick_YesButton" ? "yes" : "no"});
    EXPECT_FALSE(PanelUp());
  }

  // An action that opens a follow-up alert keeps it up.
  alert->ShowAlert_YesNo("Buy", "Buy the bus?", [this] { alert->ShowAlert_Ok("", "Bought"); }, nullptr);
  Frames(1);
  ASSERT_TRUE(events.Click(alert->yesButton->gameObject()));
  // The panel is shared, so hiding it after the action had run would close the follow-up alert as
  // well. The hide has to come before the action or leave a new alert alone.
  EXPECT_TRUE(PanelUp());
  EXPECT_EQ(alert->messageText->text, "Bought");
}

TEST_F(AlertMessageTest, TheMessageBoxTakesTheCanvasWidthLessItsPadding) {
  alert->ShowAlert("", "Short");
  const glm::vec2 oneLine = alert->dialogueBoxRect->sizeDelta;
  // The padding is a percentage of the canvas width for both sides together: 20 percent leaves
  // 1920 x 0.8 = 1536, and the 50 set below leaves 960.
  EXPECT_FLOAT_EQ(oneLine.x, 1920.f * 0.8f);
  EXPECT_FLOAT_EQ(oneLine.y, 48.f);  // one line of a 40-point text

  alert->paddingPercentageHorizontal = 50;
  alert->ShowAlert("", std::string(200, 'a') + " " + std::string(200, 'b') + "\nlast line");
  EXPECT_FLOAT_EQ(alert->dialogueBoxRect->sizeDelta.x, 960.f);
  // Each long word takes a line of its own and the line break starts a third, so the height is 3 x
  // 48 = 144.
  EXPECT_FLOAT_EQ(alert->dialogueBoxRect->sizeDelta.y, 3 * 48.f) << "words wrap; a long word overflows its line";
}

TEST_F(AlertMessageTest, ASecondAlertInTheSceneRemovesItself) {
  // The second alert destroys itself, so it is held in a Ref, which then reads as empty. A raw
  // pointer would be left dangling.
  const engine::Ref<game::AlertMessage> second = BuildAlert();
  Frames(1);
  EXPECT_EQ(game::AlertMessage::Instance.get(), alert);
  EXPECT_FALSE(second);
  EXPECT_EQ(engine.FindObjectsOfType<game::AlertMessage>(true).size(), 1u);
}

}  // namespace
