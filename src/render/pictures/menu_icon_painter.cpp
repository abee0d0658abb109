/*
 * Draws the menu's pictures, from buttons and backdrops to flags, level tiles and prizes, out of
 * simple canvas shapes. Paint stores the box, its centre, half its shorter side, the tint, the
 * opacity and the angle, then picks a routine by the style's family; the routines and helpers read
 * that state, so Paint has to run first. Built-in palette colours pass through Shade to take on
 * the tint, while routines given the image's colour use it as it comes. Layers are painted back to
 * front with y growing upwards, and scattered details come from index formulas rather than random
 * numbers, so a picture repeats exactly.
 */
#include "render/pictures/menu_icon_painter.h"

#include "platform/ui/sprite_canvas.h"
#include "platform/ui/sprite_painters.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace game {

namespace {

using Family = MenuIconStyle::Family;

constexpr float kPi = glm::pi<float>();

glm::vec4 Rgb(float r, float g, float b, float a = 1.f) { return {r, g, b, a}; }
// The amount runs from 0, no change, to 1, white. In Darker below it is the share taken away, so
// 0.4 leaves 60 percent of the brightness. Both keep the alpha, and Faded changes nothing else.
glm::vec4 Lighter(glm::vec4 c, float amount) { return {glm::mix(glm::vec3(c), glm::vec3(1.f), amount), c.a}; }
glm::vec4 Darker(glm::vec4 c, float amount) { return {glm::vec3(c) * (1.f - amount), c.a}; }
glm::vec4 Faded(glm::vec4 c, float alpha) { return {glm::vec3(c), c.a * alpha}; }

// These palette colours carry no tint or opacity from the image, so they go through Shade, or at
// least take alpha_, before they are drawn.
const glm::vec4 kGold = Rgb(1.f, 0.78f, 0.16f);
const glm::vec4 kDarkGold = Rgb(0.8f, 0.52f, 0.05f);
const glm::vec4 kWhite = Rgb(1.f, 1.f, 1.f);
const glm::vec4 kInk = Rgb(0.1f, 0.1f, 0.14f);

// Avatars: one row per look, picked by the avatar's number.
const glm::vec4 kSkins[] = {Rgb(0.98f, 0.82f, 0.68f), Rgb(0.78f, 0.56f, 0.4f), Rgb(0.93f, 0.74f, 0.58f),
                            Rgb(0.5f, 0.33f, 0.22f),  Rgb(0.99f, 0.86f, 0.74f), Rgb(0.66f, 0.46f, 0.3f)};
const glm::vec4 kHair[] = {Rgb(0.35f, 0.2f, 0.1f), Rgb(0.08f, 0.07f, 0.07f), Rgb(0.95f, 0.78f, 0.35f),
                           Rgb(0.12f, 0.1f, 0.1f), Rgb(0.75f, 0.32f, 0.12f), Rgb(0.6f, 0.6f, 0.62f)};
// PaintAvatar takes its indices modulo 6, so the skin, hair, shirt and background tables must each
// keep at least six entries.
const glm::vec4 kShirts[] = {Rgb(0.15f, 0.45f, 0.85f), Rgb(0.9f, 0.35f, 0.2f), Rgb(0.2f, 0.65f, 0.4f),
                             Rgb(0.6f, 0.3f, 0.75f),   Rgb(0.95f, 0.65f, 0.1f), Rgb(0.2f, 0.6f, 0.7f)};
const glm::vec4 kAvatarBacks[] = {Rgb(0.55f, 0.8f, 0.95f), Rgb(0.98f, 0.8f, 0.55f), Rgb(0.7f, 0.9f, 0.65f),
                                  Rgb(0.85f, 0.72f, 0.95f), Rgb(0.98f, 0.68f, 0.7f), Rgb(0.6f, 0.88f, 0.85f)};

// One colour for each of the wheel's eight segments, indexed directly by PaintWheel. The first
// belongs to the segment just clockwise of the top, and the rest follow clockwise.
const glm::vec4 kWheelColors[] = {Rgb(0.93f, 0.24f, 0.22f), Rgb(1.f, 0.8f, 0.15f), Rgb(0.2f, 0.55f, 0.95f),
                                  Rgb(0.25f, 0.75f, 0.35f), Rgb(1.f, 0.55f, 0.12f), Rgb(0.6f, 0.32f, 0.85f),
                                  Rgb(0.15f, 0.75f, 0.8f),  Rgb(0.95f, 0.4f, 0.65f)};

}  // namespace

// Sets the shared state before choosing a routine. Families handed color take the image's own
// colour, and those handed only a variant use fixed palettes that Shade tints.
void MenuIconPainter::Paint(const MenuIconStyle& style, const engine::SpriteArea& area) {
  const glm::vec2 min = area.min, max = area.max;
  const glm::vec4 color = area.color, tint = area.tint;
  min_ = min;
  max_ = max;
  centre_ = (min + max) * 0.5f;
  // Half the shorter side is the unit for At and Units, so symbols keep their proportions in an
  // oblong box and stay centred.
  half_ = std::min(max.x - min.x, max.y - min.y) * 0.5f;
  tint_ = tint;
  // For a level tile the next step divides the tint's opacity back out: 0.4 under a tint of 0.5
  // gives 0.8, capped at 1. A tint near zero is left alone, which avoids a division by almost
  // nothing and lets the tile fade out fully.
  alpha_ = color.a;
  // A level tile shows its locked state itself, so a disabled tint darkens it without making it see-through.
  if (style.family == Family::Level && tint.a > 0.01f) alpha_ = std::min(1.f, color.a / tint.a);
  // Only the prize wheel and its pin turn. For the other families the angle is 0, so Turned gives
  // the same points as At.
  angle_ = style.family == Family::SpinWheel || style.family == Family::SpinPin ? area.angle : 0.f;
  const int v = style.variant;
  switch (style.family) {
    case Family::None: break;
    case Family::Button: PaintButton(color); break;
    case Family::Panel: PaintPanel(color); break;
    // A radius of half the height gives the bar fully round ends.
    case Family::Track: RoundRect(min_, max_, (max_.y - min_.y) * 0.5f, color); break;
    case Family::Backdrop: PaintBackdrop(v); break;
    case Family::Highlight: PaintHighlight(color); break;
    case Family::Glow: PaintGlow(color); break;
    case Family::Avatar: PaintAvatar(v); break;
    case Family::Flag: PaintFlag(v); break;
    case Family::Level: PaintLevel(v); break;
    case Family::Weather: PaintWeather(v); break;
    case Family::Coin: PaintCoin(centre_, half_); break;
    case Family::Lock: PaintLock(centre_, half_); break;
    // Variant 0 is an unearned grey star, and any other value is a gold one.
    case Family::Star: Star(centre_, half_, v ? Shade(kGold) : Shade(Rgb(0.3f, 0.32f, 0.38f))); break;
    case Family::SpinWheel: PaintWheel(v == 1); break;
    case Family::SpinPin: PaintPin(); break;
    case Family::Prize: PaintPrize(v); break;
    case Family::Bus: PaintBus(color); break;
    case Family::Steering: PaintSteering(v, color); break;
  }
}

// ---- geometry -------------------------------------------------------------

glm::vec2 MenuIconPainter::At(float x, float y) const { return centre_ + glm::vec2(x, y) * half_; }

// At with a turn about the centre, anticlockwise for a positive angle: at a quarter turn (1, 0)
// lands on (0, 1). It adds angle_ itself, so callers pass positions as they are at rest.
glm::vec2 MenuIconPainter::Turned(float x, float y) const {
  const float c = std::cos(angle_), s = std::sin(angle_);
  return centre_ + glm::vec2(x * c - y * s, x * s + y * c) * half_;
}

// Apply it once per colour, since a second pass would multiply the tint and opacity in again. The
// opacity comes from alpha_ and not from the tint, which is how the level tiles' exception takes
// effect.
glm::vec4 MenuIconPainter::Shade(glm::vec4 palette) const {
  return {glm::vec3(palette) * glm::vec3(tint_), palette.a * alpha_};
}

