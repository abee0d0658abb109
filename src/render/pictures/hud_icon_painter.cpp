/*
 * Draws the driving screen's icons from circles, rectangles, triangles and captions on a sprite
 * canvas. Paint first stores the target box, its centre and a radius, then hands over to the
 * drawing code for the icon. The helpers At, Line, Arrow and Face work from that stored box or
 * from points derived from it, so they give meaningful results only once Paint has set it. Shapes
 * are laid down back to front, and y grows upwards. Most shades are made by darkening the image's
 * colour, so a tint on the image reaches the whole icon.
 */
#include "render/pictures/hud_icon_painter.h"

#include "platform/ui/sprite_canvas.h"
#include "platform/ui/sprite_painters.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace game {

namespace {

using Icon = HudIconPainter::Icon;

constexpr float kPi = glm::pi<float>();

// A fixed pseudo-random number in [0, 1) for an index.
float Scatter(unsigned n) {
  // Unsigned arithmetic wraps by definition, so the overflowing products are well defined. The
  // result depends on the index alone, which keeps a drop's values the same from frame to frame
  // without storing them.
  n = (n << 13U) ^ n;
  n = n * (n * n * 15731U + 789221U) + 1376312589U;
  return static_cast<float>(n & 0x7fffffffU) / static_cast<float>(0x7fffffff);
}

// The share scales the colour and the alpha factor scales the opacity: opaque white with 0.25 and
// 0.85 becomes a quarter-bright grey at 85 percent opacity. A smaller share is darker.
glm::vec4 Dark(glm::vec4 c, float share, float alpha) { return {glm::vec3(c) * share, c.a * alpha}; }

}  // namespace

const std::vector<std::pair<std::string, Icon>>& HudIconPainter::Names() {
  // Built on the first call and kept for the rest of the program, so callers may hold the returned
  // reference. Several names may share one icon, as the two pedals do.
  static const std::vector<std::pair<std::string, Icon>> names = {
      {"steering_wheel", Icon::SteeringWheel},
      {"steer_left", Icon::SteerLeft},
      {"steer_right", Icon::SteerRight},
      {"brake_pedal", Icon::Pedal},
      {"throttle_pedal", Icon::Pedal},
      {"gear_reverse", Icon::GearReverse},
      {"gear_drive", Icon::GearDrive},
      {"camera", Icon::Camera},
      {"screen_drops", Icon::Drops},
      {"pointer", Icon::Pointer},
      {"icon_pause", Icon::Pause},
      {"icon_play", Icon::Play},
      {"icon_close", Icon::Close},
      {"icon_radio", Icon::Radio},
      {"icon_horn", Icon::Horn},
      {"icon_engine_start", Icon::EngineStart},
      {"icon_control_wheel", Icon::ControlWheel},
      {"icon_control_buttons", Icon::ControlButtons},
      {"icon_control_tilt", Icon::ControlTilt},
      {"icon_door_open", Icon::DoorOpen},
      {"icon_door_close", Icon::DoorClose},
      {"ring", Icon::Ring},
      {"dot", Icon::Dot},
      {"button_round", Icon::RoundButton},
  };
  return names;
}

