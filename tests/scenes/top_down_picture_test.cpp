/*
 * Starts the whole game headless, loads an off-road level and checks that the HUD's image holds
 * the very texture object the level's top-down camera draws into, comparing pointers and not
 * pixels.
 */
#include "app/game_app.h"
#include "level/t_game_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/media/camera.h"
#include "platform/media/render_texture.h"
#include "platform/services/player_prefs.h"
#include "platform/ui/image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

// The HUD's top-down picture shows what the level's top-down camera draws.
TEST(TopDownPicture, TheHudImageShowsTheTopDownCamerasTexture) {
  app::CommandLine o;
  o.headless = true;
  // The process id in the name keeps test processes that run side by side out of each other's data
  // folder.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("busgame-topdown-" + std::to_string(::getpid()));
  o.dataDir = dir.string();
  {
    // The inner block destroys the game before its data folder is removed below.
    app::GameApp game(o);
    std::string error;
    ASSERT_TRUE(game.Start(error)) << error;
    for (int i = 0; i < 120; ++i) game.Frame();
    engine::PlayerPrefs::SetInt("SelectedMode", 1);
    ASSERT_TRUE(game.engine().scenes.LoadScene("OffRoadSunny"));
    game.Frame();
    game::TGameManager* gm = game::TGameManager::Instance.get();
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(gm->topDownCam.get(), nullptr);
    const std::shared_ptr<engine::RenderTexture> picture = gm->topDownCam->targetTexture;
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(picture->width(), picture->height());
    engine::GameObject* image = game.engine().FindGameObject("topDownCamIamge", true);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetComponent<engine::Image>()->texture, picture);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
