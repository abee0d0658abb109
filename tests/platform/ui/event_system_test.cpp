/*
 * Builds small UI trees and checks which graphic the pointer hits and which component then
 * receives each pointer event. The raycast tests ask UiRaycaster directly and need no frame. The
 * pointer tests queue downs, moves and ups on the scene's EventSystem, step the engine so the
 * queue is handled, then read two logs: clicks, filled by button listeners, and seen, filled by
 * Probe components. Both logs keep growing within a test, so a later expectation includes earlier
 * taps unless the log is cleared.
 */
#include "platform/ui/event_system.h"

#include "platform/ui/canvas_group.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_raycaster.h"
#include "ui_test_scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

using uitest::Place;
using uitest::Probe;
using uitest::UiScene;
using Names = std::vector<std::string>;

// The order of RaycastAll is kept, topmost graphic first, so the tests can compare whole stacks.
Names HitNames(glm::vec2 at) {
  Names names;
  for (const UiRaycastHit& h : UiRaycaster::RaycastAll(at)) names.push_back(h.graphic->gameObject().name);
  return names;
}

// Within one sorting order the graphic drawn later comes first: children are above their parent
// and later siblings above earlier ones. Tip is created last but sits under Back, so Front still
// covers it.
TEST(UiRaycast, OrdersHitsBySortingOrderThenDrawOrder) {
  UiScene ui;
  // A popup canvas made first, so it is earlier in draw order, but sorted above.
  GameObject* popupCanvas = GameObject::Create("Popup");
  popupCanvas->AddComponent<Canvas>()->sortingOrder = 5;
  ui.AddImage("PopupImage", popupCanvas, {0, 0}, {400, 400});
  ui.canvas->sortingOrder = 0;
  GameObject* back = ui.AddImage("Back", ui.canvasObject, {0, 0}, {400, 400});
  ui.AddImage("Child", back, {0, 0}, {100, 100});
  ui.AddImage("Front", ui.canvasObject, {50, 50}, {400, 400});
  // A nested canvas keeps its parent's order unless it overrides it.
  GameObject* tip = ui.AddImage("Tip", back, {50, 50}, {20, 20});
  auto* tipCanvas = tip->AddComponent<Canvas>();

  // The point lies inside all five rects. PopupImage leads because its canvas has order 5 against
  // 0.
  EXPECT_EQ(HitNames({60, 60}), (Names{"PopupImage", "Front", "Tip", "Child", "Back"}));
  tipCanvas->overrideSorting = true;
  tipCanvas->sortingOrder = 10;
  // Only Tip moves: its order of 10 now beats the popup's 5, and the rest keep their places.
  EXPECT_EQ(HitNames({60, 60}), (Names{"Tip", "PopupImage", "Front", "Child", "Back"}));
  // Front and Tip both start at 50, so (10, 10) misses them.
  EXPECT_EQ(HitNames({10, 10}), (Names{"PopupImage", "Child", "Back"}));
  EXPECT_EQ(HitNames({1000, 1000}), Names{});
}