// Sets up the stored geometry before any drawing, because the routines called from the switch read
// it. An icon value without a case would draw nothing.
void HudIconPainter::Paint(Icon icon, const engine::SpriteArea& area) {
  min_ = area.min;
  max_ = area.max;
  centre_ = (min_ + max_) * 0.5f;
  // Half the shorter side, so icons keep their proportions in an oblong box. In a 200 by 100 box
  // the radius is 50, and At(1, 0) lies 50 to the right of the centre. Pedal and Drops use min_
  // and max_ instead and fill the whole box.
  radius_ = std::min(max_.x - min_.x, max_.y - min_.y) * 0.5f;
  const glm::vec4 color = area.color;
  const glm::vec2 c = centre_;
  const float r = radius_;
  switch (icon) {
    case Icon::SteeringWheel: PaintSteeringWheel(c, r, area.angle, color); break;
    // The settings icon passes a fixed angle of 0, so it stays upright while the driving wheel
    // above follows the object's angle.
    case Icon::ControlWheel: PaintSteeringWheel(c, r * 0.9f, 0.f, color); break;
    case Icon::SteerLeft:
    case Icon::SteerRight: {
      const float side = icon == Icon::SteerLeft ? -1.f : 1.f;
      Face(color);
      // The arrow is 1.2 times its size long, here 1.08 radii, so with its tip at 0.62 the tail
      // ends at 0.46 on the other side of the centre.
      Arrow(At(side * 0.62f, 0.f), {side, 0.f}, r * 0.9f, color);
      break;
    }
    case Icon::Pedal: PaintPedal(color); break;
    case Icon::GearReverse:
    case Icon::GearDrive:
      canvas_.Circle(c, r, Dark(color, 0.25f, 0.85f));
      canvas_.Circle(c, r, color, r * 0.86f);
      // The letter's height follows the radius but never drops below 8: a radius of 5 would give 5
      // and is raised to 8.
      canvas_.Caption(icon == Icon::GearReverse ? "R" : "D", c, std::max(8, static_cast<int>(r * 1.1f)), color);
      break;
    case Icon::Camera: {
      const glm::vec4 body = Dark(color, 0.25f, 0.85f);
      canvas_.Rect(At(-0.8f, -0.5f), At(0.8f, 0.45f), body);
      canvas_.Rect(At(-0.3f, 0.45f), At(0.25f, 0.65f), body);
      canvas_.Circle(At(0.f, -0.03f), r * 0.36f, color, r * 0.24f);
      break;
    }
    case Icon::Drops: PaintDrops(area); break;
    case Icon::Pointer: PaintPointer(area.angle, color); break;
    case Icon::Pause:
      canvas_.Rect(At(-0.5f, -0.6f), At(-0.12f, 0.6f), color);
      canvas_.Rect(At(0.12f, -0.6f), At(0.5f, 0.6f), color);
      break;
    case Icon::Play: canvas_.Triangle(At(-0.5f, -0.65f), At(0.7f, 0.f), At(-0.5f, 0.65f), color); break;
    case Icon::Close:
      Line(At(-0.55f, -0.55f), At(0.55f, 0.55f), r * 0.28f, color);
      Line(At(-0.55f, 0.55f), At(0.55f, -0.55f), r * 0.28f, color);
      break;
    case Icon::Radio: PaintRadio(color); break;
    case Icon::Horn: PaintHorn(color); break;
    case Icon::EngineStart: PaintEngineStart(color); break;
    case Icon::ControlButtons: PaintControlButtons(color); break;
    case Icon::ControlTilt: PaintControlTilt(color); break;
    case Icon::DoorOpen: PaintDoor(true, color); break;
    case Icon::DoorClose: PaintDoor(false, color); break;
    case Icon::Ring: canvas_.Circle(c, r, color, r * 0.72f); break;
    case Icon::Dot: canvas_.Circle(c, r, color); break;
    case Icon::RoundButton: PaintRoundButton(color); break;
  }
}

// Builds a thick line as a rectangle of two triangles, with n reaching half the width to either
// side. From (0, 0) to (10, 0) with width 4, n is (0, 2) and the corners lie at y -2 and 2. The
// ends are cut square.
void HudIconPainter::Line(glm::vec2 a, glm::vec2 b, float width, glm::vec4 color) {
  const glm::vec2 d = b - a;
  const float length = glm::length(d);
  // A line this short has no usable direction, and dividing by its length could divide by zero.
  if (length < 0.01f) return;
  const glm::vec2 n = glm::vec2(-d.y, d.x) / length * (width * 0.5f);
  canvas_.Triangle(a - n, b - n, b + n, color);
  canvas_.Triangle(a - n, b + n, a + n, color);
}

// The direction must have length 1, since it scales both head and shaft. With size 10, direction
// (1, 0) and the tip at the origin, the head's back corners are (-6, 5) and (-6, -5), and the
// shaft runs from -5.4 to -12. Starting the shaft at 0.9 of the head's depth lets the two overlap,
// so no seam shows.
void HudIconPainter::Arrow(glm::vec2 tip, glm::vec2 direction, float size, glm::vec4 color) {
  const glm::vec2 back = -direction * size * 0.6f, side{-direction.y * size * 0.5f, direction.x * size * 0.5f};
  canvas_.Triangle(tip, tip + back + side, tip + back - side, color);
  Line(tip + back * 0.9f, tip + back * 2.f, size * 0.3f, color);
}

