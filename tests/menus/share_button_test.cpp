/*
 * Taps a share button in a small stand-alone menu scene and reads back what reached the share
 * service. SetUp only registers the scene; its builder runs when the scene loads, so the share
 * pointer is null until a test has launched the game and run a frame. The link check needs no
 * scene, since it calls a static function.
 */
#include "menus/share_button.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/services/platform_services.h"
#include "platform/services/recording_share_sheet.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "scene_flow_fixture.h"

#include <string>

namespace {

class ShareButtonTest : public menus_test::SceneFlowTest {
 protected:
  void SetUp() override {
    SceneFlowTest::SetUp();
    engine->scenes.RegisterScene("MainMenu", [this](engine::Scene&) {
      auto* canvas = engine::GameObject::Create("Canvas");
      canvas->AddComponent<engine::Canvas>();
      canvas->AddComponent<engine::RectTransform>();
      auto* o = engine::GameObject::Create("ShareText", canvas);
      o->AddComponent<engine::RectTransform>();
      o->AddComponent<engine::Image>();
      share = o->AddComponent<game::ShareButton>();
      share->shareButton = o->AddComponent<engine::Button>();
      share->storePageLink = link;
    });
  }

  const std::vector<engine::ShareRequest>& Shares() { return services->share().Shares(); }

  std::string link = "https://play.google.com/store/apps/details?id=org.busgame.drive";
  game::ShareButton* share = nullptr;
};

TEST_F(ShareButtonTest, ATapSharesTheInvitationWithTheStoreLink) {
  Launch();
  Frames(1);
  ASSERT_TRUE(Click("ShareText"));
  ASSERT_EQ(Shares().size(), 1u);
  EXPECT_EQ(Shares()[0].subject, "Download and Enjoy the Game");
  EXPECT_EQ(Shares()[0].text, "Download Game by this Link: " + link);
  EXPECT_EQ(Shares()[0].chooserTitle, "Share your high score");
}

TEST_F(ShareButtonTest, TapsWaitUntilTheGameHasFocusAgain) {
  Launch();
  Frames(1);
  ASSERT_TRUE(Click("ShareText"));
  engine->SendApplicationFocus(false);  // the share sheet is in front
  Frames(5);
  // The button itself still accepts this tap, so it is the share component that drops the request
  // while the first share is open. Losing and regaining application focus is what marks the share
  // as finished.
  ASSERT_TRUE(Click("ShareText"));
  EXPECT_EQ(Shares().size(), 1u) << "one share at a time";
  engine->SendApplicationFocus(true);
  Frames(1);
  ASSERT_TRUE(Click("ShareText"));
  EXPECT_EQ(Shares().size(), 2u);
}

TEST_F(ShareButtonTest, OnlyAnHttpsStoreLinkIsShared) {
  const std::string builtIn = "https://play.google.com/store/apps/details?id=org.busgame.drive";
  // Each entry breaks one rule: it is empty, has a scheme other than https, or holds a space or a
  // line break. Any of them yields the built-in link, not an empty one.
  for (const char* bad : {"", "http://example.com/x", "javascript:alert(1)", "https://evil.example/a b",
                          "https://x.example/\nSecond line", "file:///etc/passwd"})
    EXPECT_EQ(game::ShareButton::ShareLink(bad), builtIn) << bad;
  EXPECT_EQ(game::ShareButton::ShareLink("https://store.example/app?id=1"), "https://store.example/app?id=1");
}

}  // namespace
