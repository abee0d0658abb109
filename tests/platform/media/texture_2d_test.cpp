/*
 * Follows pixels from a rendered target or the screen into a texture, and from there into a copy
 * and a sprite. ReadPixels takes its source from the active render texture, or from the screen
 * when none is active, so each test sets that up before reading. Later tests cover rectangles that
 * reach outside the source, a reader supplied through the context, and sizes or numbers that
 * cannot be used.
 */
#include "platform/media/texture_2d.h"

#include "media_test_support.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/media/camera.h"
#include "platform/media/media_context.h"
#include "platform/media/render_texture.h"
#include "platform/media/sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {

using media_test::Logged;

// Compares exactly, without tolerance, so expected colours have to include the rounding to bytes.
bool AllPixels(const Texture2D& t, glm::u8vec4 c) {
  const auto& px = t.GetPixels();
  return std::all_of(px.begin(), px.end(), [&](glm::u8vec4 p) { return p == c; });
}

class Texture2DTest : public ::testing::Test {
 protected:
  Texture2DTest() { e.log.echo = false; }
  Engine e;
};

// A photo as a speed camera takes it: render to a target, read it whole into
// a texture of the same size, copy it and show it as a sprite.
TEST_F(Texture2DTest, ReadPixelsFillsATextureFromTheRenderedTarget) {
  const int w = MediaContext::Current().screenWidth, h = MediaContext::Current().screenHeight;
  Camera* cam = GameObject::Create("photo camera")->AddComponent<Camera>();
  cam->targetTexture = std::make_shared<RenderTexture>(w, h, 24);
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = {1.f, 0.5f, 0.f, 0.25f};
  cam->Render();

  // ReadPixels is not told where to read, so the target has to be active first. It is reset
  // afterwards so that later reads go back to the screen.
  RenderTexture::SetActive(cam->targetTexture);
  auto shot = std::make_shared<Texture2D>(w, h, TextureFormat::RGB24, false);
  shot->ReadPixels({0.f, 0.f, static_cast<float>(w), static_cast<float>(h)}, 0, 0);
  shot->Apply();
  RenderTexture::SetActive(nullptr);
  EXPECT_EQ(shot->width(), w);
  EXPECT_EQ(shot->height(), h);
  // 0.5 x 255 is 127.5 and rounds up to 128. The rendered alpha of 0.25 is dropped, because this
  // format stores none.
  EXPECT_TRUE(AllPixels(*shot, {255, 128, 0, 255})) << "RGB24 keeps alpha opaque";
  EXPECT_FALSE(shot->dirty());
  EXPECT_FALSE(Logged(e, "ReadPixels"));

  auto copy = std::make_shared<Texture2D>(w, h, TextureFormat::RGB24, false);
  // The array must hold exactly one entry per pixel; another size is refused with false, as three
  // entries are for a 1 x 1 texture further down.
  ASSERT_TRUE(copy->SetPixels(shot->GetPixels()));
  copy->Apply();
  // Dropping the first texture shows that the copy has pixels of its own and that the sprite
  // depends only on the copy.
  shot.reset();
  auto sprite = Sprite::Create(copy, {0.f, 0.f, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f});
  EXPECT_EQ(sprite->texture(), copy);
  EXPECT_FLOAT_EQ(sprite->rect().width, static_cast<float>(w));
  EXPECT_EQ(sprite->texture()->GetPixel(w - 1, h - 1), (glm::u8vec4{255, 128, 0, 255}));
}

