// The main menu's start cut scene: it plays only when the menu comes from the
// splash, walks its camera angles in order (each in its own paint) and hands
// over to the menu after the last one; Skip ends it at once and for good.

#include "scene_flow_fixture.h"

#include "menus/main_menu.h"
#include "menus/menu_cut_scene.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/media/material.h"
#include "platform/media/mesh_renderer.h"
#include "platform/packages/camera_blend/blend_list_camera.h"
#include "platform/packages/camera_blend/virtual_camera.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/text.h"
#include "scenes/menu_cut_scene_builder.h"
#include "scenes/menu_cut_scene_data.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace menus_test {
namespace {

// A main menu with only what the cut scene hands over to.
game::MainMenu* BuildMenu() {
  auto* menu = engine::GameObject::Create("MainMenu")->AddComponent<game::MainMenu>();
  // Each entry pairs an object's name with the menu field that holds it, so a test can find by
  // name the same object that the menu switches.
  for (auto [name, field] : {std::pair{"mainMenuPanel", &game::MainMenu::mainMenuPanel},
                             std::pair{"topCash", &game::MainMenu::topCash},
                             std::pair{"mmCamera", &game::MainMenu::mmCamera},
                             std::pair{"timelineBus", &game::MainMenu::timelineBus},
                             std::pair{"mobileDrag", &game::MainMenu::mobileDrag}}) {
    auto* o = engine::GameObject::Create(name);
    // All start switched off, so one that is active later was switched on by the hand-over.
    o->SetActive(false);
    menu->*field = o;
  }
  return menu;
}

// Gives the real builder the same signature as ThreeAngles, so Open takes either.
void BuiltCutScene(engine::Scene& scene, game::MainMenu& menu) { scenes::BuildMenuCutScene(scene, menu); }

// Runs a bare main menu together with a cut scene of the test's choice. The cut scene is a
// parameter because exact timings need the small fixed one, while captions and data need the real
// one.
class MenuCutSceneTest : public SceneFlowTest {
 protected:
  using CutSceneBuilder = std::function<void(engine::Scene&, game::MainMenu&)>;