// Fills the shape from parts that meet without overlapping: a middle column, two side strips and
// four quarter discs.
void MenuIconPainter::RoundRect(glm::vec2 min, glm::vec2 max, float radius, glm::vec4 color) {
  // Limits the radius to half the shorter side and to no less than 0: a 100 by 20 box asked for 30
  // gets 10. Callers can therefore pass a radius that is too large or has gone negative.
  radius = std::max(0.f, std::min({radius, (max.x - min.x) * 0.5f, (max.y - min.y) * 0.5f}));
  if (radius < 1.f) {
    canvas_.Rect(min, max, color);
    return;
  }
  canvas_.Rect({min.x + radius, min.y}, {max.x - radius, max.y}, color);
  canvas_.Rect({min.x, min.y + radius}, {min.x + radius, max.y - radius}, color);
  canvas_.Rect({max.x - radius, min.y + radius}, {max.x, max.y - radius}, color);
  // Quarter discs in the corners, so translucent colours do not double up.
  const glm::vec2 corners[] = {{max.x - radius, max.y - radius}, {min.x + radius, max.y - radius},
                               {min.x + radius, min.y + radius}, {max.x - radius, min.y + radius}};
  // Corner k covers the quarter turn that starts at k times 90 degrees, so the list must run
  // anticlockwise from the top right.
  for (int k = 0; k < 4; ++k) Arc(corners[k], radius, 0.f, kPi * 0.5f * k, kPi * 0.5f * (k + 1), color);
}

// The upper half spans the angles 0 to pi, the lower one pi to twice pi. The flat side passes
// through the given centre.
void MenuIconPainter::HalfDisc(glm::vec2 centre, float radius, glm::vec4 color, bool top) {
  Arc(centre, radius, 0.f, top ? 0.f : kPi, top ? kPi : 2.f * kPi, color);
}

// Draws a pie slice when inner is 0 or less, otherwise a piece of a ring. Angles are in radians,
// anticlockwise from the right, and turned adds the picture's own rotation.
void MenuIconPainter::Arc(glm::vec2 centre, float radius, float inner, float from, float to, glm::vec4 color,
                          bool turned) {
  // Steps of at most 11.25 degrees keep the curve smooth, so a half disc takes 16. Short arcs
  // still get three.
  const int steps = std::max(3, static_cast<int>(std::ceil(std::fabs(to - from) / (kPi / 16.f))));
  const float offset = turned ? angle_ : 0.f;
  for (int i = 0; i < steps; ++i) {
    // One piece's end angle and the next one's start come from the same formula, so neighbours
    // share an edge exactly and no crack opens between them.
    const float a0 = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps) + offset;
    const float a1 = from + (to - from) * static_cast<float>(i + 1) / static_cast<float>(steps) + offset;
    const glm::vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
    if (inner <= 0.f) {
      canvas_.Triangle(centre, centre + d0 * radius, centre + d1 * radius, color);
    } else {
      canvas_.Triangle(centre + d0 * inner, centre + d0 * radius, centre + d1 * radius, color);
      canvas_.Triangle(centre + d0 * inner, centre + d1 * radius, centre + d1 * inner, color);
    }
  }
}

// A straight bar of two triangles with square ends. The width is measured across the line, half on
// each side.
void MenuIconPainter::Line(glm::vec2 a, glm::vec2 b, float width, glm::vec4 color) {
  const glm::vec2 d = b - a;
  const float length = glm::length(d);
  // Protects the division by length when both ends coincide.
  if (length < 0.01f) return;
  const glm::vec2 n = glm::vec2(-d.y, d.x) / length * (width * 0.5f);
  canvas_.Triangle(a - n, b - n, b + n, color);
  canvas_.Triangle(a - n, b + n, a + n, color);
}

// Five kites around the centre, the first pointing straight up and the others 72 degrees apart.
// The inner corners lie 36 degrees to each side of a tip at 0.45 of the radius, so neighbouring
// kites share them. With radius 10 the top tip is 10 above the centre and the inner corners are
// 4.5 from it.
void MenuIconPainter::Star(glm::vec2 centre, float radius, glm::vec4 color) {
  const float inner = radius * 0.45f;
  for (int i = 0; i < 5; ++i) {
    const float a = kPi * 0.5f + 2.f * kPi * static_cast<float>(i) / 5.f;
    const float left = a - kPi / 5.f, right = a + kPi / 5.f;
    const glm::vec2 tip = centre + glm::vec2(std::cos(a), std::sin(a)) * radius;
    const glm::vec2 l = centre + glm::vec2(std::cos(left), std::sin(left)) * inner;
    const glm::vec2 r = centre + glm::vec2(std::cos(right), std::sin(right)) * inner;
    canvas_.Triangle(centre, l, tip, color);
    canvas_.Triangle(centre, tip, r, color);
  }
}

// Approximates a smooth blend with 64 flat bands, starting at the bottom.
void MenuIconPainter::Gradient(glm::vec2 min, glm::vec2 max, glm::vec4 top, glm::vec4 bottom) {
  constexpr int kBands = 64;
  const float h = (max.y - min.y) / kBands;
  for (int i = 0; i < kBands; ++i) {
    // The colour is taken at the band's middle, so the lowest band is already 0.5 / 64 of the way
    // to the top colour. The extra 0.5 of height in the rectangle covers hairline gaps between
    // bands.
    const float t = (static_cast<float>(i) + 0.5f) / kBands;
    canvas_.Rect({min.x, min.y + h * static_cast<float>(i)}, {max.x, min.y + h * static_cast<float>(i + 1) + 0.5f},
             glm::mix(bottom, top, t));
  }
}

// Rounds the height to a whole number and keeps it at 6 or more, so 2.4 becomes 6.
void MenuIconPainter::Caption(const std::string& text, glm::vec2 centre, float height, glm::vec4 color) {
  canvas_.Caption(text, centre, std::max(6, static_cast<int>(std::lround(height))), color);
}

// ---- buttons, panels, backdrops ---------------------------------------------

void MenuIconPainter::PaintButton(glm::vec4 color) {
  const float h = max_.y - min_.y;
  // Corners grow with the height up to a limit of 30: a button 100 high gets 28, and one 200 high
  // gets 30 instead of 56.
  const float radius = std::min(h * 0.28f, 30.f);
  // The face starts this far above the bottom, so the darker shape behind it shows as a raised
  // edge there. A button 100 high has an edge of 8, and very low ones keep at least 2.
  const float lip = std::max(2.f, h * 0.08f);
  RoundRect(min_, max_, radius, Darker(color, 0.4f));                 // the edge underneath
  RoundRect({min_.x, min_.y + lip}, max_, radius, color);             // the face
  RoundRect({min_.x + lip, min_.y + h * 0.5f}, {max_.x - lip, max_.y - lip}, radius * 0.8f,
            Faded(kWhite, 0.16f * color.a));                          // the shine on its upper half
}

// The border is a lighter shape that shows around a smaller face on top of it.
void MenuIconPainter::PaintPanel(glm::vec4 color) {
  const float radius = std::min(32.f, half_ * 0.15f);
  const float border = std::max(2.f, half_ * 0.012f);
  RoundRect(min_, max_, radius, Lighter(color, 0.25f));
  // Taking the border off the radius keeps the inner and outer corners parallel. With half_ 200
  // the radius is 30, the border 2.4 and the inner radius 27.6.
  RoundRect(min_ + border, max_ - border, radius - border, color);
}