void HudIconPainter::Face(glm::vec4 color) {
  canvas_.Circle(centre_, radius_, Dark(color, 0.2f, 0.7f));
  canvas_.Circle(centre_, radius_, color, radius_ * 0.9f);
}

void HudIconPainter::PaintSteeringWheel(glm::vec2 c, float radius, float angle, glm::vec4 color) {
  // A dark padded rim with light edges, and three spokes (left, right, down)
  // to a hub; the spokes turn with the wheel.
  const glm::vec4 dark = Dark(color, 0.16f, 0.92f);
  const glm::vec4 mid = Dark(color, 0.42f, 1.f);
  // The dark padding spans 0.76 to 1 of the radius. The two light rings go on top of it, along its
  // outer and inner edges.
  canvas_.Circle(c, radius, dark, radius * 0.76f);
  canvas_.Circle(c, radius, color, radius * 0.955f);
  canvas_.Circle(c, radius * 0.8f, color, radius * 0.76f);
  // The wheel's own axes, turned anticlockwise by the angle in radians. At a quarter turn, right
  // becomes (0, 1) and the right spoke points up.
  const glm::vec2 right{std::cos(angle), std::sin(angle)}, up{-right.y, right.x};
  auto at = [&](float u, float v) { return c + (right * u + up * v) * radius; };
  // A spoke is a tapering four-sided shape from 0.18 to 0.8 of the radius. Its half width falls
  // from 0.2 to 0.11, and grow widens it evenly on both sides to make an outline.
  auto spoke = [&](glm::vec2 along, glm::vec2 across, glm::vec4 fill, float grow) {
    const float hub = 0.2f + grow, rim = 0.11f + grow;
    const glm::vec2 a = along * 0.18f + across * hub, b = along * 0.8f + across * rim;
    const glm::vec2 d = along * 0.18f - across * hub, e = along * 0.8f - across * rim;
    canvas_.Triangle(at(a.x, a.y), at(b.x, b.y), at(e.x, e.y), fill);
    canvas_.Triangle(at(a.x, a.y), at(e.x, e.y), at(d.x, d.y), fill);
  };
  const glm::vec2 spokes[][2] = {{{1.f, 0.f}, {0.f, 1.f}}, {{-1.f, 0.f}, {0.f, 1.f}}, {{0.f, -1.f}, {1.f, 0.f}}};
  // All the outlines come before all the fills. The spokes overlap near the hub, so finishing them
  // one at a time would draw a light outline across a neighbour's fill.
  for (const auto& s : spokes) spoke(s[0], s[1], color, 0.035f);
  for (const auto& s : spokes) spoke(s[0], s[1], mid, 0.f);
  // A mark at the top of the rim shows the turn at a glance.
  canvas_.Circle(at(0.f, 0.875f), radius * 0.09f, glm::vec4(0.95f, 0.3f, 0.2f, color.a));
  // Drawn after the spokes to hide their inner ends. The outline's inner corners lie about 0.296
  // radii out, from 0.18 along and 0.235 across, just inside this disc of 0.3.
  canvas_.Circle(c, radius * 0.3f, color);
  canvas_.Circle(c, radius * 0.26f, dark);
  canvas_.Circle(c, radius * 0.12f, mid);
}