  // The splash mark is written before the load because the menu decides from it at its start
  // whether the cut scene plays. The single frame at the end lets that start run, so tests begin
  // one frame into the scene.
  void Open(bool fromSplash, CutSceneBuilder cutScene) {
    engine->scenes.RegisterScene("MainMenu", [cutScene](engine::Scene& scene) { cutScene(scene, *BuildMenu()); });
    engine::PlayerPrefs::SetInt("FromSplash", fromSplash ? 1 : 0);
    engine->scenes.LoadScene("MainMenu");
    engine->scenes.ProcessLoads();
    Frames(1);
  }
  // Rounds to the nearest whole frame, as a plain cast could lose one: 1.9 s is 114 frames and 0.2
  // s is 12.
  void Seconds(double s) { Frames(static_cast<int>(std::lround(s / kFrame))); }
  // False for an object that does not exist, and for one whose parent is switched off.
  bool Active(std::string_view name) const {
    engine::GameObject* o = Find(name);
    return o && o->activeInHierarchy();
  }
  // Needs a scene that holds a MenuCutScene, since the result is dereferenced without a check.
  game::MenuCutScene& CutScene() const { return *engine->FindObjectOfType<game::MenuCutScene>(true); }
};

// Three angles of 2 s, each with its own blend list and paint.
void ThreeAngles(engine::Scene&, game::MainMenu& menu) {
  auto* root = engine::GameObject::Create("StartCutScene");
  auto* cut = root->AddComponent<game::MenuCutScene>();
  cut->mainMenu = &menu;
  auto* camera = engine::GameObject::Create("CutsceneCamera", root);
  // The camera, the bus, the blend lists and the Skip button all start off, so the test sees the
  // cut scene's start switch them on.
  camera->SetActive(false);
  cut->CutsceneCamera = camera;
  auto* bus = engine::GameObject::Create("bus", root);
  cut->busMesh = engine::GameObject::Create("body", bus)->AddComponent<engine::MeshRenderer>();
  cut->doorMesh = engine::GameObject::Create("door", bus)->AddComponent<engine::MeshRenderer>();
  bus->SetActive(false);
  cut->bus = bus;
  // Three clearly different colours, so the colour on the meshes tells which angle was applied
  // last.
  const glm::vec4 paints[] = {{1.f, 0.f, 0.f, 1.f}, {0.f, 1.f, 0.f, 1.f}, {0.f, 0.f, 1.f, 1.f}};
  for (int i = 0; i < 3; ++i) {
    auto* list = engine::GameObject::Create("camBlend " + std::to_string(i), root);
    engine::GameObject::Create("shot", list)->AddComponent<engine::VirtualCamera>();
    list->SetActive(false);
    game::CutSceneAngles angle;
    angle.camBlend = list->AddComponent<engine::BlendListCamera>();
    angle.busMaterial = std::make_shared<engine::Material>("paint " + std::to_string(i));
    angle.busMaterial->color = paints[i];
    angle.blendDuration = 2.f;
    cut->cutsceneAngles.push_back(angle);
  }
  auto* skip = engine::GameObject::Create("skippBtn", root);
  skip->SetActive(false);
  // The menu is given both the Skip button and the root, as it has to show them at the start and
  // hide them at the end.
  menu.skippBtn = skip;
  menu.StartCutScene = root;
  // The root goes off last, with everything wired up, and stays off until the menu starts the cut
  // scene. Without the splash mark it is never switched on.
  root->SetActive(false);
}

TEST_F(MenuCutSceneTest, ThreeAnglesOfTwoSecondsHandOverToTheMenuAfterSixSeconds) {
  Open(true, ThreeAngles);
  EXPECT_TRUE(Active("skippBtn"));
  EXPECT_TRUE(Active("CutsceneCamera"));
  EXPECT_TRUE(Active("bus"));
  const glm::vec4 paints[] = {{1.f, 0.f, 0.f, 1.f}, {0.f, 1.f, 0.f, 1.f}, {0.f, 0.f, 1.f, 1.f}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Exactly one blend list may be active: the current angle's comes on and the one before it
    // goes off.
    for (int j = 0; j < 3; ++j) EXPECT_EQ(Active("camBlend " + std::to_string(j)), i == j);
    EXPECT_EQ(CutScene().busMesh->material(0).color, paints[i]);
    EXPECT_EQ(CutScene().doorMesh->material(0).color, paints[i]);
    EXPECT_NE(CutScene().busMesh->material(0).name, "paint " + std::to_string(i)) << "the paint's properties, not its name";
    // The last wait is shorter, to stop just before the end. With the frame from Open that makes 1
    // + 120 + 120 + 114 = 355 frames, short of the 360 that six seconds take; the 12 below reach
    // 367.
    Seconds(i < 2 ? 2.0 : 1.9);
  }
  EXPECT_FALSE(Active("mainMenuPanel")) << "still the last angle at 5.9 s";
  Seconds(0.2);
  EXPECT_TRUE(Active("mainMenuPanel"));
  EXPECT_FALSE(Active("StartCutScene"));
  EXPECT_FALSE(Active("skippBtn"));
  EXPECT_TRUE(Active("mobileDrag"));
  // The hand-over clears the mark, so the next opening of the menu goes straight to its screen.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("FromSplash"), 0);
}

TEST_F(MenuCutSceneTest, TheAnglesWaitOnGameTime) {
  Open(true, ThreeAngles);
  engine::Time::SetTimeScale(0.f);
  // Ten seconds of frames is more than the whole six-second cut scene, so angles timed by real
  // time would have ended by now.
  Seconds(10.0);
  EXPECT_TRUE(Active("camBlend 0"));
  EXPECT_FALSE(Active("mainMenuPanel"));
  // The time scale is set through a static call and not on this test's scene, so it is put back.
  engine::Time::SetTimeScale(1.f);
}

TEST_F(MenuCutSceneTest, WithoutTheSplashMarkTheMenuComesAtOnceAndNoAngleShows) {
  Open(false, BuiltCutScene);
  EXPECT_TRUE(Active("mainMenuPanel"));
  EXPECT_FALSE(Active("StartCutScene"));
  EXPECT_FALSE(Active("skippBtn"));
  // Gives a cut scene that started late the time to show itself.
  Seconds(1.0);
  EXPECT_FALSE(Active("CutSceneBus"));
}

TEST_F(MenuCutSceneTest, TheBuiltCutSceneShowsEachCaptionAndEndsAfterItsAngles) {
  Open(true, BuiltCutScene);
  const scenes::MenuCutSceneDefinition& data = scenes::MenuCutSceneData();
  // With no angles the loop below would check nothing and still pass, and with a different count
  // the index would no longer match data to blend list. Both stop the test here.
  ASSERT_FALSE(data.angles.empty());
  ASSERT_EQ(CutScene().cutsceneAngles.size(), data.angles.size());
  EXPECT_TRUE(Active("skippBtn"));
  EXPECT_TRUE(Active("CutSceneBus"));
  auto* caption = Find("subtitleText")->GetComponent<engine::Text>();
  double total = 0.0;
  for (std::size_t i = 0; i < data.angles.size(); ++i) {
    SCOPED_TRACE(i);
    // Looking in the middle of an angle keeps the check away from both changes, so a frame of
    // rounding cannot show the neighbour.
    Seconds(data.angles[i].duration * 0.5);  // the middle of the angle
    EXPECT_TRUE(Active("camBlend " + std::to_string(i)));
    EXPECT_EQ(caption->text, data.angles[i].caption);
    Seconds(data.angles[i].duration * 0.5);
    total += data.angles[i].duration;
  }
  // Every half angle above was rounded to whole frames, so the sum can fall slightly short of the
  // true end; this covers the difference.
  Seconds(0.1);
  EXPECT_TRUE(Active("mainMenuPanel")) << "after " << total << " s";
  EXPECT_FALSE(Active("StartCutScene"));
}

TEST_F(MenuCutSceneTest, SkipEndsTheCutSceneOnceAndTheAnglesNeverComeBack) {
  Open(true, BuiltCutScene);
  Seconds(0.5);
  ASSERT_TRUE(Click("skippBtn"));
  EXPECT_FALSE(Active("StartCutScene"));
  EXPECT_TRUE(Active("mainMenuPanel"));
  // The hand-over switches mobileDrag on. Switching it off here turns it into a detector: a second
  // hand-over would bring it back.
  Find("mobileDrag")->SetActive(false);
  Seconds(30.0);
  EXPECT_FALSE(Active("mobileDrag")) << "the ended cut scene never hands over a second time";
  EXPECT_FALSE(Active("CutSceneBus"));
  EXPECT_EQ(Find("subtitleText")->GetComponent<engine::Text>()->text, "");
}

TEST_F(MenuCutSceneTest, WithNoAngleTheMenuTakesOverOnTheNextFrame) {
  Open(true, [](engine::Scene& scene, game::MainMenu& menu) {
    ThreeAngles(scene, menu);
    // Emptied while the scene is still being built, before the cut scene starts.
    menu.StartCutScene->GetComponent<game::MenuCutScene>()->cutsceneAngles.clear();
  });
  // Open has already run one frame, so this is the second: an empty list must not leave the player
  // waiting on an empty cut scene.
  Frames(1);
  EXPECT_TRUE(Active("mainMenuPanel"));
  EXPECT_FALSE(Active("StartCutScene"));
}

// Calls the reader directly on JSON values, with no engine or scene. A bad angle costs only
// itself, and the built-in angles step in when none is left.
TEST(MenuCutSceneDataTest, BadAnglesAreSkippedAndNoGoodAngleFallsBackToTheBuiltInOnes) {
  using nlohmann::json;
  const json shot = {{"position", {5, 2, -8}}, {"lookAt", {0, 1, 0}}};
  const json good = {{"duration", 2.5}, {"paint", {1, 0, 0, 1}}, {"shots", json::array({shot})}, {"caption", "Hello"}};
  struct Case {
    const char* name;
    json angle;
    bool kept;
  };
  // Each case changes one field of a copy of the good angle, so a rejection has a single cause.
  const Case cases[] = {
      {"good", good, true},
      {"no duration", [&] { json a = good; a.erase("duration"); return a; }(), false},
      {"zero duration", [&] { json a = good; a["duration"] = 0; return a; }(), false},
      {"paint out of range", [&] { json a = good; a["paint"] = {2, 0, 0, 1}; return a; }(), false},
      {"no shots", [&] { json a = good; a["shots"] = json::array(); return a; }(), false},
      {"camera looks at itself",
       [&] { json a = good; a["shots"] = json::array({json{{"position", {1, 1, 1}}, {"lookAt", {1, 1, 1}}}}); return a; }(), false},
      {"negative hold", [&] { json a = good; a["shots"][0]["hold"] = -1; return a; }(), false},
      {"caption of two lines", [&] { json a = good; a["caption"] = "one\ntwo"; return a; }(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The good angle goes along each time to keep the fallback out of play: a kept case gives 2
    // angles and a skipped one gives 1. A bad angle alone would return the built-in list and blur
    // the count.
    const scenes::MenuCutSceneDefinition d = scenes::ReadMenuCutScene(json{{"angles", json::array({c.angle, good})}});
    EXPECT_EQ(d.angles.size(), c.kept ? 2u : 1u);
  }
  const scenes::MenuCutSceneDefinition read = scenes::ReadMenuCutScene(json{{"angles", json::array({good})}});
  ASSERT_EQ(read.angles.size(), 1u);
  EXPECT_FLOAT_EQ(read.angles[0].duration, 2.5f);
  EXPECT_EQ(read.angles[0].caption, "Hello");
  EXPECT_EQ(read.angles[0].paint, glm::vec4(1.f, 0.f, 0.f, 1.f));
  EXPECT_EQ(read.angles[0].shots[0].position, glm::vec3(5.f, 2.f, -8.f));
  // A negative fade is replaced by the default of 0.4 and does not cost the file its angles.
  EXPECT_EQ(scenes::ReadMenuCutScene(json{{"angles", json::array({good})}, {"captionFade", -1}}).captionFade, 0.4f);

  const std::size_t builtIn = scenes::DefaultMenuCutScene().angles.size();
  // Three ways to end up with no usable angle: the file is not an object, the list is empty, or
  // its one angle lacks paint and shots.
  for (const json& file : {json::array(), json{{"angles", json::array()}}, json{{"angles", json::array({json{{"duration", 1}}})}}})
    EXPECT_EQ(scenes::ReadMenuCutScene(file).angles.size(), builtIn) << file.dump();
}

}  // namespace
}  // namespace menus_test
