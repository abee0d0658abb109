// Every text a player can meet fits its box, on a wide window and on a 4:3
// one: each scene is built headless at 1280x720 and at 800x600, and every
// label, shown or not yet shown, is laid out as the window lays it out, with
// the game's font measured by stb_truetype.

#include "../menus/scene_flow_fixture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"
#include "scenes/scene_registry.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The window's font (DejaVu Sans), measured as SDL_ttf sizes it: an em of
// `pixelSize` pixels, whole-pixel advances with kerning.
class FontMeasure : public engine::TextMeasure {
 public:
  bool Load(const char* path) {
    std::ifstream in(path, std::ios::binary);
    bytes_.assign(std::istreambuf_iterator<char>(in), {});
    return !bytes_.empty() &&
           stbtt_InitFont(&font_, reinterpret_cast<const unsigned char*>(bytes_.data()), 0) != 0;
  }
  int Measure(const std::string& text, int pixelSize) override {
    const float scale = stbtt_ScaleForMappingEmToPixels(&font_, static_cast<float>(pixelSize));
    int width = 0, previous = 0;
    for (const int c : Codepoints(text)) {
      int advance = 0, bearing = 0;
      stbtt_GetCodepointHMetrics(&font_, c, &advance, &bearing);
      if (previous) width += static_cast<int>(std::lround(stbtt_GetCodepointKernAdvance(&font_, previous, c) * scale));
      width += static_cast<int>(std::lround(static_cast<float>(advance) * scale));
      previous = c;
    }
    return width;
  }
  int LineHeight(int pixelSize) override {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&font_, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForMappingEmToPixels(&font_, static_cast<float>(pixelSize));
    return static_cast<int>(std::ceil(static_cast<float>(ascent - descent + gap) * scale));
  }

 private:
  static std::vector<int> Codepoints(const std::string& text) {
    std::vector<int> out;
    for (std::size_t i = 0; i < text.size();) {
      const auto b = static_cast<unsigned char>(text[i]);
      const int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
      int c = length == 1 ? b : b & (0x3F >> (length - 1));
      for (int k = 1; k < length && i + static_cast<std::size_t>(k) < text.size(); ++k)
        c = (c << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
      out.push_back(c);
      i += static_cast<std::size_t>(length);
    }
    return out;
  }
  std::vector<char> bytes_;
  stbtt_fontinfo font_{};
};

std::string PathOf(const engine::GameObject& o) {
  std::string path;
  for (const engine::Transform* t = &o.transform(); t; t = t->parent())
    path = t->gameObject().name + (path.empty() ? "" : "/" + path);
  return path;
}

class TextFitTest : public menus_test::SceneFlowTest {};

TEST_F(TextFitTest, EveryTextFitsItsBoxOnAWideAndASquareWindow) {
  FontMeasure font;
  if (!font.Load(kFontFile)) GTEST_SKIP() << "no " << kFontFile << " to measure with";
  for (const glm::vec2 screen : {glm::vec2{1280.f, 720.f}, glm::vec2{800.f, 600.f}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y)));
    TearDown();
    SetUp();
    events->SetScreenSize(screen);
    scenes::RegisterGameScenes(*engine);
    std::map<std::string, std::string> overflowing;  // path: text
    int measured = 0;
    const int count = engine->scenes.sceneCountInBuildSettings();
    for (int i = 0; i < count; ++i) {
      ASSERT_TRUE(engine->scenes.LoadScene(i));
      engine->scenes.ProcessLoads();
      Frames(3);  // screens fill some texts in Start
      for (const engine::Text* text : engine->FindObjectsOfType<engine::Text>(true)) {
        const engine::RectTransform* rect = text->rectTransform();
        const engine::Canvas* canvas = text->canvas();
        if (!rect || !canvas || text->PlainText().empty()) continue;
        const float scale = canvas->scaleFactor();
        const engine::UiRect box = rect->WorldRect();
        const engine::TextLayout layout = engine::LayOutText(*text, scale, (box.max - box.min) * scale, font);
        ++measured;
        if (!layout.fits)
          overflowing.emplace(engine->scenes.NameOfBuildIndex(i) + ": " + PathOf(text->gameObject()),
                              text->PlainText());
      }
    }
    EXPECT_GT(measured, 200);
    RecordProperty("texts" + std::to_string(static_cast<int>(screen.x)), measured);
    for (const auto& [where, words] : overflowing) ADD_FAILURE() << where << " overflows with \"" << words << "\"";
  }
}

// The layout the window draws with: words wrap at the width, a best-fit
// label steps down to its smallest size, and what still spills over is told.
TEST(TextLayout, WrapsShrinksAndTellsWhatCannotFit) {
  FontMeasure font;
  if (!font.Load(kFontFile)) GTEST_SKIP() << "no " << kFontFile << " to measure with";
  struct Case {
    const char* words;
    glm::vec2 box;
    int size, smallest;
    bool bestFit;
    bool fits;
    std::size_t lines;
  } cases[] = {
      {"60 km/h", {200.f, 60.f}, 40, 14, false, true, 1},
      {"60 km/h", {120.f, 100.f}, 40, 14, false, true, 2},   // wraps at the space
      {"60 km/h", {120.f, 45.f}, 40, 14, false, false, 2},   // two lines do not fit the height
      {"60 km/h", {120.f, 45.f}, 40, 14, true, true, 1},     // smaller, on one line
      {"Speedometer", {60.f, 40.f}, 40, 30, true, false, 1}, // one word wider than the box at the smallest size
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.words) + " in " + std::to_string(c.box.x) + "x" + std::to_string(c.box.y));
    engine::Text text;
    text.text = c.words;
    text.fontSize = c.size;
    text.minFontSize = c.smallest;
    text.bestFit = c.bestFit;
    const engine::TextLayout layout = engine::LayOutText(text, 1.f, c.box, font);
    EXPECT_EQ(layout.fits, c.fits);
    EXPECT_EQ(layout.lines.size(), c.lines);
    if (c.bestFit && c.fits) {
      EXPECT_LT(layout.pixelSize, c.size);
    }
  }
}

}  // namespace