// What makes a graphic stop taking the pointer: the one below gets it instead.
TEST(UiRaycast, SkipsWhatCannotTakeThePointer) {
  // The change gets the top object and runs after the scene is built. No frame is stepped before
  // the second raycast, so each change has to count at once.
  struct Case {
    const char* name;
    std::function<void(GameObject& top, UiScene&)> change;
  };
  const Case cases[] = {
      {"object inactive", [](GameObject& top, UiScene&) { top.SetActive(false); }},
      {"graphic disabled", [](GameObject& top, UiScene&) { top.GetComponent<Image>()->SetEnabled(false); }},
      {"raycastTarget off", [](GameObject& top, UiScene&) { top.GetComponent<Image>()->raycastTarget = false; }},
      {"group lets it through",
       [](GameObject& top, UiScene&) { top.AddComponent<CanvasGroup>()->blocksRaycasts = false; }},
      {"destroyed this frame", [](GameObject& top, UiScene&) { Destroy(&top); }},
      {"its own canvas disabled",
       [](GameObject& top, UiScene&) { top.parent()->GetComponent<Canvas>()->SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    UiScene ui;
    ui.AddImage("Below", ui.canvasObject, {0, 0}, {200, 200});
    GameObject* overlay = GameObject::Create("Overlay", ui.canvasObject);
    Place(overlay, {0, 0}, {200, 200});
    // Top gets a canvas of its own so that the last case can disable it while Below, on the root
    // canvas, stays hittable.
    overlay->AddComponent<Canvas>();  // nested: laid out in its parent
    GameObject* top = ui.AddImage("Top", overlay, {0, 0}, {200, 200});
    // Proves Top takes the pointer before the change; otherwise a hit on Below afterwards would
    // show nothing.
    ASSERT_EQ(UiRaycaster::RaycastTop({100, 100}), top) << c.name;
    c.change(*top, ui);
    // RaycastTop gives null when nothing is hit, so the name is read only after a check.
    GameObject* hit = UiRaycaster::RaycastTop({100, 100});
    EXPECT_EQ(hit ? hit->name : "nothing", "Below") << c.name;
  }
}

// The image spans 1720-1920 by 880-1080 canvas units, which at scale 0.5 is 860-960 by 440-540
// pixels. Pixel (950, 530) maps to unit (1900, 1060), inside; (850, 430) maps to (1700, 860),
// outside. Used unconverted, the first point would miss.
TEST(UiRaycast, ConvertsScreenPixelsWithTheCanvasScale) {
  UiScene ui;
  ui.events.SetScreenSize({960, 540});  // half the reference: 0.5 px per unit
  ui.AddImage("Corner", ui.canvasObject, {1720, 880}, {200, 200});
  EXPECT_NE(UiRaycaster::RaycastTop({950, 530}), nullptr);
  EXPECT_EQ(UiRaycaster::RaycastTop({850, 430}), nullptr);
}

// Shared tree for the pointer tests. Button covers 100-300 by 100-200 and Other 500-700 by
// 100-200, so onButton and onOther are their centres. Both lie in Panel, whose probe shows what
// bubbles past them or is dragged.
class UiPointerTest : public ::testing::Test {
 protected:
  // Panel (a probe) holds Button, which holds a Label; Other sits beside it.
  UiPointerTest() {
    // A null parent puts the panel directly under the root canvas.
    panel = ui.AddImage("Panel", nullptr, {0, 0}, {800, 800});
    panelProbe = panel->AddComponent<Probe>(&ui.seen);
    button = ui.AddButton("Button", panel, {100, 100}, {200, 100});
    // The label fills the button and is drawn above it, so a press on the button lands on the
    // label first and has to bubble up.
    label = GameObject::Create("Label", &button->gameObject());
    Place(label, {0, 0}, {200, 100})->gameObject().AddComponent<Text>();
    other = ui.AddImage("Other", panel, {500, 100}, {200, 100});
    other->AddComponent<Probe>(&ui.seen);
  }
  UiScene ui;
  GameObject* panel = nullptr;
  Probe* panelProbe = nullptr;
  Button* button = nullptr;
  GameObject* label = nullptr;
  GameObject* other = nullptr;
  const glm::vec2 onButton{200, 150};
  const glm::vec2 onOther{600, 150};
};

// Down, up and click go to the nearest object up the chain that handles them, here the button,
// while enter reaches each hovered ancestor. That is why the panel's probe sees an enter and
// nothing else.
TEST_F(UiPointerTest, AClickBubblesFromTheLabelToTheButtonInThePointerPhase) {
  ui.events.QueuePointerDown(onButton);
  ui.events.QueuePointerUp(onButton);
  EXPECT_TRUE(ui.clicks.empty());  // nothing happens before the frame runs
  ui.Step();
  EXPECT_EQ(ui.clicks, Names{"Button"});
  EXPECT_EQ(ui.events.currentSelectedGameObject(), &button->gameObject());
  // The button took down, up and click; the panel only saw the pointer arrive.
  EXPECT_EQ(ui.seen, Names{"enter:Panel"});
  // The point is outside the 800x800 panel, so no graphic is under it.
  ui.Tap({1500, 1000});
  EXPECT_EQ(ui.events.currentSelectedGameObject(), nullptr) << "pressing nothing clears the selection";
}

// The first pair is released 50 px away but still over the button, so it clicks. The second is
// released over Other and does not. All four events are handled in order within one frame.
TEST_F(UiPointerTest, OnlyAReleaseOverThePressedObjectClicks) {
  // With the probe enabled, the 50 px move would begin a drag on the panel and cancel the click.
  // Disabled, it also records no enter, so seen holds only Other's.
  panelProbe->SetEnabled(false);  // nothing to drag: moving never starts a drag
  ui.events.QueuePointerDown(onButton);
  ui.events.QueuePointerUp({250, 150});
  ui.events.QueuePointerDown(onButton);
  ui.events.QueuePointerUp(onOther);
  ui.Step();
  EXPECT_EQ(ui.clicks, Names{"Button"});
  EXPECT_FALSE(button->isPressed());
  EXPECT_EQ(ui.seen, Names{"enter:Other"}) << "no up or click reaches Other";
}

// Queued moves are handled one by one, not reduced to the last. Enter runs from the deepest object
// outwards. Going from Other to the button exits Other alone, since Panel holds both and stays
// hovered.
TEST_F(UiPointerTest, TheHoverEntersAndLeavesOnlyWhatChanged) {
  ui.events.QueuePointerMove(onOther);
  ui.events.QueuePointerMove(onButton);
  ui.events.QueuePointerMove({1500, 1000});
  ui.Step();
  EXPECT_EQ(ui.seen, (Names{"enter:Other", "enter:Panel", "exit:Other", "exit:Panel"}));
  EXPECT_EQ(ui.events.HoveredObject(), nullptr);
}

TEST_F(UiPointerTest, AnEventTriggerTakesOnlyTheEventsItHasEntriesFor) {
  auto* trigger = label->AddComponent<EventTrigger>();
  Names got;
  // With just an enter entry, the trigger lets the click bubble on to the button.
  trigger->Entry(PointerEventType::PointerEnter).Add([&](PointerEventData&) { got.push_back("enter"); });
  ui.Tap(onButton);
  EXPECT_EQ(got, Names{"enter"});
  EXPECT_EQ(ui.clicks, Names{"Button"});

  // Once it has a click entry, the trigger becomes the nearest click handler and the button no
  // longer gets the event.
  trigger->Entry(PointerEventType::PointerClick).Add([&](PointerEventData& d) {
    got.push_back("click at " + std::to_string(static_cast<int>(d.position.x)));
  });
  ui.Tap(onButton);
  EXPECT_EQ(got.back(), "click at 200");
  EXPECT_EQ(ui.clicks, Names{"Button"}) << "the label's trigger now takes the click";
}

TEST_F(UiPointerTest, AHandlerThatThrowsIsLoggedAndTheOthersStillRun) {
  // Throws an int rather than an exception object, so there is no message to log. The trigger sits
  // between Other's two probes; a second "down:Other" shows that the throw did not end the
  // dispatch.
  other->AddComponent<EventTrigger>()->Entry(PointerEventType::PointerDown).Add([](PointerEventData&) { throw 42; });
  other->AddComponent<Probe>(&ui.seen);  // a second probe, after the trigger
  // Runs after the counting listener that AddButton put in first, so the click is recorded before
  // the throw.
  button->onClick.Add([] { throw std::runtime_error("boom"); });
  ui.Tap(onOther);
  ui.Tap(onButton);
  // Each of Other's events appears twice, once per probe. Up and click still follow the down whose
  // handler threw, and the exits come when the pointer moves to the button.
  EXPECT_EQ(ui.seen, (Names{"enter:Other", "enter:Other", "enter:Panel", "down:Other", "down:Other", "up:Other",
                            "up:Other", "click:Other", "click:Other", "exit:Other", "exit:Other"}));
  EXPECT_EQ(ui.clicks, Names{"Button"});
  const auto lines = ui.engine.log.TakeLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].text.find("PointerDown handler EventTrigger on 'Other' threw"), std::string::npos);
  EXPECT_NE(lines[1].text.find("PointerClick handler Button on 'Button' threw: boom"), std::string::npos);
}

