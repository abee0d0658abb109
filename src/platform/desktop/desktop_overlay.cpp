/*
 * Draws simulated adverts, the consent question, the help card and the controls screen over the
 * game, and routes presses to them. Draw rebuilds the layers each frame from the bottom up, and
 * the button callbacks registered on the shared pen are what HandlePress later runs. Attach lets
 * the consent module leave a pending reply in consentReply_; the question is shown until a button
 * takes that reply.
 */
#include "platform/desktop/desktop_overlay.h"

#include "platform/desktop/gl_text_cache.h"
#include "platform/desktop/gl_ui_renderer.h"
#include "platform/services/ad_simulated_network.h"
#include "platform/services/consent_simulated_module.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A glyph of the UI font is about this wide for each pixel of its size.
constexpr float kGlyphWidthPerPixel = 0.6f;

const glm::vec4 kAdYellow{0.98f, 0.80f, 0.18f, 1.f};
const glm::vec4 kDark{0.08f, 0.09f, 0.11f, 0.96f};
const glm::vec4 kWhite{1.f, 1.f, 1.f, 1.f};

}  // namespace

void DesktopOverlay::Attach(ConsentSimulatedModule& consent) {
  consent.SetAskPlayer([this](std::function<void(ConsentAnswer)> reply) {
    // Answer 0 becomes Given and any other number Denied. The outer lambda holds this, so the
    // overlay must outlive the module's use of it.
    consentReply_ = [reply = std::move(reply)](int answer) {
      reply(answer == 0 ? ConsentAnswer::Given : ConsentAnswer::Denied);
    };
  });
}

void DesktopOverlay::Draw(GlUiRenderer& ui, GlTextCache& text, AdSimulatedNetwork* ads, glm::ivec2 screen,
                          float pointScale) {
  pen_.Begin(ui, text);
  // Cleared each frame and set again by a full-screen advert or the consent question, so it
  // describes the last frame drawn.
  modal_ = false;
  if (ads) {
    DrawBanners(*ads, screen, pointScale);
    DrawFullScreenAd(*ads, screen);
  }
  // Order decides who gets clicks: the consent question clears the advert's buttons, and the
  // controls screen, drawn last, clears those before it while visible. Help clears nothing and is
  // left out while the controls show.
  if (consentReply_) DrawConsent(screen);
  if (helpVisible && !controls.editor.visible()) DrawHelp(screen);
  controls.Draw(pen_, screen);
}

void DesktopOverlay::DrawBanners(AdSimulatedNetwork& ads, glm::ivec2 screen, float pointScale) {
  for (const AdBannerState& b : ads.State().banners) {
    if (!b.loaded || !b.visible) continue;
    // Banner points run from the top-left corner, y down.
    const float w = static_cast<float>(b.size.width) * pointScale, h = static_cast<float>(b.size.height) * pointScale;
    const float x = static_cast<float>(b.x) * pointScale;
    // The screen's y runs up, so the banner's y is taken from the top: screen height 720, scale 2,
    // y 10 and banner height 50 give top 700 and bottom 600.
    const float top = static_cast<float>(screen.y) - static_cast<float>(b.y) * pointScale;
    const glm::vec2 min{x, top - h}, max{x + w, top};
    pen_.ui().Rect(min, max, kAdYellow);
    pen_.ui().Frame(min, max, 2.f, {0.2f, 0.2f, 0.2f, 1.f});
    const std::string text = "TEST AD  banner " + std::to_string(b.size.width) + "x" + std::to_string(b.size.height);
    // As tall as the strip allows, and narrow enough to fit its width.
    const float fitsWidth = 0.9f * w / (kGlyphWidthPerPixel * static_cast<float>(text.size()));
    // For a 320x50 banner at scale 1 the text has 22 characters: height allows 19 px, width 0.9 *
    // 320 / (0.6 * 22) = 21.8, so 19 is used.
    const int px = std::clamp(static_cast<int>(std::min(h * 0.38f, fitsWidth)), 8, 40);
    pen_.Label(text, px, (min + max) * 0.5f, {0.1f, 0.1f, 0.1f, 1.f});
  }
}

void DesktopOverlay::DrawFullScreenAd(AdSimulatedNetwork& ads, glm::ivec2 screen) {
  const AdSimulatedState state = ads.State();
  if (!state.screen) return;
  modal_ = true;
  const AdScreenState& s = *state.screen;
  const glm::vec2 size(screen);
  pen_.ClearHits();  // nothing under a full-screen advert takes a click
  pen_.ui().Rect({0.f, 0.f}, size, kDark);
  const float u = std::min(size.x, size.y) / 720.f;  // a unit that follows the window
  const glm::vec2 c = size * 0.5f;
  pen_.ui().Rect(c - glm::vec2(300.f, 120.f) * u, c + glm::vec2(300.f, 120.f) * u, kAdYellow);
  pen_.Label("TEST AD", static_cast<int>(64 * u), c + glm::vec2(0.f, 45.f) * u, {0.1f, 0.1f, 0.1f, 1.f});
  pen_.Label(AdFormatName(s.format), static_cast<int>(30 * u), c + glm::vec2(0.f, -20.f) * u, {0.1f, 0.1f, 0.1f, 1.f});
  pen_.Label(s.unitId, static_cast<int>(18 * u), c + glm::vec2(0.f, -70.f) * u, {0.2f, 0.2f, 0.2f, 1.f});
  if (s.secondsUntilButton > 0.0) {
    // Rounded up, so 4.2 shows 5 and the count never reads 0 while time remains.
    const int left = static_cast<int>(std::ceil(s.secondsUntilButton));
    const bool rewarded = s.format == AdFormat::Rewarded || s.format == AdFormat::RewardedInterstitial;
    pen_.Label((rewarded ? "Reward in " : "Close in ") + std::to_string(left) + " s", static_cast<int>(28 * u),
          {c.x, size.y - 50.f * u}, kWhite);
  }
  if (s.rewardEarned) pen_.Label("Reward earned", static_cast<int>(26 * u), {c.x, 80.f * u}, {0.6f, 1.f, 0.6f, 1.f});
  // Rewarded formats may be closed early (the reward is then lost); the button is always there.
  const glm::vec2 bMax{size.x - 20.f * u, size.y - 20.f * u};
  const glm::vec2 bMin = bMax - glm::vec2(150.f, 56.f) * u;
  const glm::vec4 fill = s.secondsUntilButton > 0.0 ? glm::vec4(0.35f, 0.35f, 0.38f, 1.f) : glm::vec4(0.8f, 0.2f, 0.2f, 1.f);
  pen_.Button("Close X", bMin, bMax, fill, [&ads] { ads.CloseNow(); });
}