// Paints from the sky forwards: sun and cloud, hills, trees, fence, then grass and track. Each
// layer covers part of the ones before it, so the order matters.
void MenuIconPainter::PaintCountryside() {
  const float w = max_.x - min_.x, h = max_.y - min_.y;
  // The bottom fifth belongs to the grass and the track. The sky and the scenery stand on this
  // line.
  const float ground = min_.y + h * 0.2f;
  Gradient({min_.x, ground}, max_, Shade(Rgb(0.28f, 0.56f, 0.92f)), Shade(Rgb(0.95f, 0.86f, 0.62f)));
  canvas_.Circle({min_.x + w * 0.78f, min_.y + h * 0.74f}, h * 0.08f, Shade(Rgb(1.f, 0.9f, 0.55f)));
  PaintCloud({min_.x + w * 0.22f, min_.y + h * 0.82f}, h * 0.06f, Shade(Rgb(1.f, 1.f, 1.f, 0.85f)));
  // Three rows of rolling hills, far and pale to near and deep green.
  struct Hills {
    // Base and swell are shares of the box's height, waves counts half waves across its width, and
    // phase shifts them in radians so that the rows do not line up.
    float base, swell, waves, phase;
    glm::vec4 colour;
  };
  const Hills rows[] = {{0.34f, 0.06f, 2.2f, 0.4f, Rgb(0.55f, 0.68f, 0.5f)},
                        {0.27f, 0.07f, 3.1f, 1.9f, Rgb(0.4f, 0.6f, 0.3f)},
                        {0.21f, 0.05f, 4.3f, 3.3f, Rgb(0.3f, 0.5f, 0.22f)}};
  constexpr int kColumns = 160;
  for (const Hills& row : rows)
    for (int i = 0; i < kColumns; ++i) {
      const float t = static_cast<float>(i) / kColumns;
      // A second wave, 2.7 times as quick and 0.4 times as high, breaks up the regular swell. A
      // crest can reach at most base plus 1.4 swells, about 0.42 of the height for the far row.
      const float top = row.base + row.swell * std::sin(t * row.waves * kPi + row.phase) +
                        row.swell * 0.4f * std::sin(t * row.waves * 2.7f * kPi);
      // The columns start just below the ground line, where the grass later covers them, and are
      // 0.5 wider than their share so no gaps show between them.
      canvas_.Rect({min_.x + w * t, ground - 1.f}, {min_.x + w * (t + 1.f / kColumns) + 0.5f, min_.y + h * top},
                   Shade(row.colour));
    }
  // Trees on the near hills, and a fence along the track.
  for (int i = 0; i < 9; ++i) {
    // Spacing of 0.11 with a sine offset of up to 0.03 looks uneven yet keeps all nine trunks
    // between 0.03 and 0.97 of the width.
    const float x = min_.x + w * (0.06f + 0.11f * static_cast<float>(i) + 0.03f * std::sin(static_cast<float>(i) * 2.1f));
    // The remainder of i times 0.61 jumps about between 0 and 1, giving tree sizes from 0.035 to
    // 0.05 of the height that stay the same on each draw.
    const float size = h * (0.035f + 0.015f * std::fmod(static_cast<float>(i) * 0.61f, 1.f));
    const float foot = ground + h * 0.01f;
    canvas_.Rect({x - size * 0.12f, foot}, {x + size * 0.12f, foot + size * 1.1f}, Shade(Rgb(0.35f, 0.24f, 0.14f)));
    canvas_.Circle({x, foot + size * 1.5f}, size, Shade(Rgb(0.18f, 0.4f, 0.16f)));
    canvas_.Circle({x - size * 0.35f, foot + size * 1.8f}, size * 0.6f, Shade(Rgb(0.24f, 0.48f, 0.2f)));
  }
  const glm::vec4 wood = Shade(Rgb(0.5f, 0.36f, 0.2f));
  // Posts stand every 0.045 of the width and one rail joins them. With a box of no width the loop
  // does not start, so the zero step cannot hang it.
  for (float x = min_.x + w * 0.01f; x < max_.x; x += w * 0.045f)
    canvas_.Rect({x, ground - h * 0.005f}, {x + w * 0.006f, ground + h * 0.04f}, wood);
  canvas_.Rect({min_.x, ground + h * 0.025f}, {max_.x, ground + h * 0.031f}, wood);
  // The dirt track with its two ruts, on a strip of grass.
  canvas_.Rect(min_, {max_.x, ground}, Shade(Rgb(0.32f, 0.52f, 0.22f)));
  const float track0 = min_.y + h * 0.03f, track1 = ground - h * 0.025f;
  canvas_.Rect({min_.x, track0}, {max_.x, track1}, Shade(Rgb(0.55f, 0.42f, 0.28f)));
  // The ruts lie at 30 and 70 percent of the track's depth, mirrored about its middle.
  for (const float rut : {0.3f, 0.7f}) {
    const float y = track0 + (track1 - track0) * rut;
    canvas_.Rect({min_.x, y - h * 0.008f}, {max_.x, y + h * 0.008f}, Shade(Rgb(0.42f, 0.3f, 0.19f)));
  }
  for (int i = 0; i < 40; ++i) {
    // Two different multipliers spread the pebbles over the track without a visible grid and
    // without stored positions.
    const float x = std::fmod(static_cast<float>(i) * 0.283f, 1.f), y = std::fmod(static_cast<float>(i) * 0.57f, 1.f);
    canvas_.Circle({min_.x + w * x, track0 + (track1 - track0) * y}, h * 0.004f, Shade(Rgb(0.66f, 0.56f, 0.42f)));
  }
}

// Paints one of three city scenes that share the same layout and differ in palette, or hands over
// to the countryside.
void MenuIconPainter::PaintBackdrop(int kind) {
  if (kind == MenuIconStyle::Countryside) {
    PaintCountryside();
    return;
  }
  struct Sky {
    glm::vec4 top, horizon, far, near, window;
  };
  // The rows are indexed by the backdrop kind, so their order must match the kinds' values. The
  // last colour in each is for windows and carries its own opacity.
  const Sky skies[] = {
      {Rgb(0.2f, 0.5f, 0.9f), Rgb(0.65f, 0.85f, 1.f), Rgb(0.45f, 0.6f, 0.78f), Rgb(0.25f, 0.35f, 0.5f),
       Rgb(0.8f, 0.9f, 1.f, 0.5f)},
      {Rgb(0.3f, 0.18f, 0.5f), Rgb(1.f, 0.6f, 0.35f), Rgb(0.45f, 0.28f, 0.45f), Rgb(0.22f, 0.14f, 0.28f),
       Rgb(1.f, 0.85f, 0.45f, 0.9f)},
      {Rgb(0.03f, 0.05f, 0.14f), Rgb(0.12f, 0.2f, 0.4f), Rgb(0.1f, 0.14f, 0.25f), Rgb(0.05f, 0.07f, 0.13f),
       Rgb(1.f, 0.85f, 0.4f, 0.9f)},
  };
  // A kind outside the table takes the nearest end row instead of reading past it.
  const Sky& sky = skies[std::clamp(kind, 0, 2)];
  const float w = max_.x - min_.x, h = max_.y - min_.y;
  const float ground = min_.y + h * 0.2f;
  Gradient({min_.x, ground}, max_, Shade(sky.top), Shade(sky.horizon));
  // Only the day scene gets a sun and clouds; the others get stars.
  if (kind == MenuIconStyle::Day) {
    canvas_.Circle({min_.x + w * 0.82f, min_.y + h * 0.8f}, h * 0.07f, Shade(Rgb(1.f, 0.95f, 0.6f)));
    PaintCloud({min_.x + w * 0.2f, min_.y + h * 0.78f}, h * 0.06f, Shade(Rgb(1.f, 1.f, 1.f, 0.85f)));
    PaintCloud({min_.x + w * 0.58f, min_.y + h * 0.86f}, h * 0.045f, Shade(Rgb(1.f, 1.f, 1.f, 0.7f)));
  } else {
    for (int i = 0; i < 28; ++i) {
      // Two remainders scatter the stars, and the y range of 0.55 to 0.98 keeps them in the upper
      // part of the sky.
      const float x = std::fmod(static_cast<float>(i) * 0.377f, 1.f), y = std::fmod(static_cast<float>(i) * 0.61f, 1.f);
      // A radius of at least 1 keeps stars from vanishing in a small picture.
      canvas_.Circle({min_.x + w * x, min_.y + h * (0.55f + 0.43f * y)}, std::max(1.f, h * 0.0025f),
                 Shade(Rgb(1.f, 1.f, 1.f, kind == MenuIconStyle::Dark ? 0.8f : 0.35f)));
    }
  }
  // Two rows of buildings: a pale far one and a dark near one with lit windows.
  for (int row = 0; row < 2; ++row) {
    // The far row is drawn first so that the near one stands in front of it.
    const glm::vec4 colour = Shade(row == 0 ? sky.far : sky.near);
    const float unit = w / (row == 0 ? 26.f : 18.f);
    // Starting left of the box makes the row look as if it continues past the edge. The rectangle
    // below is cut to the box on both sides.
    float x = min_.x - unit * (row == 0 ? 0.3f : 0.7f);
    for (int i = 0; x < max_.x; ++i) {
      // Widths vary from 0.7 to 1.2 units. Mixing the row into the remainder keeps the two rows
      // from repeating the same pattern.
      const float bw = unit * (0.7f + 0.5f * std::fmod(static_cast<float>(i * 7 + row * 3) * 0.37f, 1.f));
      // Near buildings are 0.1 to 0.24 of the height and far ones 0.16 to 0.384, so the far
      // skyline shows above the near one.
      const float bh = h * (row == 0 ? 0.16f : 0.1f) * (1.f + 1.4f * std::fmod(static_cast<float>(i * 5 + row) * 0.53f, 1.f));
      canvas_.Rect({std::max(x, min_.x), ground}, {std::min(x + bw, max_.x), ground + bh}, colour);
      // Only the near row has windows. A window must fit wholly inside the box, and whether it is
      // lit follows from its position and the building's index, so the lights do not flicker
      // between draws.
      if (row == 1)
        for (float wy = ground + bh - unit * 0.35f; wy > ground + unit * 0.3f; wy -= unit * 0.32f)
          for (float wx = x + unit * 0.15f; wx < x + bw - unit * 0.2f; wx += unit * 0.25f)
            if (wx >= min_.x && wx + unit * 0.1f <= max_.x && std::fmod((wx + wy) * 0.013f + static_cast<float>(i), 1.f) < 0.55f)
              canvas_.Rect({wx, wy}, {wx + unit * 0.1f, wy + unit * 0.14f}, Shade(sky.window));
      // Moves on by the full width, even for a building cut at the edge, plus a small gap.
      x += bw + unit * 0.12f;
    }
  }
  // The road with its dashed middle line, on a strip of verge.
  canvas_.Rect(min_, {max_.x, ground}, Shade(kind == MenuIconStyle::Day ? Rgb(0.3f, 0.6f, 0.3f) : Rgb(0.1f, 0.2f, 0.14f)));
  const float road0 = min_.y + h * 0.03f, road1 = ground - h * 0.025f;
  canvas_.Rect({min_.x, road0}, {max_.x, road1}, Shade(Rgb(0.22f, 0.23f, 0.26f)));
  const float mid = (road0 + road1) * 0.5f;
  // A dash covers 0.04 of the width and repeats every 0.08, so dashes and gaps are equal.
  for (float x = min_.x + w * 0.01f; x < max_.x; x += w * 0.08f)
    canvas_.Rect({x, mid - h * 0.006f}, {x + w * 0.04f, mid + h * 0.006f}, Shade(Rgb(1.f, 0.9f, 0.4f)));
}