void HudIconPainter::PaintPedal(glm::vec4 color) {
  // A metal plate on a hinge: a rounded plate with rubber ribs and a pivot
  // bar at its foot. The image's colour darkens it while the foot is down.
  const float w = max_.x - min_.x, h = max_.y - min_.y;
  const glm::vec4 metal = Dark(color, 0.62f, 1.f), rubber = Dark(color, 0.16f, 0.95f), shine = Dark(color, 0.9f, 1.f);
  const glm::vec2 lo{min_.x + w * 0.06f, min_.y + h * 0.1f}, hi{max_.x - w * 0.06f, max_.y};
  // Two crossed rectangles leave the corners empty and a disc fills each one. The insets use the
  // width in both directions, so the corners stay round in a tall box.
  canvas_.Rect({lo.x + w * 0.06f, lo.y}, {hi.x - w * 0.06f, hi.y}, metal);
  canvas_.Rect({lo.x, lo.y + w * 0.06f}, {hi.x, hi.y - w * 0.06f}, metal);
  for (const glm::vec2 corner : {glm::vec2{lo.x + w * 0.06f, lo.y + w * 0.06f}, glm::vec2{hi.x - w * 0.06f, lo.y + w * 0.06f},
                                 glm::vec2{lo.x + w * 0.06f, hi.y - w * 0.06f}, glm::vec2{hi.x - w * 0.06f, hi.y - w * 0.06f}})
    canvas_.Circle(corner, w * 0.06f, metal);
  canvas_.Rect({lo.x + w * 0.08f, lo.y + w * 0.08f}, {hi.x - w * 0.08f, hi.y - w * 0.08f}, rubber);
  // The height of the rubber area: the plate less its 0.08 widths of metal at the top and bottom.
  const float inner = hi.y - lo.y - w * 0.16f;
  for (int i = 0; i < 6; ++i) {
    // Ribs start every 0.155 of the rubber's height. The last starts at 0.08 + 5 * 0.155 = 0.855
    // and ends at 0.915, so all six stay on the rubber.
    const float y = lo.y + w * 0.08f + inner * (0.08f + 0.155f * static_cast<float>(i));
    canvas_.Rect({lo.x + w * 0.16f, y}, {hi.x - w * 0.16f, y + inner * 0.06f}, shine);
  }
  // Fills the middle of the bottom tenth of the box, which the plate leaves free.
  canvas_.Rect({min_.x + w * 0.3f, min_.y}, {max_.x - w * 0.3f, min_.y + h * 0.1f}, Dark(color, 0.35f, 1.f));
}

void HudIconPainter::PaintDrops(const engine::SpriteArea& area) {
  // Drops on the glass: a fixed scatter of small rings and dots that slide
  // slowly down and wrap; the image's colour and alpha tint them.
  const glm::vec4 color = area.color;
  const glm::vec2 size = max_ - min_;
  // Rises from 0 to 1 over 20 units of the clock and then starts again. The remainder is taken in
  // double precision before narrowing, so a large clock value does not make the motion coarse.
  const float drift = static_cast<float>(std::fmod(area.clock, 20.0) / 20.0);
  // Drop sizes are given for a picture 1080 high. At that height the scale is 1.6, and radii of 4
  // to 18 become 6.4 to 28.8.
  const float scale = size.y / 1080.f * 1.6f;
  for (unsigned i = 0; i < 70; ++i) {
    // The three offsets keep the indices apart, so position and size never read the same sample.
    const float u = Scatter(i * 3U + 1U), v0 = Scatter(i * 3U + 2U), r = 4.f + 14.f * Scatter(i * 3U + 3U);
    const float speed = 0.2f + 0.8f * Scatter(i * 7U + 5U);
    // Moves the drop down and brings it back in at the top. With v0 0.25, drift 0.5 and speed 0.8
    // the sum is 1.15, its remainder 0.15 and v 0.85: the drop fell 0.4, passing the bottom edge
    // by 0.15.
    const float v = 1.f - std::fmod(1.f - v0 + drift * speed, 1.f);
    const glm::vec2 at = min_ + size * glm::vec2(u, v);
    canvas_.Circle(at, r * scale, color, r * scale * 0.55f);
    canvas_.Circle(at + glm::vec2(-r, r) * (0.25f * scale), r * scale * 0.25f, glm::vec4(1.f, 1.f, 1.f, color.a));
  }
}