void DesktopOverlay::DrawConsent(glm::ivec2 screen) {
  modal_ = true;
  pen_.ClearHits();
  const glm::vec2 size(screen);
  const float u = std::min(size.x, size.y) / 720.f;
  const glm::vec2 c = size * 0.5f;
  pen_.ui().Rect({0.f, 0.f}, size, {0.f, 0.f, 0.f, 0.6f});
  pen_.ui().Rect(c - glm::vec2(330.f, 150.f) * u, c + glm::vec2(330.f, 150.f) * u, {0.95f, 0.95f, 0.97f, 1.f});
  pen_.Label("Can we use your data to show you", static_cast<int>(26 * u), c + glm::vec2(0.f, 95.f) * u, {0.1f, 0.1f, 0.1f, 1.f});
  pen_.Label("more relevant adverts?", static_cast<int>(26 * u), c + glm::vec2(0.f, 55.f) * u, {0.1f, 0.1f, 0.1f, 1.f});
  // The reply is moved out and the member emptied before the call, so a second press does nothing
  // and a question asked from inside the reply is not wiped. Both buttons keep a copy of this
  // lambda.
  auto answer = [this](int a) {
    auto reply = std::move(consentReply_);
    consentReply_ = nullptr;
    if (reply) reply(a);
  };
  pen_.Button("Consent", c + glm::vec2(-300.f, -120.f) * u, c + glm::vec2(-20.f, -50.f) * u, {0.15f, 0.5f, 0.9f, 1.f},
         [answer] { answer(0); });
  pen_.Button("Do not consent", c + glm::vec2(20.f, -120.f) * u, c + glm::vec2(300.f, -50.f) * u,
         {0.45f, 0.45f, 0.5f, 1.f}, [answer] { answer(1); });
}

void DesktopOverlay::DrawHelp(glm::ivec2 screen) {
  const glm::vec2 size(screen);
  const float u = std::min(size.x, size.y) / 720.f;
  const float lineHeight = 27.f * u;
  // Three spare rows: for 10 lines the card is 13 rows high, the text runs from 12 down to 3 rows
  // above the bottom edge, and the footer sits at 1.
  const float h = lineHeight * static_cast<float>(helpLines.size() + 3);
  const glm::vec2 min{30.f * u, size.y - 30.f * u - h}, max{560.f * u, size.y - 30.f * u};
  pen_.ui().Rect(min, max, {0.05f, 0.06f, 0.08f, 0.85f});
  pen_.ui().Frame(min, max, 2.f, {1.f, 1.f, 1.f, 0.6f});
  float y = max.y - lineHeight;
  // A line is "keys  what they do": two or more spaces part the columns.
  auto draw = [&](const std::string& text, float x) {
    pen_.LeftLabel(text, static_cast<int>(18 * u), {std::round(x), std::round(y)}, kWhite);
  };
  for (const std::string& line : helpLines) {
    // In "W  Throttle" the gap is at 1 and the action starts at 3. Without a gap the whole line
    // goes left; with nothing after the gap the right column stays empty.
    const std::size_t gap = line.find("  ");
    if (gap == std::string::npos) {
      draw(line, min.x + 20.f * u);
    } else {
      draw(line.substr(0, gap), min.x + 20.f * u);
      const std::size_t action = line.find_first_not_of(' ', gap);
      if (action != std::string::npos) draw(line.substr(action), min.x + 290.f * u);
    }
    y -= lineHeight;
  }
  const float bottom = min.y + lineHeight;
  if (onOpenControls)
    pen_.Button("Change keys", {min.x + 20.f * u, bottom - 15.f * u}, {min.x + 220.f * u, bottom + 15.f * u},
                {0.16f, 0.55f, 0.92f, 1.f}, [this] { onOpenControls(); });
  pen_.Label("F1 closes this card", static_cast<int>(16 * u), {max.x - 130.f * u, bottom}, {0.8f, 0.8f, 0.8f, 1.f});
}

// Buttons get the press first; one that misses them is still reported as taken while modal()
// holds, so the caller can keep it from the game.
bool DesktopOverlay::HandlePress(glm::vec2 p) { return pen_.Press(p) || modal(); }

}  // namespace engine