// Marks a choice with a strong frame and a fainter one around it. Both boxes are larger than the
// picture's own, so the outline reaches outside it.
void MenuIconPainter::PaintHighlight(glm::vec4 color) {
  const float width = std::max(3.f, half_ * 0.07f);
  canvas_.Frame(min_ - width * 0.5f, max_ + width * 0.5f, width, Faded(color, 1.f));
  canvas_.Frame(min_ - width * 1.2f, max_ + width * 1.2f, width * 0.7f, Faded(color, 0.35f));
}

// Nests four frames, each one step further in, with opacity rising from 0.15 to 0.75, so the glow
// is strongest on the inside.
void MenuIconPainter::PaintGlow(glm::vec4 color) {
  const float step = std::max(2.f, half_ * 0.05f);
  for (int i = 0; i < 4; ++i)
    canvas_.Frame(min_ + step * static_cast<float>(i), max_ - step * static_cast<float>(i), step,
              Faded(Lighter(color, 0.2f), 0.15f + 0.2f * static_cast<float>(i)));
}

// ---- avatars and flags -----------------------------------------------------

void MenuIconPainter::PaintAvatar(int index) {
  // Avatars count from 1. Zero and negative numbers fall back to the first look.
  const std::size_t n = static_cast<std::size_t>(std::max(0, index - 1));
  // The hair index runs 1, 0, 5, 4, 3, 2 as the skin index runs 0 to 5, so the two never use the
  // same row number.
  const glm::vec4 skin = Shade(kSkins[n % 6]), hair = Shade(kHair[(n * 5 + 1) % 6]);
  const glm::vec4 shirt = Shade(kShirts[n % 6]), back = Shade(kAvatarBacks[n % 6]);
  // The style repeats every 3 avatars, the colours every 6 and the glasses every 4, so complete
  // looks start repeating after 12.
  const int style = static_cast<int>(n % 3);  // 0 driver's cap, 1 long hair, 2 short hair
  RoundRect(At(-1.f, -1.f), At(1.f, 1.f), Units(0.18f), back);
  canvas_.Circle(At(0.f, 0.1f), Units(0.78f), Faded(Lighter(back, 0.35f), 1.f));

  if (style == 1) canvas_.Rect(At(-0.5f, -0.45f), At(0.5f, 0.25f), hair);  // hair down the back
  // The shoulders are a half disc standing on the tile's bottom edge. The collar, neck, ears, hair
  // and face then go on in that order, each covering the joins beneath.
  HalfDisc(At(0.f, -1.f), Units(0.82f), shirt);
  canvas_.Triangle(At(-0.18f, -0.18f), At(0.18f, -0.18f), At(0.f, -0.5f), Lighter(shirt, 0.7f));  // collar
  canvas_.Rect(At(-0.14f, -0.5f), At(0.14f, -0.12f), Darker(skin, 0.08f));                         // neck
  canvas_.Circle(At(-0.44f, 0.12f), Units(0.1f), Darker(skin, 0.05f));                              // ears
  canvas_.Circle(At(0.44f, 0.12f), Units(0.1f), Darker(skin, 0.05f));
  // Slightly larger and higher than the face drawn next, so the hair remains visible as a rim
  // around the head. The cap takes its place in style 0.
  if (style != 0) canvas_.Circle(At(0.f, 0.2f), Units(0.48f), hair);
  canvas_.Circle(At(0.f, 0.1f), Units(0.44f), skin);
  if (style == 0) {
    HalfDisc(At(0.f, 0.3f), Units(0.46f), Shade(Rgb(0.12f, 0.2f, 0.4f)));
    RoundRect(At(-0.52f, 0.24f), At(0.52f, 0.34f), Units(0.04f), Shade(Rgb(0.06f, 0.1f, 0.22f)));
    canvas_.Circle(At(0.f, 0.52f), Units(0.07f), Shade(kGold));
  } else {
    HalfDisc(At(0.f, 0.26f), Units(0.43f), hair);  // the fringe
  }
  for (float side : {-1.f, 1.f}) {
    canvas_.Circle(At(side * 0.16f, 0.1f), Units(0.075f), Shade(kWhite));
    canvas_.Circle(At(side * 0.16f, 0.09f), Units(0.04f), Shade(kInk));
    canvas_.Circle(At(side * 0.27f, -0.06f), Units(0.06f), Shade(Rgb(1.f, 0.5f, 0.5f, 0.35f)));
    if (n % 4 == 3) canvas_.Circle(At(side * 0.16f, 0.1f), Units(0.12f), Shade(kInk), Units(0.095f));  // glasses
  }
  // Angles beyond pi lie below the centre, so this piece of ring curves downwards as a smile.
  Arc(At(0.f, -0.02f), Units(0.17f), Units(0.12f), kPi * 1.15f, kPi * 1.85f, Shade(Rgb(0.6f, 0.2f, 0.2f)));
}