TEST_F(Texture2DTest, ReadPixelsCopiesOnlyTheOverlapAndSaysSo) {
  auto target = std::make_shared<RenderTexture>(8, 8);
  target->MarkRendered({0.f, 1.f, 0.f, 1.f}, true);
  RenderTexture::SetActive(target);
  Texture2D t(4, 4);
  t.ReadPixels({6.f, 6.f, 4.f, 4.f}, 1, 1);  // 2x2 inside the source
  EXPECT_TRUE(Logged(e, "only the overlap is read"));
  // The request spans 6 to 10 but the source ends at 8, so two columns and two rows arrive, at 1
  // and 2 in the texture. Pixel (3, 3) lies in the requested area yet has no source, so it keeps
  // its old value.
  const glm::u8vec4 green{0, 255, 0, 255}, untouched{0, 0, 0, 0};
  EXPECT_EQ(t.GetPixel(1, 1), green);
  EXPECT_EQ(t.GetPixel(2, 2), green);
  EXPECT_EQ(t.GetPixel(3, 3), untouched);
  EXPECT_EQ(t.GetPixel(0, 0), untouched);
  // The texture stays dirty until Apply is called.
  EXPECT_TRUE(t.dirty());
}

TEST_F(Texture2DTest, ReadPixelsUsesTheScreenOrTheWindowsReader) {
  Camera* cam = GameObject::Create("main")->AddComponent<Camera>();
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = {0.f, 0.f, 1.f, 1.f};
  // This camera has no target texture, so it renders to the screen, which the next read picks up.
  cam->Render();
  Texture2D fromScreen(16, 16);
  fromScreen.ReadPixels({0.f, 0.f, 16.f, 16.f}, 0, 0);
  EXPECT_TRUE(AllPixels(fromScreen, {0, 0, 255, 255}));

  int reads = 0;
  // Once set, the reader replaces the built-in copy: only the pixel it writes changes. It gets a
  // null source when no render texture is active, and it captures the counter by reference, so it
  // must not be called after this test.
  MediaContext::Current().pixelReader = [&](RenderTexture* source, const PixelRect&, Texture2D& into, int, int) {
    ++reads;
    EXPECT_EQ(source, nullptr);
    into.SetPixel(0, 0, {9, 9, 9, 9});
    return true;
  };
  Texture2D fromWindow(2, 2);
  fromWindow.ReadPixels({0.f, 0.f, 2.f, 2.f}, 0, 0);
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(fromWindow.GetPixel(0, 0), (glm::u8vec4{9, 9, 9, 9}));
  EXPECT_EQ(fromWindow.GetPixel(1, 1), (glm::u8vec4{0, 0, 0, 0}));
}

TEST_F(Texture2DTest, BadSizesAndRectsFallBackSafely) {
  // Zero and negative sizes are each raised to 1, so a texture has at least one pixel.
  Texture2D tiny(0, -5);
  EXPECT_EQ(tiny.width(), 1);
  EXPECT_EQ(tiny.height(), 1);
  EXPECT_TRUE(Logged(e, "clamped", LogLevel::Error));
  EXPECT_FALSE(tiny.SetPixels(std::vector<glm::u8vec4>(3)));
  tiny.ReadPixels({std::nanf(""), 0.f, 1.f, 1.f}, 0, 0);
  EXPECT_TRUE(Logged(e, "not made of numbers", LogLevel::Error));
  // Reading outside the texture gives transparent black instead of failing.
  EXPECT_EQ(tiny.GetPixel(5, 5), (glm::u8vec4{0, 0, 0, 0}));

  auto empty = Sprite::Create(nullptr, {0.f, 0.f, 4.f, 4.f});
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->texture(), nullptr);
  auto tex = std::make_shared<Texture2D>(10, 10);
  // The rectangle spans 5 to 15 across and -2 to 8 up. Cut to the 10 x 10 texture, that leaves 5
  // to 10 and 0 to 8, so the origin moves as well as the size.
  auto cut = Sprite::Create(tex, {5.f, -2.f, 10.f, 10.f});
  EXPECT_TRUE(Logged(e, "cut to it"));
  EXPECT_FLOAT_EQ(cut->rect().x, 5.f);
  EXPECT_FLOAT_EQ(cut->rect().y, 0.f);
  EXPECT_FLOAT_EQ(cut->rect().width, 5.f);
  EXPECT_FLOAT_EQ(cut->rect().height, 8.f);
}

}  // namespace
}  // namespace engine
