// The speed camera's photo and the police stop it arms: the photo is always
// taken; only a speed above 60 km/h prints the speed and arms the stop.

#include "road_rules_fixture.h"

#include "platform/media/sprite.h"
#include "platform/media/texture_2d.h"

namespace game::test {
namespace {

// An empty text means the speed label must still be blank after the pass, as it is when the
// fixture builds it.
struct SpeedCase {
  const char* name;
  float kmh;
  bool armed;
  const char* text;
};

class SpeedCameraTest : public RoadRulesTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedCameraTest, ThePhotoIsTakenAndOnlySpeedingArmsThePolice) {
  const SpeedCase& c = GetParam();
  BuildRoadRulesLevel();
  TakeScreenshot* camera = AddSpeedCamera(20.f, 60.f);
  // The count is taken before the pass and compared as a difference, so renders made while the
  // level was built don't matter.
  const std::uint64_t renders = photoCamera->renderCount();
  PassAt(20.f, c.kmh);

  EXPECT_FLOAT_EQ(camera->bus_speed, c.kmh);
  EXPECT_EQ(photoCamera->renderCount(), renders + 1) << "rendered once for the photo";
  EXPECT_FALSE(photoCamera->gameObject().activeSelf()) << "the photo camera is off again";
  // The camera is moved to campos for the photo and is not moved back. With the zone at z = 20 the
  // fixture puts campos at (6, 5, 34).
  EXPECT_EQ(photoCamera->transform().position(), camera->campos->transform().position());
  EXPECT_FALSE(camera->gameObject().activeSelf()) << "each camera fires once";

  const std::shared_ptr<engine::Sprite>& photo = hud->challanImage->runtimeSprite;
  ASSERT_TRUE(photo);
  EXPECT_TRUE(hud->challanImage->enabled());
  ASSERT_TRUE(photo->texture());
  // The size is that of the target texture the fixture gives the photo camera, so the two must be
  // changed together.
  EXPECT_EQ(photo->texture()->width(), 1920);
  EXPECT_EQ(photo->texture()->height(), 1080);
  EXPECT_EQ(photo->texture()->format(), engine::TextureFormat::RGB24);
  EXPECT_FALSE(photo->texture()->mipChain());
  EXPECT_EQ(photo->pivot(), glm::vec2(0.5f, 0.5f));
  EXPECT_EQ(photo->rect().width, 1920.f);
  EXPECT_EQ(PlayingClip(sound->sfx_Source), SoundManager::ClipName(SoundManager::takePhoto));

  // The limit is compared with the unrounded speed, and rounding is for the text alone. That is
  // why 60.4 arms the stop although it prints SPEED 60.
  EXPECT_EQ(policeContainer->activeSelf(), c.armed);
  EXPECT_EQ(hud->challanSpeedText->text, c.text);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(RoadRules, SpeedCameraTest,
                         ::testing::Values(SpeedCase{"Below", 45.f, false, ""},
                                           SpeedCase{"RoundedUp", 72.6f, true, "SPEED 73"},
                                           SpeedCase{"JustOver", 60.4f, true, "SPEED 60"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A vehicle's float speed never reads exactly 60.0 (60 / 3.6 has no exact
// float), so the limit itself is checked on the reading.
TEST_F(RoadRulesTest, ExactlySixtyArmsNothingAndSeventyTwoPointSixReadsSeventyThree) {
  BuildRoadRulesLevel();
  TakeScreenshot* camera = AddSpeedCamera(20.f, 60.f);
  // Calling RecordSpeed directly skips the zone, so one camera can take two readings. The
  // comparison is strict: 60 is still allowed, and that reading doesn't stop the next one from
  // arming.
  camera->RecordSpeed(60.f);
  EXPECT_FALSE(policeContainer->activeSelf());
  EXPECT_EQ(hud->challanSpeedText->text, "");
  camera->RecordSpeed(72.6f);
  EXPECT_TRUE(policeContainer->activeSelf());
  EXPECT_EQ(hud->challanSpeedText->text, "SPEED 73");
}

TEST(SpeedText, RoundsHalvesAwayFromZero) {
  EXPECT_EQ(TakeScreenshot::SpeedText(72.6f), "SPEED 73");
  // 72.5 has an exact float, so this is a true half. Rounding halves to even would give 72 here.
  EXPECT_EQ(TakeScreenshot::SpeedText(72.5f), "SPEED 73");
  EXPECT_EQ(TakeScreenshot::SpeedText(72.4f), "SPEED 72");
}

// The photo shows what the photo camera saw: headless, its clear colour.
TEST_F(RoadRulesTest, ThePhotoHoldsWhatThePhotoCameraRendered) {
  BuildRoadRulesLevel();
  photoCamera->clearFlags = engine::CameraClearFlags::SolidColor;
  // The colour must be set before the pass, since the photo is rendered during it. Full red as a
  // float, 1.0, reads back as 255 in the photo's bytes.
  photoCamera->backgroundColor = {1.f, 0.f, 0.f, 1.f};
  AddSpeedCamera(20.f, 60.f);
  PassAt(20.f, 50.f);
  const auto& photo = hud->challanImage->runtimeSprite;
  ASSERT_TRUE(photo && photo->texture());
  EXPECT_EQ(photo->texture()->GetPixel(10, 10), glm::u8vec4(255, 0, 0, 255));
  EXPECT_EQ(engine::RenderTexture::active(), nullptr) << "reads go back to the screen";
}

}  // namespace
}  // namespace game::test