void MenuIconPainter::PaintFlag(int country) {
  // The flag keeps a 3:2 shape inside its box, with a thin dark edge.
  glm::vec2 size = max_ - min_;
  // Trims whichever side is too long: a 400 by 200 box gives a 300 by 200 flag, and a 200 by 200
  // box one about 133 high.
  if (size.x / size.y > 1.5f) size.x = size.y * 1.5f; else size.y = size.x / 1.5f;
  const glm::vec2 lo = centre_ - size * 0.5f, hi = centre_ + size * 0.5f;
  const float w = size.x, h = size.y;
  // Takes corners as shares of the flag, measured from the bottom left, and applies Shade itself,
  // so it must be given plain palette colours. Shapes placed with the helper at need their own
  // Shade call.
  auto band = [&](float x0, float y0, float x1, float y1, glm::vec4 c) {
    canvas_.Rect(lo + glm::vec2(x0 * w, y0 * h), lo + glm::vec2(x1 * w, y1 * h), Shade(c));
  };
  auto at = [&](float x, float y) { return lo + glm::vec2(x * w, y * h); };
  const float edge = std::max(2.f, h * 0.025f);
  // Goes down first and reaches past the flag on all sides, so only a thin border remains visible.
  canvas_.Rect(lo - edge, hi + edge, Shade(Rgb(0.1f, 0.1f, 0.12f, 0.6f)));
  const glm::vec4 red = Rgb(0.85f, 0.12f, 0.16f), white = kWhite;
  switch (country) {
    case MenuIconStyle::Canada:
      band(0.f, 0.f, 0.25f, 1.f, red); band(0.25f, 0.f, 0.75f, 1.f, white); band(0.75f, 0.f, 1.f, 1.f, red);
      Star(at(0.5f, 0.55f), h * 0.26f, Shade(red));
      canvas_.Rect(at(0.485f, 0.2f), at(0.515f, 0.45f), Shade(red));
      break;
    case MenuIconStyle::Brazil:
      band(0.f, 0.f, 1.f, 1.f, Rgb(0.f, 0.6f, 0.25f));
      // Two triangles sharing the horizontal diagonal make the rhombus.
      canvas_.Triangle(at(0.08f, 0.5f), at(0.92f, 0.5f), at(0.5f, 0.9f), Shade(Rgb(1.f, 0.85f, 0.f)));
      canvas_.Triangle(at(0.08f, 0.5f), at(0.5f, 0.1f), at(0.92f, 0.5f), Shade(Rgb(1.f, 0.85f, 0.f)));
      canvas_.Circle(at(0.5f, 0.5f), h * 0.21f, Shade(Rgb(0.1f, 0.2f, 0.55f)));
      Line(at(0.36f, 0.47f), at(0.64f, 0.55f), h * 0.04f, Shade(white));
      break;
    case MenuIconStyle::Germany:
      band(0.f, 2.f / 3.f, 1.f, 1.f, Rgb(0.05f, 0.05f, 0.05f));
      band(0.f, 1.f / 3.f, 1.f, 2.f / 3.f, Rgb(0.85f, 0.f, 0.f));
      band(0.f, 0.f, 1.f, 1.f / 3.f, Rgb(1.f, 0.8f, 0.f));
      break;
    case MenuIconStyle::India:
      band(0.f, 2.f / 3.f, 1.f, 1.f, Rgb(1.f, 0.6f, 0.2f));
      band(0.f, 1.f / 3.f, 1.f, 2.f / 3.f, white);
      band(0.f, 0.f, 1.f, 1.f / 3.f, Rgb(0.07f, 0.53f, 0.03f));
      canvas_.Circle(at(0.5f, 0.5f), h * 0.13f, Shade(Rgb(0.f, 0.0f, 0.5f)), h * 0.1f);
      canvas_.Circle(at(0.5f, 0.5f), h * 0.03f, Shade(Rgb(0.f, 0.0f, 0.5f)));
      break;
    case MenuIconStyle::Japan:
      band(0.f, 0.f, 1.f, 1.f, white);
      canvas_.Circle(at(0.5f, 0.5f), h * 0.3f, Shade(Rgb(0.74f, 0.0f, 0.18f)));
      break;
    case MenuIconStyle::Kenya:
      band(0.f, 0.7f, 1.f, 1.f, Rgb(0.05f, 0.05f, 0.05f));
      band(0.f, 0.3f, 1.f, 0.7f, white);
      band(0.f, 0.f, 1.f, 0.3f, Rgb(0.0f, 0.45f, 0.2f));
      // Drawn over the white band from 0.3 to 0.7, the red leaves a white line of 0.06 above and
      // below it.
      band(0.f, 0.36f, 1.f, 0.64f, Rgb(0.73f, 0.0f, 0.0f));
      Line(at(0.4f, 0.15f), at(0.6f, 0.85f), h * 0.03f, Shade(white));
      Line(at(0.6f, 0.15f), at(0.4f, 0.85f), h * 0.03f, Shade(white));
      canvas_.Circle(at(0.5f, 0.62f), h * 0.17f, Shade(Rgb(0.73f, 0.f, 0.f)));
      canvas_.Circle(at(0.5f, 0.38f), h * 0.17f, Shade(Rgb(0.73f, 0.f, 0.f)));
      canvas_.Rect(at(0.47f, 0.3f), at(0.53f, 0.7f), Shade(Rgb(0.05f, 0.05f, 0.05f)));
      break;
    case MenuIconStyle::Mexico:
      band(0.f, 0.f, 1.f / 3.f, 1.f, Rgb(0.f, 0.41f, 0.28f)); band(1.f / 3.f, 0.f, 2.f / 3.f, 1.f, white);
      band(2.f / 3.f, 0.f, 1.f, 1.f, Rgb(0.8f, 0.07f, 0.18f));
      canvas_.Circle(at(0.5f, 0.5f), h * 0.14f, Shade(Rgb(0.55f, 0.35f, 0.12f)));
      canvas_.Circle(at(0.5f, 0.5f), h * 0.14f, Shade(Rgb(0.2f, 0.5f, 0.2f)), h * 0.11f);
      break;
    case MenuIconStyle::Turkey:
      band(0.f, 0.f, 1.f, 1.f, Rgb(0.89f, 0.04f, 0.09f));
      canvas_.Circle(at(0.38f, 0.5f), h * 0.25f, Shade(white));
      // A disc in the field's colour, moved right, cuts the white one into a crescent. The shift
      // is 0.05 of the width, or 0.075 of the height, so the smaller disc passes the white edge by
      // 0.025 and opens the right side.
      canvas_.Circle(at(0.43f, 0.5f), h * 0.2f, Shade(Rgb(0.89f, 0.04f, 0.09f)));
      Star(at(0.62f, 0.5f), h * 0.12f, Shade(white));
      break;
    case MenuIconStyle::France:
    case MenuIconStyle::Italy: {
      // The two flags share a layout of three upright bands with white in the middle, so only the
      // outer colours are chosen.
      const bool france = country == MenuIconStyle::France;
      band(0.f, 0.f, 1.f / 3.f, 1.f, france ? Rgb(0.f, 0.14f, 0.58f) : Rgb(0.f, 0.57f, 0.27f));
      band(1.f / 3.f, 0.f, 2.f / 3.f, 1.f, white);
      band(2.f / 3.f, 0.f, 1.f, 1.f, france ? Rgb(0.93f, 0.16f, 0.22f) : Rgb(0.81f, 0.17f, 0.22f));
      break;
    }
    case MenuIconStyle::Usa:
      for (int i = 0; i < 13; ++i)
        band(0.f, static_cast<float>(i) / 13.f, 1.f, static_cast<float>(i + 1) / 13.f, i % 2 ? white : red);
      // The blue field covers the upper seven stripes, from 6/13 to the top, and must follow them.
      // Twelve dots stand for its stars.
      band(0.f, 6.f / 13.f, 0.4f, 1.f, Rgb(0.23f, 0.23f, 0.43f));
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
          canvas_.Circle(at(0.05f + 0.1f * static_cast<float>(i), 0.57f + 0.14f * static_cast<float>(j)), h * 0.025f,
                     Shade(white));
      break;
    case MenuIconStyle::China:
      band(0.f, 0.f, 1.f, 1.f, Rgb(0.87f, 0.16f, 0.06f));
      Star(at(0.17f, 0.72f), h * 0.16f, Shade(Rgb(1.f, 0.87f, 0.f)));
      for (int i = 0; i < 4; ++i)
        Star(at(0.33f + (i % 2 ? 0.04f : 0.f), 0.9f - 0.12f * static_cast<float>(i)), h * 0.05f,
             Shade(Rgb(1.f, 0.87f, 0.f)));
      break;
    // A country without a case gets a grey flag with a question mark instead of an empty box.
    default:
      band(0.f, 0.f, 1.f, 1.f, Rgb(0.75f, 0.78f, 0.82f));
      Caption("?", centre_, h * 0.5f, Shade(kInk));
      break;
  }
}

// ---- level and weather tiles -------------------------------------------------

void MenuIconPainter::PaintLevel(int variant) {
  // City tiles are glossy keys; off-road ones are painted wooden boards
  // with grain and a nail in each corner.
  const bool wooden = variant >= MenuIconStyle::kOffRoadTile;
  // The variant holds two facts: reaching kOffRoadTile selects the wooden look, and the remainder
  // is the state. The clamp keeps the state inside the four-colour tables below.
  const int state = std::clamp(variant % MenuIconStyle::kOffRoadTile, 0, 3);
  const glm::vec4 cityFaces[] = {Rgb(0.36f, 0.39f, 0.47f), Rgb(0.2f, 0.68f, 0.34f), Rgb(1.f, 0.6f, 0.1f),
                                 Rgb(0.56f, 0.3f, 0.86f)};
  const glm::vec4 woodFaces[] = {Rgb(0.45f, 0.32f, 0.2f), Rgb(0.36f, 0.55f, 0.2f), Rgb(0.86f, 0.52f, 0.12f),
                                 Rgb(0.5f, 0.3f, 0.62f)};
  // Already shaded, so the edge, the grain and the play mark can derive from it without another
  // Shade call.
  const glm::vec4 face = Shade((wooden ? woodFaces : cityFaces)[state]);
  const float lip = Units(0.08f);
  const float corner = Units(wooden ? 0.08f : 0.22f);
  RoundRect(At(-1.f, -1.f), At(1.f, 1.f), corner, Darker(face, 0.4f));
  RoundRect(At(-1.f, -1.f) + glm::vec2(0.f, lip), At(1.f, 1.f), corner, face);
  if (wooden) {
    for (int i = 0; i < 5; ++i) {
      const float y = -0.78f + 0.36f * static_cast<float>(i);
      // Gives the grain lines different slants. The five values are 0, 0.12, 0.08, 0.04 and 0,
      // added at the left end and taken away at the right.
      const float wave = 0.04f * static_cast<float>((i * 3) % 4);
      Line(At(-0.9f, y + wave), At(0.9f, y - wave), Units(0.025f), Darker(face, 0.18f));
    }
    for (const float x : {-0.82f, 0.82f})
      for (const float y : {-0.76f, 0.84f}) canvas_.Circle(At(x, y), Units(0.05f), Shade(Rgb(0.25f, 0.22f, 0.2f)));
  } else {
    // The white takes only the opacity and skips Shade, so the gloss is not coloured by the tint.
    RoundRect(At(-0.9f, 0.05f), At(0.9f, 0.92f), Units(0.18f), Faded(kWhite, 0.15f * alpha_));
  }
  switch (state) {
    case MenuIconStyle::LevelCompleted: {
      // Three stars along the bottom, with the middle one raised by 0.06 to form a shallow arch.
      for (int i = -1; i <= 1; ++i) Star(At(0.42f * static_cast<float>(i), -0.62f + (i == 0 ? 0.06f : 0.f)), Units(0.2f), Shade(kGold));
      canvas_.Circle(At(0.68f, 0.68f), Units(0.26f), Shade(kWhite));
      const glm::vec4 tick = Shade(Rgb(0.15f, 0.6f, 0.28f));
      // The two strokes of the tick meet at (0.64, 0.58).
      Line(At(0.55f, 0.7f), At(0.64f, 0.58f), Units(0.09f), tick);
      Line(At(0.64f, 0.58f), At(0.83f, 0.82f), Units(0.09f), tick);
      break;
    }
    case MenuIconStyle::LevelSelected:
      canvas_.Circle(At(0.f, -0.62f), Units(0.26f), Shade(kWhite));
      // Uses the tile's own face colour, so the play mark looks cut out of the white disc.
      canvas_.Triangle(At(-0.08f, -0.75f), At(0.14f, -0.62f), At(-0.08f, -0.49f), face);
      break;
    case MenuIconStyle::LevelReward: {
      // A video badge: a camera body and its lens.
      RoundRect(At(0.42f, 0.52f), At(0.78f, 0.82f), Units(0.05f), Shade(kWhite));
      canvas_.Triangle(At(0.78f, 0.67f), At(0.94f, 0.54f), At(0.94f, 0.8f), Shade(kWhite));
      Caption("AD", At(0.f, -0.62f), Units(0.3f), Shade(kWhite));
      break;
    }
    default: break;  // a locked tile carries its padlock as its own picture
  }
}