// A disabled button remains the click's handler but does not invoke onClick. Were it skipped, the
// panel's probe would record a down, up and click.
TEST_F(UiPointerTest, ANonInteractableButtonSwallowsItsClick) {
  button->interactable = false;
  ui.Tap(onButton);
  EXPECT_TRUE(ui.clicks.empty());
  EXPECT_EQ(ui.seen, Names{"enter:Panel"}) << "the click does not fall through to the panel";
  EXPECT_EQ(button->state(), SelectionState::Disabled);
}

TEST_F(UiPointerTest, CanvasGroupsBlockClicks) {
  // A transparent overlay over everything, as a fader leaves it.
  GameObject* overlay = ui.AddImage("Overlay", nullptr, {0, 0}, {1920, 1080});
  auto* overlayGroup = overlay->AddComponent<CanvasGroup>();
  // The overlay was created last, so its image is above the panel and takes the tap.
  ui.Tap(onButton);
  EXPECT_TRUE(ui.clicks.empty()) << "the overlay is on top";

  overlayGroup->blocksRaycasts = false;
  ui.Tap(onButton);
  EXPECT_EQ(ui.clicks, Names{"Button"}) << "the click goes to what is below";

  // The group is on an ancestor: the button's own interactable flag stays true, yet IsInteractable
  // is false. The click count stays at one from the previous tap.
  auto* panelGroup = panel->AddComponent<CanvasGroup>();
  panelGroup->interactable = false;
  ui.Tap(onButton);
  EXPECT_EQ(ui.clicks, Names{"Button"}) << "a non-interactable group stops the click";
  EXPECT_FALSE(button->IsInteractable());
}