void HudIconPainter::PaintPointer(float angle, glm::vec4 color) {
  // An arrow head on a short stem, turned with the object about the screen's axis.
  const glm::vec2 up{-std::sin(angle), std::cos(angle)}, side{up.y, -up.x};
  auto at = [&](float u, float v) { return centre_ + up * (radius_ * v) + side * (radius_ * u); };
  canvas_.Circle(centre_, radius_, color * glm::vec4(0.25f, 0.25f, 0.25f, 0.6f));
  canvas_.Triangle(at(-0.6f, 0.05f), at(0.6f, 0.05f), at(0.f, 0.85f), color);
  // The stem ends at 0.1, a little above the head's base at 0.05, so the two overlap without a
  // gap.
  canvas_.Triangle(at(-0.2f, -0.7f), at(0.2f, -0.7f), at(0.2f, 0.1f), color);
  canvas_.Triangle(at(-0.2f, -0.7f), at(0.2f, 0.1f), at(-0.2f, 0.1f), color);
}

void HudIconPainter::PaintRadio(glm::vec4 color) {
  // A radio set: a body with a speaker grille, a dial and an aerial.
  const glm::vec4 dark = Dark(color, 0.2f, 1.f);
  // The aerial goes first so that the body, whose top is at 0.38, covers its foot at 0.35.
  Line(At(0.25f, 0.35f), At(0.7f, 0.85f), radius_ * 0.08f, color);
  canvas_.Rect(At(-0.8f, -0.6f), At(0.8f, 0.38f), color);
  canvas_.Circle(At(-0.35f, -0.12f), radius_ * 0.3f, dark);
  canvas_.Circle(At(-0.35f, -0.12f), radius_ * 0.12f, color);
  canvas_.Rect(At(0.12f, 0.05f), At(0.62f, 0.22f), dark);
  for (int i = 0; i < 3; ++i)
    canvas_.Rect(At(0.12f, -0.45f + 0.15f * static_cast<float>(i)), At(0.62f, -0.38f + 0.15f * static_cast<float>(i)),
                 dark);
}

void HudIconPainter::PaintHorn(glm::vec4 color) {
  // A trumpet horn with sound waves leaving its bell.
  canvas_.Rect(At(-0.85f, -0.16f), At(-0.45f, 0.16f), color);
  canvas_.Triangle(At(-0.5f, -0.12f), At(0.25f, -0.55f), At(0.25f, 0.55f), color);
  canvas_.Triangle(At(-0.5f, -0.12f), At(0.25f, 0.55f), At(-0.5f, 0.12f), color);
  for (int i = 0; i < 2; ++i) {
    // The arcs have radii 0.45 and 0.67 about x 0.05. Even the ends of the inner one, near x 0.33,
    // stay to the right of the bell at 0.25.
    const float rr = 0.45f + 0.22f * static_cast<float>(i);
    const int steps = 8;
    for (int s = 0; s < steps; ++s) {
      // Each arc runs from -0.9 to 0.9 radians in eight straight pieces. Multiplying by the float
      // first keeps the division from being a whole-number one.
      const float a0 = -0.9f + 1.8f * static_cast<float>(s) / steps, a1 = -0.9f + 1.8f * static_cast<float>(s + 1) / steps;
      Line(At(0.05f + rr * std::cos(a0), rr * std::sin(a0)), At(0.05f + rr * std::cos(a1), rr * std::sin(a1)),
           radius_ * 0.08f, color);
    }
  }
}

void HudIconPainter::PaintEngineStart(glm::vec4 color) {
  // The power symbol: a ring open at the top with a bar through the gap.
  const int steps = 24;
  // Angles start at the right and grow anticlockwise, so the top is half of pi. Leaving out 0.55
  // radians on either side of it opens a gap of about 63 degrees for the bar.
  const float from = kPi * 0.5f + 0.55f, to = kPi * 2.5f - 0.55f;
  for (int s = 0; s < steps; ++s) {
    const float a0 = from + (to - from) * static_cast<float>(s) / steps;
    const float a1 = from + (to - from) * static_cast<float>(s + 1) / steps;
    Line(At(0.62f * std::cos(a0), 0.62f * std::sin(a0)), At(0.62f * std::cos(a1), 0.62f * std::sin(a1)),
         radius_ * 0.17f, color);
  }
  Line(At(0.f, 0.05f), At(0.f, 0.85f), radius_ * 0.17f, color);
}