// Three overlapping puffs on a rounded base. The cloud spans about 1.65 sizes to the left, 1.6 to
// the right, 1.45 up and 0.75 down from the given centre, which callers need when placing it.
void MenuIconPainter::PaintCloud(glm::vec2 centre, float size, glm::vec4 color) {
  canvas_.Circle(centre + glm::vec2(-size * 0.9f, 0.f), size * 0.75f, color);
  canvas_.Circle(centre + glm::vec2(size * 0.9f, -size * 0.05f), size * 0.7f, color);
  canvas_.Circle(centre + glm::vec2(-size * 0.05f, size * 0.45f), size * 1.f, color);
  RoundRect(centre + glm::vec2(-size * 1.6f, -size * 0.7f), centre + glm::vec2(size * 1.6f, size * 0.1f), size * 0.4f,
            color);
}

// Draws the symbol around c, with s as its scale. The sky argument is the colour behind the
// symbol, already shaded, and is used to cut out the moon.
void MenuIconPainter::PaintWeatherSymbol(int kind, glm::vec2 c, float s, glm::vec4 sky) {
  const glm::vec4 sun = Shade(Rgb(1.f, 0.85f, 0.2f));
  switch (kind) {
    case MenuIconStyle::Sunny:
      for (int i = 0; i < 12; ++i) {
        const float a = 2.f * kPi * static_cast<float>(i) / 12.f;
        const glm::vec2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
        // Each ray's base lies at 0.6, just outside the disc of 0.52, so a thin ring of sky
        // separates them.
        canvas_.Triangle(c + d * s * 0.6f + n * s * 0.12f, c + d * s * 0.6f - n * s * 0.12f, c + d * s * 0.95f,
                     Shade(Rgb(1.f, 0.7f, 0.1f)));
      }
      canvas_.Circle(c, s * 0.52f, sun);
      canvas_.Circle(c + glm::vec2(-s * 0.12f, s * 0.12f), s * 0.3f, Faded(Lighter(sun, 0.4f), 0.6f));
      break;
    case MenuIconStyle::Night:
      canvas_.Circle(c, s * 0.6f, Shade(Rgb(0.98f, 0.95f, 0.75f)));
      // A sky-coloured disc over the moon leaves a crescent. It blends in only if the colour is
      // close to the background there.
      canvas_.Circle(c + glm::vec2(s * 0.28f, s * 0.2f), s * 0.5f, sky);
      Star(c + glm::vec2(s * 0.75f, -s * 0.45f), s * 0.14f, Shade(kWhite));
      Star(c + glm::vec2(-s * 0.85f, s * 0.55f), s * 0.1f, Shade(kWhite));
      break;
    case MenuIconStyle::Thunder:
      PaintCloud(c + glm::vec2(0.f, s * 0.25f), s * 0.42f, Shade(Rgb(0.35f, 0.37f, 0.45f)));
      // The bolt is three triangles: an upper piece, the lower point, and a last one that bridges
      // the two across the middle.
      canvas_.Triangle(c + glm::vec2(s * 0.1f, -s * 0.05f), c + glm::vec2(-s * 0.25f, -s * 0.5f), c + glm::vec2(s * 0.02f, -s * 0.45f), sun);
      canvas_.Triangle(c + glm::vec2(s * 0.02f, -s * 0.45f), c + glm::vec2(-s * 0.08f, -s * 0.95f), c + glm::vec2(s * 0.25f, -s * 0.42f), sun);
      canvas_.Triangle(c + glm::vec2(s * 0.1f, -s * 0.05f), c + glm::vec2(-s * 0.25f, -s * 0.5f), c + glm::vec2(s * 0.25f, -s * 0.42f), sun);
      break;
    case MenuIconStyle::Rainy:
      PaintCloud(c + glm::vec2(0.f, s * 0.3f), s * 0.42f, Shade(Rgb(0.85f, 0.88f, 0.93f)));
      for (int i = -2; i <= 2; ++i) {
        // Odd drops start lower than even ones. For a negative odd i the remainder is -1, which
        // still counts as true, so both sides match.
        const glm::vec2 top = c + glm::vec2(s * 0.25f * static_cast<float>(i), -s * (i % 2 ? 0.2f : 0.12f));
        Line(top, top + glm::vec2(-s * 0.12f, -s * 0.4f), s * 0.07f, Shade(Rgb(0.35f, 0.65f, 1.f)));
      }
      break;
    case MenuIconStyle::Snow:
      PaintCloud(c + glm::vec2(0.f, s * 0.3f), s * 0.42f, Shade(kWhite));
      for (int i = -2; i <= 2; ++i) {
        const glm::vec2 flake = c + glm::vec2(s * 0.28f * static_cast<float>(i), -s * (i % 2 ? 0.65f : 0.35f));
        // Three crossed strokes, 60 degrees apart, give each flake six arms.
        for (int k = 0; k < 3; ++k) {
          const float a = kPi * static_cast<float>(k) / 3.f;
          const glm::vec2 d = glm::vec2(std::cos(a), std::sin(a)) * s * 0.11f;
          Line(flake - d, flake + d, s * 0.035f, Shade(kWhite));
        }
      }
      break;
    default:
      // The sun goes first so that the two clouds partly hide it. Kinds without a case of their
      // own get this picture.
      canvas_.Circle(c + glm::vec2(s * 0.35f, s * 0.35f), s * 0.35f, sun);
      PaintCloud(c + glm::vec2(s * 0.25f, s * 0.2f), s * 0.3f, Shade(Rgb(0.75f, 0.78f, 0.85f)));
      PaintCloud(c + glm::vec2(-s * 0.15f, -s * 0.15f), s * 0.4f, Shade(kWhite));
      break;
  }
}