TEST_F(UiPointerTest, MovingPastTheThresholdMakesADragNotAClick) {
  // Four moves of 10 px each. The first already starts the drag, so it yields both a begin and a
  // drag, and its delta counts towards the total of 40. The drag goes to the panel, the nearest
  // object that handles one.
  ui.Swipe(onButton, onButton + glm::vec2(40, 0), 4);
  EXPECT_TRUE(ui.clicks.empty());
  EXPECT_FALSE(button->isPressed()) << "the drag ended the button's press";
  EXPECT_EQ(ui.seen,
            (Names{"enter:Panel", "begin:Panel", "drag:Panel", "drag:Panel", "drag:Panel", "drag:Panel", "end:Panel"}));
  EXPECT_EQ(panelProbe->dragged, glm::vec2(40, 0)) << "the move that reaches the threshold drags too";

  ui.seen.clear();
  // Three moves of 3 px reach 9 px in all, just short of starting a drag. The pointer never leaves
  // the panel, so no enter or exit is recorded either.
  ui.Swipe(onButton, onButton + glm::vec2(9, 0), 3);
  EXPECT_EQ(ui.clicks, Names{"Button"}) << "a small wobble is still a click";
  EXPECT_TRUE(ui.seen.empty());
}

TEST(UiCanvasGroup, CombinesUpTheParentChain) {
  UiScene ui;
  GameObject* outer = ui.AddImage("Outer", nullptr, {0, 0}, {10, 10});
  GameObject* inner = ui.AddImage("Inner", outer, {0, 0}, {10, 10});
  GameObject* leaf = ui.AddImage("Leaf", inner, {0, 0}, {10, 10});
  auto* outerGroup = outer->AddComponent<CanvasGroup>();
  auto* innerGroup = inner->AddComponent<CanvasGroup>();
  outerGroup->alpha = 0.5f;
  innerGroup->alpha = 0.5f;
  outerGroup->interactable = false;
  leaf->GetComponent<Image>()->color.a = 0.5f;

  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf), 0.25f);
  EXPECT_FLOAT_EQ(leaf->GetComponent<Image>()->EffectiveAlpha(), 0.125f);
  EXPECT_EQ(CanvasGroup::FirstNotInteractable(*leaf), outerGroup);

  // The walk now stops at Inner, so neither Outer's alpha nor its interactable flag reaches the
  // leaf.
  innerGroup->ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf), 0.5f);
  EXPECT_TRUE(CanvasGroup::EffectiveInteractable(*leaf));

  innerGroup->SetEnabled(false);  // a disabled group counts for nothing
  EXPECT_FALSE(CanvasGroup::EffectiveInteractable(*leaf));
  // Again 0.5, but now from Outer: disabling Inner drops its alpha and its ignoreParentGroups
  // together.
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*leaf), 0.5f);
}

}  // namespace
}  // namespace engine
