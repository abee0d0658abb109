/*
 * Checks the table that maps SDL scancodes to game actions, its JSON form and the screen that
 * edits it. Each action has a fixed row of key slots in which 0 means empty, and a key belongs to
 * at most one action; Bind refuses what would break that and leaves the table as it was. FromJson
 * lets the file's choices win, fills unnamed actions from the defaults, and reports bad entries in
 * a list instead of failing. ControlsEditor works on the bindings given to Open, turns the next
 * key after StartCapture into a bind, clear or cancel, and hands changed bindings to onChanged.
 */
#include "platform/desktop/controls_editor.h"
#include "platform/desktop/key_bindings.h"

#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include <set>

namespace engine {
namespace {

TEST(KeyBindingsTest, DefaultsDriveByPlaceOnTheKeyboardAndUseEachKeyOnce) {
  const KeyBindings keys = KeyBindings::Defaults();
  struct Case {
    int scancode;
    InputAction action;
  };
  const Case cases[] = {
      {SDL_SCANCODE_W, InputAction::Throttle},    {SDL_SCANCODE_UP, InputAction::Throttle},
      {SDL_SCANCODE_KP_8, InputAction::Throttle}, {SDL_SCANCODE_S, InputAction::Brake},
      {SDL_SCANCODE_A, InputAction::SteerLeft},   {SDL_SCANCODE_D, InputAction::SteerRight},
      {SDL_SCANCODE_SPACE, InputAction::Handbrake}, {SDL_SCANCODE_R, InputAction::GearReverse},
      {SDL_SCANCODE_F, InputAction::GearDrive},   {SDL_SCANCODE_C, InputAction::CameraMode},
      {SDL_SCANCODE_H, InputAction::Horn},        {SDL_SCANCODE_O, InputAction::DoorOpen},
      {SDL_SCANCODE_X, InputAction::DoorClose},   {SDL_SCANCODE_ESCAPE, InputAction::Pause},
      {SDL_SCANCODE_P, InputAction::Pause},       {SDL_SCANCODE_F1, InputAction::Help},
      {SDL_SCANCODE_F3, InputAction::FrameRate},  {SDL_SCANCODE_F11, InputAction::Fullscreen},
      {SDL_SCANCODE_F9, InputAction::DebugPanel},
      {SDL_SCANCODE_Q, InputAction::IndicatorLeft}, {SDL_SCANCODE_COMMA, InputAction::IndicatorLeft},
      {SDL_SCANCODE_E, InputAction::IndicatorRight}, {SDL_SCANCODE_PERIOD, InputAction::IndicatorRight},
      {SDL_SCANCODE_J, InputAction::None},        {0, InputAction::None},
  };
  // Empty slots hold 0, yet asking for scancode 0 must give None rather than an action that has a
  // free slot.
  for (const Case& c : cases) EXPECT_EQ(keys.ActionFor(c.scancode), c.action) << ScancodeName(c.scancode);

  // Collects the keys of all bindable actions; 0 is skipped because more than one action has an
  // empty slot, which would look like a duplicate.
  std::set<int> seen;
  for (InputAction action : BindableActions())
    for (int key : keys.KeysOf(action))
      if (key != 0) {
        EXPECT_TRUE(seen.insert(key).second) << ScancodeName(key) << " is bound twice";
      }
}

TEST(KeyBindingsTest, AKeyOfAnotherActionIsRefusedAndNothingChanges) {
  KeyBindings keys = KeyBindings::Defaults();
  const KeyBindings before = keys;
  const BindResult r = keys.Bind(InputAction::Horn, 0, SDL_SCANCODE_W);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.conflict, InputAction::Throttle);
  EXPECT_EQ(r.message, "W is already Throttle");
  EXPECT_TRUE(keys == before);