void MenuIconPainter::PaintWeather(int kind) {
  struct Sky {
    glm::vec4 top, bottom;
  };
  const Sky skies[] = {
      {Rgb(0.25f, 0.6f, 0.98f), Rgb(0.65f, 0.88f, 1.f)},  {Rgb(0.04f, 0.06f, 0.2f), Rgb(0.16f, 0.2f, 0.45f)},
      {Rgb(0.16f, 0.14f, 0.26f), Rgb(0.35f, 0.32f, 0.45f)}, {Rgb(0.3f, 0.38f, 0.5f), Rgb(0.55f, 0.62f, 0.72f)},
      {Rgb(0.45f, 0.58f, 0.75f), Rgb(0.75f, 0.82f, 0.9f)},  {Rgb(0.55f, 0.7f, 0.85f), Rgb(0.88f, 0.94f, 1.f)},
  };
  // The rows must follow the order of the weather kinds' values. The clamp gives an unknown kind
  // the nearest end row.
  const Sky& sky = skies[std::clamp(kind, 0, 5)];
  const float radius = std::min(Units(0.25f), 28.f);
  const float lip = Units(0.06f);
  RoundRect(min_, max_, radius, Shade(Rgb(0.08f, 0.1f, 0.16f)));
  // Rounded ends over a gradient body, so the tile keeps its corners.
  const glm::vec2 lo{min_.x + lip, min_.y + lip}, hi{max_.x - lip, max_.y - lip};
  // Fills the whole face with the lower colour, which leaves the rounded bottom corners in place
  // once the gradient covers the middle.
  RoundRect(lo, hi, radius * 0.8f, Shade(sky.bottom));
  Gradient({lo.x, lo.y + radius}, {hi.x, hi.y - radius}, Shade(sky.top), Shade(sky.bottom));
  // A strip two radii high supplies the rounded top corners. The rectangle after it squares off
  // the strip's lower half, so its lower corners do not show against the gradient.
  RoundRect({lo.x, hi.y - radius * 2.f}, hi, radius * 0.8f, Shade(sky.top));
  canvas_.Rect({lo.x, hi.y - radius * 2.f}, {hi.x, hi.y - radius}, Shade(sky.top));
  // A dark band under the price, and the symbol in the middle.
  canvas_.Rect({lo.x, lo.y + radius}, {hi.x, lo.y + (hi.y - lo.y) * 0.26f}, Shade(Rgb(0.f, 0.f, 0.f, 0.28f)));
  // Passes the mean of the two sky colours, close to what the gradient shows in the tile's middle,
  // for the moon's cut-out.
  PaintWeatherSymbol(kind, centre_ + glm::vec2(0.f, Units(0.02f)), Units(0.36f), Shade((sky.top + sky.bottom) * 0.5f));
}

// ---- coins, locks, the wheel, prizes ------------------------------------------

void MenuIconPainter::PaintCoin(glm::vec2 c, float r) {
  // A darker disc set slightly lower shows beneath the coin as its thickness.
  canvas_.Circle(c + glm::vec2(0.f, -r * 0.06f), r * 0.98f, Shade(Darker(kDarkGold, 0.25f)));
  canvas_.Circle(c, r * 0.95f, Shade(kDarkGold));
  canvas_.Circle(c, r * 0.78f, Shade(kGold));
  Star(c, r * 0.45f, Shade(kDarkGold));
  // A short piece of ring at the upper left acts as the glint.
  Arc(c, r * 0.7f, r * 0.58f, kPi * 0.55f, kPi * 0.95f, Shade(Rgb(1.f, 0.95f, 0.7f)));
}

void MenuIconPainter::PaintLock(glm::vec2 c, float s) {
  const glm::vec4 steel = Shade(Rgb(0.78f, 0.8f, 0.85f));
  Arc(c + glm::vec2(0.f, s * 0.1f), s * 0.5f, s * 0.32f, 0.f, kPi, steel);
  // The legs carry the half ring's ends down at the same width, 0.32 to 0.5. They finish below the
  // body's top at 0.08, so the body drawn next hides their ends.
  canvas_.Rect(c + glm::vec2(-s * 0.5f, -s * 0.05f), c + glm::vec2(-s * 0.32f, s * 0.1f), steel);
  canvas_.Rect(c + glm::vec2(s * 0.32f, -s * 0.05f), c + glm::vec2(s * 0.5f, s * 0.1f), steel);
  RoundRect(c + glm::vec2(-s * 0.72f, -s * 0.92f), c + glm::vec2(s * 0.72f, s * 0.08f), s * 0.14f,
            Shade(Darker(kDarkGold, 0.2f)));
  RoundRect(c + glm::vec2(-s * 0.72f, -s * 0.84f), c + glm::vec2(s * 0.72f, s * 0.08f), s * 0.14f, Shade(kGold));
  // The keyhole is a disc with a triangle whose point sits at the disc's centre and whose base is
  // below it.
  canvas_.Circle(c + glm::vec2(0.f, -s * 0.3f), s * 0.14f, Shade(kInk));
  canvas_.Triangle(c + glm::vec2(-s * 0.08f, -s * 0.62f), c + glm::vec2(s * 0.08f, -s * 0.62f), c + glm::vec2(0.f, -s * 0.3f),
               Shade(kInk));
}

// The wheel and its blur are separate pictures. With rim set, only a faint ring is drawn and
// nothing of the wheel itself.
void MenuIconPainter::PaintWheel(bool rim) {
  if (rim) {
    // Shown while the wheel turns fast: a blur over the segments' edge.
    canvas_.Circle(centre_, half_, Shade(Rgb(1.f, 1.f, 1.f, 0.25f)), half_ * 0.55f);
    return;
  }
  canvas_.Circle(centre_ + glm::vec2(0.f, -half_ * 0.03f), half_, Shade(Rgb(0.f, 0.f, 0.f, 0.35f)));
  canvas_.Circle(centre_, half_, Shade(Rgb(0.55f, 0.1f, 0.12f)));
  canvas_.Circle(centre_, half_ * 0.96f, Shade(kGold), half_ * 0.9f);
  // Segment k is centred 22.5 + 45 k degrees clockwise from the top when the wheel is at rest.
  for (int k = 0; k < 8; ++k) {
    // Clockwise degrees from the top become anticlockwise radians from the right. Segment 0 is
    // centred at 90 - 22.5 = 67.5 degrees and spans 45 to 90.
    const float centreAngle = kPi * 0.5f - glm::radians(22.5f + 45.f * static_cast<float>(k));
    const float from = centreAngle - kPi / 8.f, to = centreAngle + kPi / 8.f;
    // The last argument lets Arc add the wheel's angle. The coin and star get theirs from Turned,
    // so adding angle_ to centreAngle would turn everything twice.
    Arc(centre_, half_ * 0.88f, 0.f, from, to, Shade(kWheelColors[k]), true);
    PaintCoin(Turned(std::cos(centreAngle) * 0.74f, std::sin(centreAngle) * 0.74f), half_ * 0.08f);
    Star(Turned(std::cos(centreAngle) * 0.26f, std::sin(centreAngle) * 0.26f), half_ * 0.05f,
         Faded(kWhite, 0.8f * alpha_));
  }
  // Separators and pegs over all the segments, so no segment hides its neighbour's edge.
  for (int k = 0; k < 8; ++k) {
    // These points are worked out directly from the centre, so the wheel's angle has to be added
    // here.
    const float edge = kPi * 0.5f - glm::radians(45.f * static_cast<float>(k)) + angle_;
    const glm::vec2 d{std::cos(edge), std::sin(edge)};
    Line(centre_, centre_ + d * half_ * 0.88f, half_ * 0.02f, Shade(kWhite));
    canvas_.Circle(centre_ + d * half_ * 0.93f, half_ * 0.035f, Shade(kWhite));
  }
  // The hub comes last and hides the spot where the separators and the segments' tips meet.
  canvas_.Circle(centre_, half_ * 0.16f, Shade(kDarkGold));
  canvas_.Circle(centre_, half_ * 0.12f, Shade(kGold));
  Star(centre_, half_ * 0.08f, Shade(kWhite));
}

void MenuIconPainter::PaintPin() {
  // Upright, the pin's point is at the bottom of its box, over the wheel's rim.
  const float sx = (max_.x - min_.x) * 0.5f / half_, sy = (max_.y - min_.y) * 0.5f / half_;
  const glm::vec4 red = Shade(Rgb(0.9f, 0.15f, 0.15f));
  // A dark triangle slightly larger than the red one on top leaves an outline around the point.
  canvas_.Triangle(Turned(-sx * 0.75f, sy * 0.2f), Turned(sx * 0.75f, sy * 0.2f), Turned(0.f, -sy), Shade(Rgb(0.55f, 0.05f, 0.05f)));
  canvas_.Triangle(Turned(-sx * 0.6f, sy * 0.25f), Turned(sx * 0.6f, sy * 0.25f), Turned(0.f, -sy * 0.9f), red);
  const float head = half_ * std::min(sx, sy);
  canvas_.Circle(Turned(0.f, sy * 0.35f), head * 0.8f, red);
  canvas_.Circle(Turned(0.f, sy * 0.35f), head * 0.35f, Shade(kWhite));
}

