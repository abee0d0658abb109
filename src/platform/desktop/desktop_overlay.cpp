/*
 * Draws test adverts, a consent question and a help card over the game, and routes presses to
 * their buttons. Each Draw stores the renderer and text cache, empties the hit list and rebuilds
 * it in painting order, so HandlePress tests the buttons of the last drawn frame. Banners come
 * first, then the full-screen advert, the consent dialog and the help card; the advert and the
 * dialog clear earlier hits and set the modal flag. The consent question lives in one stored
 * reply, which also decides whether the dialog is drawn.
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

// The stored callback holds this overlay by pointer, so the overlay must stay in place for as long
// as the module may ask. A question only stores its reply; the dialog appears at the next Draw,
// and button 0 becomes Given while another number becomes Denied.
void DesktopOverlay::Attach(ConsentSimulatedModule& consent) {
  consent.SetAskPlayer([this](std::function<void(ConsentAnswer)> reply) {
    consentReply_ = [reply = std::move(reply)](int answer) {
      reply(answer == 0 ? ConsentAnswer::Given : ConsentAnswer::Denied);
    };
  });
}

// Centres a cached text picture on a point. It relies on the pointers Draw has set, and draws
// nothing when the cache is not ready or has no entry.
void DesktopOverlay::Label(const std::string& s, int px, glm::vec2 center, glm::vec4 color) {
  if (!text_->ready()) return;
  const GlTextCache::Entry* e = text_->Get(s, px);
  if (!e) return;
  const glm::vec2 half = glm::vec2(e->size) * 0.5f;
  // Rounding the corner to whole pixels keeps the text picture aligned with the screen's pixels; a
  // half-pixel offset would blur it.
  const glm::vec2 min = glm::round(center - half);
  ui_->Textured(e->texture, min, min + glm::vec2(e->size), color);
}

// The label takes 45% of the height, so a button 56 pixels tall gets 25-pixel text. The hit
// rectangle is the drawn one, kept until the next Draw or a later modal layer clears it.
void DesktopOverlay::Button(const std::string& s, glm::vec2 min, glm::vec2 max, glm::vec4 fill,
                            std::function<void()> action) {
  ui_->Rect(min, max, fill);
  ui_->Frame(min, max, 2.f, kWhite);
  Label(s, static_cast<int>((max.y - min.y) * 0.45f), (min + max) * 0.5f, kWhite);
  hits_.push_back({min, max, std::move(action)});
}

void DesktopOverlay::Draw(GlUiRenderer& ui, GlTextCache& text, AdSimulatedNetwork* ads, glm::ivec2 screen,
                          float pointScale) {
  ui_ = &ui;
  text_ = &text;
  hits_.clear();
  modal_ = false;
  if (ads) {
    DrawBanners(*ads, screen, pointScale);
    DrawFullScreenAd(*ads, screen);
  }
  if (consentReply_) DrawConsent(screen);
  if (helpVisible) DrawHelp(screen);
}

// Banners add no hit, so a press on one goes on to the game unless something modal is showing.
void DesktopOverlay::DrawBanners(AdSimulatedNetwork& ads, glm::ivec2 screen, float pointScale) {
  for (const AdBannerState& b : ads.State().banners) {
    if (!b.loaded || !b.visible) continue;
    // Banner points run from the top-left corner, y down.
    const float w = static_cast<float>(b.size.width) * pointScale, h = static_cast<float>(b.size.height) * pointScale;
    const float x = static_cast<float>(b.x) * pointScale;
    // Flips y to the bottom-left origin: on a screen 720 high at scale 1, a banner at y 10 and 50
    // tall spans 660 to 710.
    const float top = static_cast<float>(screen.y) - static_cast<float>(b.y) * pointScale;
    const glm::vec2 min{x, top - h}, max{x + w, top};
    ui_->Rect(min, max, kAdYellow);
    ui_->Frame(min, max, 2.f, {0.2f, 0.2f, 0.2f, 1.f});
    const std::string text = "TEST AD  banner " + std::to_string(b.size.width) + "x" + std::to_string(b.size.height);
    // As tall as the strip allows, and narrow enough to fit its width.
    const float fitsWidth = 0.9f * w / (kGlyphWidthPerPixel * static_cast<float>(text.size()));
    // For a 320x50 banner at scale 1 the text has 22 characters, so the width allows 21 and the
    // height 19; 19 is used.
    const int px = std::clamp(static_cast<int>(std::min(h * 0.38f, fitsWidth)), 8, 40);
    Label(text, px, (min + max) * 0.5f, {0.1f, 0.1f, 0.1f, 1.f});
  }
}

void DesktopOverlay::DrawFullScreenAd(AdSimulatedNetwork& ads, glm::ivec2 screen) {
  const AdSimulatedState state = ads.State();
  if (!state.screen) return;
  modal_ = true;
  const AdScreenState& s = *state.screen;
  const glm::vec2 size(screen);
  hits_.clear();  // nothing under a full-screen advert takes a click
  ui_->Rect({0.f, 0.f}, size, kDark);
  // On a 1920x1080 screen u is 1.5, so the 600 by 240 unit panel becomes 900 by 360 pixels.
  const float u = std::min(size.x, size.y) / 720.f;  // a unit that follows the window
  const glm::vec2 c = size * 0.5f;
  ui_->Rect(c - glm::vec2(300.f, 120.f) * u, c + glm::vec2(300.f, 120.f) * u, kAdYellow);
  Label("TEST AD", static_cast<int>(64 * u), c + glm::vec2(0.f, 45.f) * u, {0.1f, 0.1f, 0.1f, 1.f});
  Label(AdFormatName(s.format), static_cast<int>(30 * u), c + glm::vec2(0.f, -20.f) * u, {0.1f, 0.1f, 0.1f, 1.f});
  Label(s.unitId, static_cast<int>(18 * u), c + glm::vec2(0.f, -70.f) * u, {0.2f, 0.2f, 0.2f, 1.f});
  if (s.secondsUntilButton > 0.0) {
    // Rounding up shows 2.1 seconds as 3, and keeps the count from reading 0 while time remains.
    const int left = static_cast<int>(std::ceil(s.secondsUntilButton));
    const bool rewarded = s.format == AdFormat::Rewarded || s.format == AdFormat::RewardedInterstitial;
    Label((rewarded ? "Reward in " : "Close in ") + std::to_string(left) + " s", static_cast<int>(28 * u),
          {c.x, size.y - 50.f * u}, kWhite);
  }
  if (s.rewardEarned) Label("Reward earned", static_cast<int>(26 * u), {c.x, 80.f * u}, {0.6f, 1.f, 0.6f, 1.f});
  // Rewarded formats may be closed early (the reward is then lost); the button is always there.
  const glm::vec2 bMax{size.x - 20.f * u, size.y - 20.f * u};
  const glm::vec2 bMin = bMax - glm::vec2(150.f, 56.f) * u;
  const glm::vec4 fill = s.secondsUntilButton > 0.0 ? glm::vec4(0.35f, 0.35f, 0.38f, 1.f) : glm::vec4(0.8f, 0.2f, 0.2f, 1.f);
  // The action keeps a reference to the network until the hits are cleared, so the network must
  // outlive the last frame drawn with it.
  Button("Close X", bMin, bMax, fill, [&ads] { ads.CloseNow(); });
}

// Clearing the hits here turns off an advert's close button beneath, so the question has to be
// answered first.
void DesktopOverlay::DrawConsent(glm::ivec2 screen) {
  modal_ = true;
  hits_.clear();
  const glm::vec2 size(screen);
  const float u = std::min(size.x, size.y) / 720.f;
  const glm::vec2 c = size * 0.5f;
  ui_->Rect({0.f, 0.f}, size, {0.f, 0.f, 0.f, 0.6f});
  ui_->Rect(c - glm::vec2(330.f, 150.f) * u, c + glm::vec2(330.f, 150.f) * u, {0.95f, 0.95f, 0.97f, 1.f});
  Label("Can we use your data to show you", static_cast<int>(26 * u), c + glm::vec2(0.f, 95.f) * u, {0.1f, 0.1f, 0.1f, 1.f});
  Label("more relevant adverts?", static_cast<int>(26 * u), c + glm::vec2(0.f, 55.f) * u, {0.1f, 0.1f, 0.1f, 1.f});
  // The reply is moved out and the member cleared before the call, so a new question asked from
  // inside the reply is not wiped. A second press before the next Draw finds an empty reply and
  // does nothing.
  auto answer = [this](int a) {
    auto reply = std::move(consentReply_);
    consentReply_ = nullptr;
    if (reply) reply(a);
  };
  Button("Consent", c + glm::vec2(-300.f, -120.f) * u, c + glm::vec2(-20.f, -50.f) * u, {0.15f, 0.5f, 0.9f, 1.f},
         [answer] { answer(0); });
  Button("Do not consent", c + glm::vec2(20.f, -120.f) * u, c + glm::vec2(300.f, -50.f) * u,
         {0.45f, 0.45f, 0.5f, 1.f}, [answer] { answer(1); });
}

void DesktopOverlay::DrawHelp(glm::ivec2 screen) {
  const glm::vec2 size(screen);
  const float u = std::min(size.x, size.y) / 720.f;
  const float lineHeight = 30.f * u;
  // Two extra rows leave room for the top margin and the footer. With five lines and u at 1 the
  // card is 210 tall, its lines centred 30 to 150 below the top edge.
  const float h = lineHeight * static_cast<float>(helpLines.size() + 2);
  const glm::vec2 min{40.f * u, size.y - 40.f * u - h}, max{480.f * u, size.y - 40.f * u};
  ui_->Rect(min, max, {0.05f, 0.06f, 0.08f, 0.85f});
  ui_->Frame(min, max, 2.f, {1.f, 1.f, 1.f, 0.6f});
  float y = max.y - lineHeight;
  // A line is "keys  what they do": two or more spaces part the columns.
  auto draw = [&](const std::string& text, float x) {
    if (!text_->ready() || text.empty()) return;
    if (const GlTextCache::Entry* e = text_->Get(text, static_cast<int>(20 * u))) {
      const glm::vec2 p{std::round(x), std::round(y)};
      ui_->Textured(e->texture, p - glm::vec2(0.f, e->size.y * 0.5f), p + glm::vec2(e->size.x, e->size.y * 0.5f), kWhite);
    }
  };
  for (const std::string& line : helpLines) {
    // Single spaces stay inside the key column. Only the first run of two or more splits the line,
    // and a line with nothing after that run draws no second column.
    const std::size_t gap = line.find("  ");
    if (gap == std::string::npos) {
      draw(line, min.x + 20.f * u);
    } else {
      draw(line.substr(0, gap), min.x + 20.f * u);
      const std::size_t action = line.find_first_not_of(' ', gap);
      if (action != std::string::npos) draw(line.substr(action), min.x + 210.f * u);
    }
    y -= lineHeight;
  }
  Label("F1 closes this card", static_cast<int>(16 * u), {(min.x + max.x) * 0.5f, min.y + lineHeight * 0.6f},
        {0.8f, 0.8f, 0.8f, 1.f});
}

// Edges count as inside and the first matching hit wins. The action runs while the list is being
// walked, so it must not call Draw, which clears that list. A press that misses is still taken
// when the last frame was modal.
bool DesktopOverlay::HandlePress(glm::vec2 p) {
  for (const Hit& h : hits_) {
    if (p.x >= h.min.x && p.x <= h.max.x && p.y >= h.min.y && p.y <= h.max.y) {
      h.action();
      return true;
    }
  }
  return modal_;
}

}  // namespace engine
