#include "platform/ui/event_system.h"

#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "ui_test_scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine {
namespace {

using uitest::Place;
using uitest::Probe;
using uitest::UiScene;
using Names = std::vector<std::string>;

// A full-screen menu panel with a labelled start button in the middle, as
// the driver meets it.
struct Menu {
  Menu() {
    panel = ui.AddImage("MenuPanel", nullptr, {0, 0}, {1920, 1080});
    start = ui.AddButton("StartButton", panel, {860, 490}, {200, 100});
    label = GameObject::Create("Label", startObject());
    Place(label, {0, 0}, {200, 100});
    label->AddComponent<Text>();
  }
  GameObject* startObject() const { return &start->gameObject(); }
  UiScene ui;
  GameObject* panel = nullptr;
  Button* start = nullptr;
  GameObject* label = nullptr;
};

TEST(UiAutomation, ClickPressesTheButtonAtOnce) {
  Menu m;
  const ClickResult r = m.ui.events.Click(*m.startObject());
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(m.ui.clicks, Names{"StartButton"});
  EXPECT_FALSE(m.start->isPressed());
  EXPECT_FALSE(m.ui.events.AnyPointerDown()) << "the driver's pointer is gone again";
}

TEST(UiAutomation, ClickSaysWhyItCannotPress) {
  struct Case {
    const char* name;
    std::function<GameObject*(Menu&)> prepare;  // changes the menu, returns what to click
    std::string error;
    std::string coveredBy;
  };
  const Case cases[] = {
      {"no button", [](Menu& m) { return m.panel; }, "'MenuPanel' has no Button", ""},
      {"inactive",
       [](Menu& m) {
         m.startObject()->SetActive(false);
         return m.startObject();
       },
       "'StartButton' is inactive", ""},
      {"inactive parent",
       [](Menu& m) {
         m.panel->SetActive(false);
         return m.startObject();
       },
       "'StartButton' is inactive: its parent 'MenuPanel' is inactive", ""},
      {"button disabled",
       [](Menu& m) {
         m.start->SetEnabled(false);
         return m.startObject();
       },
       "'StartButton': its Button is disabled", ""},
      {"not interactable",
       [](Menu& m) {
         m.start->interactable = false;
         return m.startObject();
       },
       "'StartButton' is not interactable", ""},
      {"group not interactable",
       [](Menu& m) {
         m.panel->AddComponent<CanvasGroup>()->interactable = false;
         return m.startObject();
       },
       "'StartButton' is not interactable: the canvas group on 'MenuPanel' has interactable off", ""},
      {"group lets the pointer through",
       [](Menu& m) {
         m.panel->AddComponent<CanvasGroup>()->blocksRaycasts = false;
         return m.startObject();
       },
       "'StartButton' is blocked by the canvas group on 'MenuPanel' (blocksRaycasts off)", ""},
      {"covered by a later panel",
       [](Menu& m) {
         m.ui.AddImage("LoadingScreen", nullptr, {0, 0}, {1920, 1080});
         return m.startObject();
       },
       "'StartButton' is covered by 'LoadingScreen' at (960.0, 540.0)", "LoadingScreen"},
      {"covered by a child button",
       [](Menu& m) {
         m.ui.AddButton("Badge", m.startObject(), {50, 0}, {100, 100});
         return m.startObject();
       },
       "'StartButton' is covered by 'Badge' at (960.0, 540.0)", "Badge"},
      {"nothing takes the pointer",
       [](Menu& m) {
         m.panel->GetComponent<Image>()->raycastTarget = false;
         m.startObject()->GetComponent<Image>()->raycastTarget = false;
         m.label->GetComponent<Text>()->raycastTarget = false;
         return m.startObject();
       },
       "'StartButton' has no raycast target at its centre (960.0, 540.0)", ""},
      {"off screen",
       [](Menu& m) {
         m.startObject()->GetComponent<RectTransform>()->anchoredPosition = {3000, 490};
         return m.startObject();
       },
       "'StartButton' is off screen at (3100.0, 540.0)", ""},
      {"not on a canvas",
       [](Menu&) {
         GameObject* loose = GameObject::Create("Loose");
         loose->AddComponent<Button>();
         return loose;
       },
       "'Loose' is not on a canvas (no RectTransform under a Canvas)", ""},
  };
  for (const Case& c : cases) {
    Menu m;
    GameObject* target = c.prepare(m);
    const ClickResult r = m.ui.events.Click(*target);
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_EQ(r.error, c.error) << c.name;
    EXPECT_EQ(r.coveredBy, c.coveredBy) << c.name;
    EXPECT_TRUE(m.ui.clicks.empty()) << c.name;
  }
}

TEST(UiAutomation, ClickFlipsAToggle) {
  Menu m;
  auto* toggle = m.ui.AddImage("Vibration", m.panel, {0, 0}, {50, 50})->AddComponent<Toggle>();
  std::vector<bool> changes;
  toggle->onValueChanged.Add([&](bool on) { changes.push_back(on); });
  ASSERT_TRUE(m.ui.events.Click(toggle->gameObject()).ok);
  EXPECT_FALSE(toggle->isOn());
  EXPECT_EQ(changes, std::vector<bool>{false});
}

TEST(UiAutomation, DragPlaysOverTheNextFramesFromAnUncoveredPoint) {
  UiScene ui;
  GameObject* area = ui.AddImage("DragArea", nullptr, {0, 0}, {1920, 1080});
  auto* probe = area->AddComponent<Probe>(&ui.seen);
  ui.AddButton("StartButton", nullptr, {760, 440}, {400, 200});  // over the area's centre

  const ClickResult r = ui.events.Drag(*area, 120, -30, 3);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.frames, 4);
  EXPECT_TRUE(ui.seen.empty()) << "nothing happens before the frames run";
  ui.Step(3);
  EXPECT_TRUE(ui.events.AnyPointerDown());
  ui.Step();
  EXPECT_FALSE(ui.events.AnyPointerDown());
  EXPECT_EQ(ui.seen, (Names{"enter:DragArea", "down:DragArea", "begin:DragArea", "drag:DragArea",
                            "drag:DragArea", "drag:DragArea", "up:DragArea", "end:DragArea",
                            "exit:DragArea"}));
  EXPECT_EQ(probe->dragged, glm::vec2(120, -30));
  EXPECT_TRUE(ui.clicks.empty());
}

TEST(UiAutomation, DragRefusesBadInputAndCoveredObjects) {
  Menu m;
  EXPECT_EQ(m.ui.events.Drag(*m.startObject(), 10, 0, 0).error,
            "drag on 'StartButton': frames must be at least 1");
  m.ui.AddImage("Popup", nullptr, {0, 0}, {1920, 1080});
  const ClickResult r = m.ui.events.Drag(*m.startObject(), 10, 0, 5);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.coveredBy, "Popup");
  EXPECT_EQ(m.ui.events.QueuedInputCount(), 0u);
}

}  // namespace
}  // namespace engine