void HudIconPainter::PaintControlButtons(glm::vec4 color) {
  // Two round steering buttons side by side.
  for (float side : {-1.f, 1.f}) {
    // Centres 0.45 out with a radius of 0.42 keep the two rings 0.06 apart.
    const glm::vec2 c = At(side * 0.45f, 0.f);
    canvas_.Circle(c, radius_ * 0.42f, color, radius_ * 0.34f);
    const glm::vec2 tip = c + glm::vec2(side * radius_ * 0.24f, 0.f);
    canvas_.Triangle(tip, tip + glm::vec2(-side * radius_ * 0.34f, radius_ * 0.22f),
                     tip + glm::vec2(-side * radius_ * 0.34f, -radius_ * 0.22f), color);
  }
}

void HudIconPainter::PaintControlTilt(glm::vec4 color) {
  // A phone leaning over, with curved arrows showing the tilt.
  const float a = -0.35f;
  // The phone's own axes, leaning about 20 degrees clockwise. Its body and screen are triangle
  // pairs because Rect takes only two opposite corners of an upright box.
  const glm::vec2 u{std::cos(a), std::sin(a)}, v{-u.y, u.x};
  auto at = [&](float x, float y) { return centre_ + (u * x + v * y) * radius_; };
  canvas_.Triangle(at(-0.3f, -0.6f), at(0.3f, -0.6f), at(0.3f, 0.6f), color);
  canvas_.Triangle(at(-0.3f, -0.6f), at(0.3f, 0.6f), at(-0.3f, 0.6f), color);
  const glm::vec4 screen = Dark(color, 0.25f, 1.f);
  canvas_.Triangle(at(-0.22f, -0.42f), at(0.22f, -0.42f), at(0.22f, 0.5f), screen);
  canvas_.Triangle(at(-0.22f, -0.42f), at(0.22f, 0.5f), at(-0.22f, 0.5f), screen);
  // The slanted directions are normalized because Arrow scales its parts by the direction's
  // length. The second arrow is the first one turned half a turn about the centre.
  Arrow(At(-0.85f, 0.35f), glm::normalize(glm::vec2(-0.3f, -1.f)), radius_ * 0.35f, color);
  Arrow(At(0.85f, -0.35f), glm::normalize(glm::vec2(0.3f, 1.f)), radius_ * 0.35f, color);
}

void HudIconPainter::PaintDoor(bool open, glm::vec4 color) {
  // A bus door frame; open, the two leaves fold aside with arrows outwards,
  // closed they meet with arrows inwards.
  canvas_.Frame(At(-0.75f, -0.85f), At(0.75f, 0.85f), radius_ * 0.1f, color);
  // The distance from the middle to each leaf's inner edge. Open leaves are 0.2 wide, from 0.42 to
  // 0.62, while closed ones leave a slit of only 0.06 between them.
  const float gap = open ? 0.42f : 0.03f;
  const glm::vec4 glass = Dark(color, 0.55f, 0.8f);
  canvas_.Rect(At(-0.62f, -0.72f), At(-gap, 0.72f), glass);
  canvas_.Rect(At(gap, -0.72f), At(0.62f, 0.72f), glass);
  // Open: the tips point out from the middle; closed: in towards it.
  const float tip = open ? 0.62f : 0.1f, dir = open ? 1.f : -1.f;
  Arrow(At(tip, 0.f), {dir, 0.f}, radius_ * 0.32f, color);
  Arrow(At(-tip, 0.f), {-dir, 0.f}, radius_ * 0.32f, color);
}

void HudIconPainter::PaintRoundButton(glm::vec4 color) {
  // A disc in the button's colour on a darker lip, with a light rim and a
  // shine on its upper half, so it reads as something to press.
  const float lip = std::max(2.f, radius_ * 0.07f);
  canvas_.Circle(centre_, radius_, Dark(color, 0.45f, 1.f));
  canvas_.Circle(centre_ + glm::vec2(0.f, lip * 0.5f), radius_ - lip * 0.5f, color);
  canvas_.Circle(centre_ + glm::vec2(0.f, lip * 0.5f), radius_ - lip * 0.5f,
                 glm::vec4(1.f, 1.f, 1.f, 0.35f * color.a), radius_ - lip * 1.5f);
  canvas_.Circle(At(0.f, 0.3f), radius_ * 0.55f, glm::vec4(1.f, 1.f, 1.f, 0.1f * color.a));
}

}  // namespace game