void MenuIconPainter::PaintPrize(int kind) {
  const glm::vec4 brown = Shade(Rgb(0.55f, 0.33f, 0.15f)), darkBrown = Shade(Rgb(0.38f, 0.22f, 0.1f));
  switch (kind) {
    case MenuIconStyle::CoinsStack:
      for (int i = 0; i < 5; ++i) {
        // Coins are 0.18 high and stacked every 0.22, so a gap of 0.04 separates them. Five of
        // them reach from -0.8 to 0.26.
        const glm::vec2 lo = At(-0.55f, -0.8f + 0.22f * static_cast<float>(i)), hi = At(0.55f, -0.62f + 0.22f * static_cast<float>(i));
        RoundRect(lo, hi, Units(0.08f), Shade(kDarkGold));
        RoundRect(lo + glm::vec2(0.f, Units(0.04f)), hi, Units(0.08f), Shade(kGold));
      }
      PaintCoin(At(0.45f, 0.45f), Units(0.4f));
      break;
    case MenuIconStyle::CoinsBag:
      canvas_.Circle(At(0.f, -0.3f), Units(0.62f), brown);
      canvas_.Triangle(At(-0.35f, 0.2f), At(0.35f, 0.2f), At(0.f, -0.1f), brown);
      canvas_.Triangle(At(-0.4f, 0.6f), At(0.4f, 0.6f), At(0.f, 0.25f), brown);
      canvas_.Rect(At(-0.28f, 0.2f), At(0.28f, 0.3f), darkBrown);
      PaintCoin(At(0.f, -0.32f), Units(0.3f));
      PaintCoin(At(0.6f, -0.65f), Units(0.22f));
      break;
    case MenuIconStyle::CoinsChest:
      // The coins go first, so the lid covers their lower parts and they seem to stick out of the
      // chest.
      for (int i = -1; i <= 1; ++i) PaintCoin(At(0.3f * static_cast<float>(i), 0.5f + (i == 0 ? 0.12f : 0.f)), Units(0.22f));
      RoundRect(At(-0.8f, 0.05f), At(0.8f, 0.45f), Units(0.15f), darkBrown);
      RoundRect(At(-0.8f, -0.75f), At(0.8f, 0.1f), Units(0.06f), brown);
      canvas_.Rect(At(-0.8f, -0.05f), At(0.8f, 0.05f), Shade(kGold));
      canvas_.Rect(At(-0.62f, -0.75f), At(-0.5f, 0.45f), Shade(kGold));
      canvas_.Rect(At(0.5f, -0.75f), At(0.62f, 0.45f), Shade(kGold));
      // The full padlock picture at a fifth of the size serves as the clasp.
      PaintLock(At(0.f, -0.2f), Units(0.2f));
      break;
    case MenuIconStyle::Horn:
      canvas_.Triangle(At(-0.7f, -0.05f), At(0.35f, 0.5f), At(0.35f, -0.6f), Shade(kGold));
      canvas_.Circle(At(0.4f, -0.05f), Units(0.55f), Shade(kDarkGold));
      canvas_.Circle(At(0.4f, -0.05f), Units(0.4f), Shade(Darker(kDarkGold, 0.45f)));
      RoundRect(At(-0.85f, -0.15f), At(-0.6f, 0.05f), Units(0.06f), Shade(kDarkGold));
      break;
    case MenuIconStyle::Empty:
      canvas_.Circle(centre_, Units(0.75f), Shade(Rgb(0.55f, 0.58f, 0.65f)), Units(0.62f));
      Line(At(-0.45f, -0.45f), At(0.45f, 0.45f), Units(0.13f), Shade(Rgb(0.55f, 0.58f, 0.65f)));
      break;
    // A prize kind without its own picture is shown as a single coin.
    default: PaintCoin(centre_, Units(0.8f)); break;
  }
}

// ---- buses and steering -----------------------------------------------------------

void MenuIconPainter::PaintBus(glm::vec4 paint) {
  // A side view facing right, 2.6 times as long as tall, fitted to the box.
  glm::vec2 size = max_ - min_;
  // Shortens the side that is too long for the shape: a 260 by 200 box gives a bus of 260 by 100,
  // centred in the box.
  if (size.x / size.y > 2.6f) size.x = size.y * 2.6f; else size.y = size.x / 2.6f;
  const glm::vec2 lo = centre_ - size * 0.5f;
  auto at = [&](float x, float y) { return lo + glm::vec2(x * size.x, y * size.y); };
  // Corner and wheel radii are measured by the bus's height, so they do not stretch with its
  // length.
  const float u = size.y;
  const glm::vec4 glass = Shade(Rgb(0.6f, 0.82f, 0.95f));
  // The bus colour arrives ready to use and is not shaded again, unlike the fixed colours for
  // glass, door and lights.
  RoundRect(at(0.02f, 0.18f), at(0.98f, 0.95f), u * 0.1f, Darker(paint, 0.3f));
  RoundRect(at(0.02f, 0.22f), at(0.98f, 0.95f), u * 0.1f, paint);
  for (int i = 0; i < 6; ++i) {
    // Six windows, 0.1 wide and 0.12 apart. The last ends at 0.76, just before the door at 0.77.
    const float x = 0.06f + 0.12f * static_cast<float>(i);
    RoundRect(at(x, 0.58f), at(x + 0.1f, 0.86f), u * 0.03f, glass);
  }
  RoundRect(at(0.84f, 0.5f), at(0.95f, 0.86f), u * 0.04f, glass);          // windscreen
  canvas_.Rect(at(0.77f, 0.26f), at(0.82f, 0.86f), Shade(Rgb(0.2f, 0.25f, 0.32f)));  // door
  canvas_.Rect(at(0.02f, 0.42f), at(0.98f, 0.48f), Faded(kWhite, 0.85f * alpha_));   // stripe
  canvas_.Rect(at(0.955f, 0.28f), at(0.98f, 0.36f), Shade(Rgb(1.f, 0.9f, 0.4f)));     // headlight
  // The wheels are drawn last, over the lower edge of the body.
  for (float x : {0.2f, 0.72f}) {
    canvas_.Circle(at(x, 0.2f), u * 0.17f, Shade(kInk));
    canvas_.Circle(at(x, 0.2f), u * 0.08f, Shade(Rgb(0.7f, 0.72f, 0.75f)));
  }
}

void MenuIconPainter::PaintSteering(int kind, glm::vec4 color) {
  // A white image is a choice not taken: a calm slate tile; the chosen one keeps its colour, a little deeper.
  const bool plain = color.r > 0.9f && color.g > 0.9f && color.b > 0.9f;
  // The slate is a palette colour and needs Shade, while the image's colour is only darkened.
  // PaintButton fills the stored box, so it must come before the symbol.
  PaintButton(plain ? Shade(Rgb(0.24f, 0.32f, 0.48f)) : glm::vec4(glm::vec3(color) * 0.75f, color.a));
  // The symbol sits in the tile's upper part, above its caption.
  const glm::vec2 c = centre_ + glm::vec2(0.f, (max_.y - min_.y) * 0.27f);
  // With the centre raised by 0.27 of the height, even the tilt arcs at 1.2 s reach only about
  // 0.46, inside the tile's upper edge at 0.5.
  const float s = (max_.y - min_.y) * 0.16f;
  const glm::vec4 ink = Shade(kWhite);
  switch (kind) {
    case MenuIconStyle::SteeringWheel:
      canvas_.Circle(c, s, ink, s * 0.75f);
      canvas_.Rect(c + glm::vec2(-s * 0.8f, -s * 0.1f), c + glm::vec2(s * 0.8f, s * 0.1f), ink);
      canvas_.Rect(c + glm::vec2(-s * 0.1f, -s * 0.8f), c + glm::vec2(s * 0.1f, 0.f), ink);
      canvas_.Circle(c, s * 0.25f, ink);
      break;
    case MenuIconStyle::SteeringButtons:
      canvas_.Triangle(c + glm::vec2(-s * 0.3f, s * 0.6f), c + glm::vec2(-s * 0.3f, -s * 0.6f), c + glm::vec2(-s * 1.1f, 0.f), ink);
      canvas_.Triangle(c + glm::vec2(s * 0.3f, s * 0.6f), c + glm::vec2(s * 1.1f, 0.f), c + glm::vec2(s * 0.3f, -s * 0.6f), ink);
      break;
    default: {
      const glm::vec2 d{s * 0.3f, s * 0.9f};
      // The phone's axes, leaning about 23 degrees anticlockwise. The corners a, b, e and f go
      // round it in order, so the two triangles share the diagonal from a to e.
      const glm::vec2 r{std::cos(0.4f), std::sin(0.4f)}, up{-r.y, r.x};
      const glm::vec2 a = c - r * d.x - up * d.y, b = c + r * d.x - up * d.y, e = c + r * d.x + up * d.y, f = c - r * d.x + up * d.y;
      canvas_.Triangle(a, b, e, ink);
      canvas_.Triangle(a, e, f, ink);
      // The two arcs are half a turn apart, on opposite sides of the phone, to suggest the
      // tilting.
      Arc(c, s * 1.2f, s * 1.04f, kPi * 0.05f, kPi * 0.4f, ink);
      Arc(c, s * 1.2f, s * 1.04f, kPi * 1.05f, kPi * 1.4f, ink);
      break;
    }
  }
}

}  // namespace game
