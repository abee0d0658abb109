/*
 * Tests the lightning flash first as a plain function of elapsed time and flash length, then
 * inside the running game. The second test starts the app headless, loads the thunder city scene
 * and watches the sky colour through a whole flash. The calm colour is read first, as both the
 * brightening and the return are measured against it.
 */
#include "app/game_app.h"
#include "platform/core/engine.h"
#include "platform/media/render_settings.h"
#include "platform/services/player_prefs.h"
#include "render/lightning_flash.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

TEST(LightningFlashShape, FlickersThenStrikesAndFades) {
  using game::LightningFlash;
  EXPECT_EQ(LightningFlash::Brightness(-0.1f, 0.5f), 0.f);
  EXPECT_GT(LightningFlash::Brightness(0.02f, 0.5f), 0.3f);   // first flicker
  EXPECT_LT(LightningFlash::Brightness(0.09f, 0.5f), 0.2f);   // dark gap
  EXPECT_NEAR(LightningFlash::Brightness(0.125f, 0.5f), 1.f, 1e-4f);  // the stroke
  EXPECT_LT(LightningFlash::Brightness(0.45f, 0.5f), 0.1f);   // nearly faded
  EXPECT_EQ(LightningFlash::Brightness(0.5f, 0.5f), 0.f);
  EXPECT_EQ(LightningFlash::Brightness(0.1f, 0.f), 0.f);      // no length, no flash
}

// In a stormy level the sky flashes within a few seconds and settles back.
TEST(LightningFlashInLevel, TheThunderSkyFlashesAndReturnsToCalm) {
  app::CommandLine o;
  o.headless = true;
  // The process id keeps test runs that overlap from sharing a data folder.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("busgame-lightning-" + std::to_string(::getpid()));
  o.dataDir = dir.string();
  {
    app::GameApp game(o);
    std::string error;
    ASSERT_TRUE(game.Start(error)) << error;
    for (int i = 0; i < 120; ++i) game.Frame();
    ASSERT_TRUE(game.engine().scenes.LoadScene("CityThunder"));
    game.Frame();
    auto* flash = game.engine().FindObjectOfType<game::LightningFlash>();
    ASSERT_NE(flash, nullptr);
    const glm::vec4 calm = engine::RenderSettings::Current().skyColor;
    bool flashed = false, brighter = false;
    // Waits at most 1800 frames and stops after the first flash seen.
    for (int i = 0; i < 60 * 30 && !flashed; ++i) {
      game.Frame();
      if (flash->flashing()) {
        flashed = true;
        // The colour is sampled before each step, so the flash's first frame counts too. A flash
        // still going after 60 frames fails the check below.
        for (int j = 0; j < 60 && flash->flashing(); ++j) {
          brighter = brighter || engine::RenderSettings::Current().skyColor.b > calm.b + 0.1f;
          game.Frame();
        }
      }
    }
    EXPECT_TRUE(flashed);
    EXPECT_TRUE(brighter);
    EXPECT_FALSE(flash->flashing());
    EXPECT_NEAR(engine::RenderSettings::Current().skyColor.b, calm.b, 1e-4f);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