  // Valid slots run from 0 to kKeysPerAction - 1 and valid keys from 1 to SDL_NUM_SCANCODES - 1,
  // so each of these three calls is just outside a range.
  EXPECT_FALSE(keys.Bind(InputAction::Horn, kKeysPerAction, SDL_SCANCODE_J).ok) << "no such slot";
  EXPECT_FALSE(keys.Bind(InputAction::Horn, 0, 0).ok);
  EXPECT_FALSE(keys.Bind(InputAction::Horn, 0, SDL_NUM_SCANCODES).ok);
  EXPECT_TRUE(keys == before);
}

TEST(KeyBindingsTest, RebindMoveClearAndReset) {
  KeyBindings keys = KeyBindings::Defaults();
  ASSERT_TRUE(keys.Bind(InputAction::Throttle, 0, SDL_SCANCODE_I).ok);
  EXPECT_EQ(keys.ActionFor(SDL_SCANCODE_I), InputAction::Throttle);
  EXPECT_EQ(keys.ActionFor(SDL_SCANCODE_W), InputAction::None) << "the slot's old key is free again";
  // The action's own key moves between its slots instead of being refused.
  ASSERT_TRUE(keys.Bind(InputAction::Throttle, 2, SDL_SCANCODE_I).ok);
  EXPECT_EQ(keys.KeysOf(InputAction::Throttle), (ActionKeys{0, SDL_SCANCODE_UP, SDL_SCANCODE_I}));
  keys.Clear(InputAction::Throttle, 1);
  EXPECT_EQ(keys.ActionFor(SDL_SCANCODE_UP), InputAction::None);
  ASSERT_TRUE(keys.Bind(InputAction::Horn, 1, SDL_SCANCODE_W).ok) << "a freed key can go elsewhere";

  keys.Reset();
  EXPECT_TRUE(keys == KeyBindings::Defaults());
}

TEST(KeyBindingsTest, TextRoundTripAndDamagedEntries) {
  KeyBindings keys = KeyBindings::Defaults();
  ASSERT_TRUE(keys.Bind(InputAction::Horn, 1, SDL_SCANCODE_KP_ENTER).ok);
  ASSERT_TRUE(keys.Bind(InputAction::CameraMode, 0, 250).ok);  // a key without a name
  std::vector<std::string> problems;
  EXPECT_TRUE(KeyBindings::FromJson(keys.ToJson(), problems) == keys);
  EXPECT_TRUE(problems.empty());
  // Keys are stored by name, and empty slots at the end are left out; a scancode without a name is
  // written as # and its number.
  EXPECT_EQ(keys.ToJson()["Horn"], nlohmann::json::array({"H", "Keypad Enter"}));
  EXPECT_EQ(keys.ToJson()["CameraMode"], nlohmann::json::array({"#250"}));

  // A file naming only some actions: the rest keep their free default keys.
  const nlohmann::json partial = {{"Horn", {"W", "Bogus", 7}}, {"Flying", {"Z"}}, {"Brake", "S"}};
  const KeyBindings read = KeyBindings::FromJson(partial, problems);
  EXPECT_EQ(read.ActionFor(SDL_SCANCODE_W), InputAction::Horn) << "the file's choice wins";
  // Here the gap left by W does close, so Up and Keypad 8 move to the front. Losing W to Horn is
  // not reported as a problem, as the count below shows.
  EXPECT_EQ(read.KeysOf(InputAction::Throttle), (ActionKeys{SDL_SCANCODE_UP, SDL_SCANCODE_KP_8, 0}));
  EXPECT_EQ(read.KeysOf(InputAction::Brake), ActionKeys{}) << "a damaged list leaves the action without keys";
  EXPECT_EQ(problems.size(), 4u) << "Bogus, 7, Flying and the non-list";
  problems.clear();
  EXPECT_TRUE(KeyBindings::FromJson(nlohmann::json("keys"), problems) == KeyBindings::Defaults());
  EXPECT_EQ(problems.size(), 1u);
}

TEST(KeyBindingsTest, ScancodeNamesReadBack) {
  // Scancodes without a name are in this range too, so the loop also covers the # form; text that
  // cannot be read gives 0, the no-key value.
  for (int scancode = 1; scancode < SDL_NUM_SCANCODES; ++scancode)
    ASSERT_EQ(ScancodeFromName(ScancodeName(scancode)), scancode) << ScancodeName(scancode);
  EXPECT_EQ(ScancodeFromName("Nope"), 0);
  EXPECT_EQ(ScancodeFromName("#0"), 0);
  EXPECT_EQ(ScancodeFromName("#99999"), 0);
  EXPECT_EQ(ScancodeFromName("#4x"), 0);
}

TEST(ControlsEditorTest, CaptureBindsRefusesCancelsClearsAndResets) {
  ControlsEditor editor;
  std::vector<KeyBindings> saved;
  editor.onChanged = [&saved](const KeyBindings& keys) { saved.push_back(keys); };
  EXPECT_FALSE(editor.HandleKey(SDL_SCANCODE_J)) << "closed: keys go to the game";
  editor.Open(KeyBindings::Defaults());

  EXPECT_TRUE(editor.HandleKey(SDL_SCANCODE_J)) << "open: the screen takes every key";
  EXPECT_TRUE(saved.empty());

  editor.StartCapture(InputAction::Horn, 0);
  editor.HandleKey(SDL_SCANCODE_W);
  EXPECT_EQ(editor.message(), "W is already Throttle; nothing changed");
  EXPECT_FALSE(editor.waiting());
  EXPECT_TRUE(saved.empty());

  editor.StartCapture(InputAction::Horn, 0);
  editor.HandleKey(SDL_SCANCODE_ESCAPE);
  EXPECT_TRUE(editor.visible()) << "Escape while waiting only cancels";
  EXPECT_EQ(editor.bindings().ActionFor(SDL_SCANCODE_H), InputAction::Horn);

  editor.StartCapture(InputAction::Horn, 1);
  editor.HandleKey(SDL_SCANCODE_J);
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved.back().KeysOf(InputAction::Horn), (ActionKeys{SDL_SCANCODE_H, SDL_SCANCODE_J, 0}));

  editor.StartCapture(InputAction::Horn, 0);
  // Backspace during a capture empties the chosen slot instead of being bound to it, and J stays
  // in slot 1.
  editor.HandleKey(SDL_SCANCODE_BACKSPACE);
  EXPECT_EQ(saved.back().KeysOf(InputAction::Horn), (ActionKeys{0, SDL_SCANCODE_J, 0}));

  editor.ResetToDefaults();
  EXPECT_TRUE(saved.back() == KeyBindings::Defaults());
  // One save each for the bind, the clear and the reset; the refused key and the cancelled capture
  // added none.
  EXPECT_EQ(saved.size(), 3u);

  editor.HandleKey(SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(editor.visible()) << "Escape with nothing waiting closes the screen";
}

}  // namespace
}  // namespace engine
