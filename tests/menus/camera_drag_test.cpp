// Focus mode from the main menu's drag area: the drag sound, the 0.25 s
// before the menu steps aside, the orbit under the finger, and the menu's
// return 2 s after the finger lifts unless a new drag comes first.

#include "main_menu_fixture.h"

#include "menus/camera_drag.h"
#include "menus/rotate_cam_with_touch.h"
#include "platform/media/audio_source.h"

#include <gtest/gtest.h>

namespace menus_test {
namespace {

class CameraDragTest : public MainMenuTest {
 protected:
  game::CameraDrag& Area() const { return *engine->FindObjectOfType<game::CameraDrag>(true); }
  bool SoundPlaying() const { return Area().dragsound && Area().dragsound->isPlaying(); }

  // A drag over the area lasting `frames` frames; the frames it took.
  int DragArea(float dx, int frames) {
    engine::GameObject* area = Find("mobileDrag");
    EXPECT_NE(area, nullptr);
    const engine::ClickResult r = events->Drag(*area, dx, 0.f, frames);
    EXPECT_TRUE(r) << r.error;
    Frames(r.frames);
    return r.frames;
  }

  bool InFocus() const { return Active("focusPanel") && Active("rotationalCam") && !Active("mainMenuPanel"); }
  bool MenuBack() const { return !Active("focusPanel") && !Active("rotationalCam") && Active("mainMenuPanel"); }
};

TEST_F(CameraDragTest, ADragLongerThanAQuarterSecondEntersFocusModeAndTurnsTheOrbit) {
  OpenMenu();
  ASSERT_TRUE(MenuBack());
  DragArea(300.f, 30);  // half a second
  EXPECT_TRUE(InFocus());
  EXPECT_FALSE(Active("topCash"));
  EXPECT_FALSE(Active("mmCamera"));
  auto* orbit = engine->FindObjectOfType<game::RotateCamWithTouch>(true);
  ASSERT_NE(orbit, nullptr);
  Frames(1);
  EXPECT_GT(orbit->orbitResetTimer, 0.f) << "the drag reached the orbit";
  Seconds(1.9);
  EXPECT_TRUE(InFocus()) << "the menu waits 2 s after the finger lifts";
  Seconds(0.2);
  EXPECT_TRUE(MenuBack());
  EXPECT_TRUE(Active("mmCamera"));
}

TEST_F(CameraDragTest, AShortDragPlaysTheSoundButNeverEntersFocusModeAndTheMenuIsSetBackAllTheSame) {
  OpenMenu();
  DragArea(200.f, 6);  // a tenth of a second
  EXPECT_TRUE(SoundPlaying());
  Seconds(0.3);
  EXPECT_TRUE(MenuBack()) << "released within 0.25 s: no focus mode";
  Seconds(2.0);
  EXPECT_TRUE(MenuBack());
  EXPECT_FALSE(Area().returnPending());
}

TEST_F(CameraDragTest, DraggingAgainWithinTwoSecondsKeepsFocusModeWithoutASecondSound) {
  OpenMenu();
  DragArea(300.f, 30);
  ASSERT_TRUE(InFocus());
  Seconds(1.0);
  ASSERT_FALSE(SoundPlaying());
  DragArea(-300.f, 30);
  EXPECT_FALSE(SoundPlaying()) << "focus mode simply continues";
  EXPECT_TRUE(InFocus());
  Seconds(1.9);
  EXPECT_TRUE(InFocus()) << "the return counts from the last release";
  Seconds(0.2);
  EXPECT_TRUE(MenuBack());
}

TEST_F(CameraDragTest, FocusModeInTheGarageReturnsToTheGarage) {
  OpenGarage();
  DragArea(300.f, 30);
  EXPECT_FALSE(Active("busSelectionPanel"));
  EXPECT_FALSE(Active("bsCamera"));
  EXPECT_TRUE(Active("rotationalCam"));
  EXPECT_FALSE(Active("mainMenuPanel"));
  Seconds(2.1);
  EXPECT_TRUE(Active("busSelectionPanel"));
  EXPECT_TRUE(Active("bsCamera"));
  EXPECT_FALSE(Active("mainMenuPanel"));
}

TEST_F(CameraDragTest, DragEndCallLeavesFocusModeAtOnce) {
  OpenMenu();
  DragArea(300.f, 30);
  ASSERT_TRUE(InFocus());
  Area().DragEndCAll();
  EXPECT_TRUE(MenuBack());
  DragArea(300.f, 30);
  ASSERT_TRUE(InFocus());
  Area().EndDelayCOroutine();
  Seconds(3.0);
  EXPECT_TRUE(InFocus()) << "the pending return was cancelled";
}

}  // namespace
}  // namespace menus_test
