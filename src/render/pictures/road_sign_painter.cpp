/*
 * Draws a road sign as flat layers: first the body given by the style's shape, then the pictogram
 * given by its kind. Paint stores the area's centre, half size and alpha in the painter, and the
 * shape helpers read them through At, Units and Ink, so Paint has to set them before anything is
 * drawn. Pictograms are written in sign units and end up as canvas triangles, rects, circles and
 * captions. Later shapes are meant to cover earlier ones, so the order of calls is part of each
 * picture.
 */
#include "render/pictures/road_sign_painter.h"

#include "platform/ui/sprite_canvas.h"
#include "platform/ui/sprite_painters.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace game {

namespace {

using Kind = RoadSignStyle::Kind;
using Shape = RoadSignStyle::Shape;

constexpr float kPi = glm::pi<float>();

// The palette is opaque; Ink multiplies in the area's alpha when a shape is drawn.
const glm::vec4 kRed{0.82f, 0.08f, 0.1f, 1.f};
const glm::vec4 kWhite{1.f, 1.f, 1.f, 1.f};
const glm::vec4 kBlack{0.06f, 0.06f, 0.07f, 1.f};
const glm::vec4 kBlue{0.05f, 0.3f, 0.68f, 1.f};
const glm::vec4 kBoardEdge{0.3f, 0.32f, 0.35f, 1.f};
const glm::vec4 kBoardFace{0.86f, 0.87f, 0.88f, 1.f};

// The warning triangle: its centroid sits below the box's centre so that the
// triangle, apex up, fills the box's height evenly.
const glm::vec2 kWarningCentroid{0.f, -0.254f};
// The apex centre lies at -0.254 + 2 * 0.508 = 0.762 and the base at -0.254 - 0.508 = -0.762. With
// the 0.1 corner the triangle spans -0.862 to 0.862. Changing this value means moving the centroid
// to minus half of it.
constexpr float kWarningInradius = 0.508f;  // to the centres of the rounded corners
constexpr float kWarningCorner = 0.1f;
constexpr float kWarningBorder = 0.15f;

// Turns p anticlockwise about a point, in radians with y up: (1, 0) about the origin by a quarter
// turn gives (0, 1).
glm::vec2 Rotated(glm::vec2 p, glm::vec2 about, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  const glm::vec2 d = p - about;
  return about + glm::vec2(d.x * c - d.y * s, d.x * s + d.y * c);
}

}  // namespace

void RoadSignPainter::Paint(const RoadSignStyle& style, const engine::SpriteArea& area) {
  centre_ = (area.min + area.max) * 0.5f;
  // The smaller side sets the scale, so signs keep their proportions in an oblong area. An area of
  // 200 by 100 gives a half of 50, and x = 0.5 lands 25 right of the centre.
  half_ = std::min(area.max.x - area.min.x, area.max.y - area.min.y) * 0.5f;
  alpha_ = area.color.a;
  PaintBody(style.shape);
  switch (style.kind) {
    case Kind::None:
    case Kind::Board: break;
    case Kind::TurnLeft: PaintTurn(false); break;
    case Kind::TurnRight: PaintTurn(true); break;
    case Kind::Animals: PaintAnimals(); break;
    case Kind::DangerousCurve: PaintDangerousCurve(); break;
    case Kind::Slippery: PaintSlippery(); break;
    case Kind::Tunnel: PaintTunnel(); break;
    case Kind::Brakes: PaintBrakes(); break;
    case Kind::SlopeDown: PaintSlope(true); break;
    case Kind::SlopeUp: PaintSlope(false); break;
    case Kind::Destination: PaintDestination(); break;
    case Kind::Bridge: PaintBridge(); break;
    case Kind::SpeedCamera: PaintSpeedCamera(); break;
    case Kind::LowFuel: PaintLowFuel(); break;
  }
}

// ---- shapes -----------------------------------------------------------------

void RoadSignPainter::Disc(glm::vec2 centre, float radius, glm::vec4 colour, float inner) {
  // Both radii are scaled alike, so a ring such as the one in PaintBrakes keeps its proportions at
  // any size.
  canvas_.Circle(At(centre), Units(radius), Ink(colour), Units(inner));
}

void RoadSignPainter::Arc(glm::vec2 centre, float radius, float inner, float from, float to, glm::vec4 colour) {
  // One step covers at most about 7.5 degrees, so a quarter turn takes about 12; short arcs still
  // get three. The absolute value lets an arc run in either direction.
  const int steps = std::max(3, static_cast<int>(std::ceil(std::fabs(to - from) / (kPi / 24.f))));
  const glm::vec4 ink = Ink(colour);
  for (int i = 0; i < steps; ++i) {
    const float a0 = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
    const float a1 = from + (to - from) * static_cast<float>(i + 1) / static_cast<float>(steps);
    const glm::vec2 d0{std::cos(a0), std::sin(a0)}, d1{std::cos(a1), std::sin(a1)};
    // Without an inner radius the slices meet at the centre as a pie. Otherwise two triangles per
    // step fill the piece of ring between the radii.
    if (inner <= 0.f) {
      canvas_.Triangle(At(centre), At(centre + d0 * radius), At(centre + d1 * radius), ink);
    } else {
      canvas_.Triangle(At(centre + d0 * inner), At(centre + d0 * radius), At(centre + d1 * radius), ink);
      canvas_.Triangle(At(centre + d0 * inner), At(centre + d1 * radius), At(centre + d1 * inner), ink);
    }
  }
}

void RoadSignPainter::Box(glm::vec2 min, glm::vec2 max, glm::vec4 colour) { canvas_.Rect(At(min), At(max), Ink(colour)); }

void RoadSignPainter::RoundBox(glm::vec2 min, glm::vec2 max, float radius, glm::vec4 colour) {
  // A full-height middle, two side strips and four quarter pies touch without overlapping, so a
  // translucent colour isn't laid down twice. The radius must not exceed half the shorter side, or
  // the strips turn inside out.
  Box({min.x + radius, min.y}, {max.x - radius, max.y}, colour);
  Box({min.x, min.y + radius}, {min.x + radius, max.y - radius}, colour);
  Box({max.x - radius, min.y + radius}, {max.x, max.y - radius}, colour);
  const glm::vec2 corners[] = {{max.x - radius, max.y - radius}, {min.x + radius, max.y - radius},
                               {min.x + radius, min.y + radius}, {max.x - radius, min.y + radius}};
  // The corners are listed from the top right anticlockwise, so corner k covers the quarter from k
  // * 90 degrees.
  for (int k = 0; k < 4; ++k) Arc(corners[k], radius, 0.f, kPi * 0.5f * k, kPi * 0.5f * (k + 1), colour);
}

void RoadSignPainter::Polygon(std::initializer_list<glm::vec2> convex, glm::vec4 colour) {
  if (convex.size() < 3) return;
  const glm::vec2* p = convex.begin();
  // A fan from the first point, n points giving n - 2 triangles. It fills correctly only when the
  // outline is convex and its points are in order.
  for (std::size_t i = 1; i + 1 < convex.size(); ++i) canvas_.Triangle(At(p[0]), At(p[i]), At(p[i + 1]), Ink(colour));
}

void RoadSignPainter::Ellipse(glm::vec2 centre, glm::vec2 radii, float angle, glm::vec4 colour) {
  constexpr int kSteps = 32;
  auto point = [&](int i) {
    const float a = 2.f * kPi * static_cast<float>(i) / kSteps;
    return Rotated(centre + glm::vec2(std::cos(a) * radii.x, std::sin(a) * radii.y), centre, angle);
  };
  // The outline is turned about its own centre, so the centre can serve as the tip of all 32
  // slices.
  for (int i = 0; i < kSteps; ++i) canvas_.Triangle(At(centre), At(point(i)), At(point(i + 1)), Ink(colour));
}

void RoadSignPainter::RoundTriangle(glm::vec2 centroid, float inradius, float corner, glm::vec4 colour) {
  // In an equilateral triangle the corners lie twice as far from the centroid as the sides. Here
  // inradius is the distance to the sides before rounding, and corner then pushes the whole
  // outline out by that much.
  const float side = std::sqrt(3.f) * inradius;
  const glm::vec2 p[] = {centroid + glm::vec2(0.f, 2.f * inradius), centroid + glm::vec2(-side, -inradius),
                         centroid + glm::vec2(side, -inradius)};
  Polygon({p[0], p[1], p[2]}, colour);
  if (corner <= 0.f) return;
  for (int i = 0; i < 3; ++i) {
    const glm::vec2 a = p[i], b = p[(i + 1) % 3];
    const glm::vec2 d = glm::normalize(b - a);
    const glm::vec2 out = glm::vec2(d.y, -d.x) * corner;  // the corners run anticlockwise
    // A strip widens each side by the corner radius, and a disc at each corner closes the gap
    // between two strips.
    Polygon({a, a + out, b + out, b}, colour);
    Disc(a, corner, colour);
  }
}

void RoadSignPainter::Stroke(const std::vector<glm::vec2>& points, float width, glm::vec4 colour) {
  const float halfWidth = width * 0.5f;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    const glm::vec2 a = points[i], b = points[i + 1];
    const float length = glm::length(b - a);
    // Coinciding points have no direction, and dividing by their length would spoil the normal.
    // Their discs are still drawn below.
    if (length < 1e-4f) continue;
    const glm::vec2 n = glm::vec2(a.y - b.y, b.x - a.x) / length * halfWidth;
    Polygon({a - n, b - n, b + n, a + n}, colour);
  }
  // The discs fill the wedges that open at bends and round off the ends, so a stroke reaches half
  // its width beyond its end points.
  for (const glm::vec2& p : points) Disc(p, halfWidth, colour);
}

void RoadSignPainter::Label(const std::string& text, glm::vec2 centre, float height, glm::vec4 colour) {
  // The text size is a whole number of at least 6. A height of 0.3 on a sign with a half of 50
  // gives 15; with a half of 10 it would be 3 and is raised to 6.
  canvas_.Caption(text, At(centre), std::max(6, static_cast<int>(std::lround(Units(height)))), Ink(colour));
}

// ---- bodies -----------------------------------------------------------------

void RoadSignPainter::PaintBody(Shape shape) {
  switch (shape) {
    case Shape::None: break;
    case Shape::Plain:
      RoundBox({-0.92f, -0.66f}, {0.92f, 0.66f}, 0.12f, kBoardEdge);
      RoundBox({-0.85f, -0.59f}, {0.85f, 0.59f}, 0.07f, kBoardFace);
      break;
    case Shape::Warning:
      RoundTriangle(kWarningCentroid, kWarningInradius, kWarningCorner, kRed);
      // The inset counts both corner radii: 0.508 + 0.1 - 0.15 - 0.03 = 0.428, plus its own 0.03
      // corner, puts the white edge at 0.458. The red one is at 0.608, which leaves a border of
      // exactly 0.15 along the sides.
      RoundTriangle(kWarningCentroid, kWarningInradius + kWarningCorner - kWarningBorder - 0.03f, 0.03f, kWhite);
      break;
    case Shape::Mandatory:
      Disc({0.f, 0.f}, 0.96f, kWhite);
      Disc({0.f, 0.f}, 0.9f, kBlue);
      break;
    case Shape::Information:
      RoundBox({-0.8f, -0.96f}, {0.8f, 0.96f}, 0.12f, kBlue);
      RoundBox({-0.74f, -0.9f}, {0.74f, 0.9f}, 0.08f, kWhite);
      RoundBox({-0.7f, -0.86f}, {0.7f, 0.86f}, 0.05f, kBlue);
      break;
  }
}

// ---- pictograms -------------------------------------------------------------

// Ahead, then a quarter turn to the side, ending in an arrow head.
void RoadSignPainter::PaintTurn(bool right) {
  // The sign of s mirrors the x coordinates. For a right turn the stem stands at -0.3, the bend's
  // centre at 0 and the arrow's tip at 0.64.
  const float s = right ? 1.f : -1.f;
  const float w = 0.21f, bendRadius = 0.3f;
  const float stemX = -0.3f * s, bendY = -0.02f, armY = bendY + bendRadius;
  Box({std::min(stemX - w * 0.5f, stemX + w * 0.5f), -0.62f}, {std::max(stemX - w * 0.5f, stemX + w * 0.5f), bendY},
      kWhite);
  const glm::vec2 bend{stemX + bendRadius * s, bendY};
  // Angles can't be mirrored by a factor, so each side names its own quarter: upper left for a
  // right turn, upper right for a left one. The radii lie half a stroke either side of the bend,
  // so the ring meets stem and arm flush.
  Arc(bend, bendRadius + w * 0.5f, bendRadius - w * 0.5f, right ? kPi * 0.5f : 0.f, right ? kPi : kPi * 0.5f, kWhite);
  const float headX = 0.16f * s;
  // For a left turn headX is -0.16, left of the bend, so min and max put the box's corners back in
  // order.
  Box({std::min(bend.x, headX), armY - w * 0.5f}, {std::max(bend.x, headX), armY + w * 0.5f}, kWhite);
  Polygon({{headX, armY + 0.3f}, {0.64f * s, armY}, {headX, armY - 0.3f}}, kWhite);
}

// A road bending sharply to the right, narrowing into the distance.
void RoadSignPainter::PaintDangerousCurve() {
  constexpr int kBend = 14;
  constexpr float kRadius = 0.34f, kTurn = 1.22f;  // a 70 degree bend
  // The arc starts at 0.14 - 0.34 = -0.2, straight above the first point, so the lead-in runs into
  // it without a kink.
  const glm::vec2 bend{0.14f, -0.42f};
  std::vector<glm::vec2> centre{{-0.2f, -0.7f}};
  for (int i = 0; i <= kBend; ++i) {
    const float a = kPi - kTurn * static_cast<float>(i) / kBend;
    centre.push_back(bend + glm::vec2(std::cos(a), std::sin(a)) * kRadius);
  }
  const float out = kPi - kTurn;
  // The last piece follows the arc's tangent for a clockwise sweep, to the right and slightly up.
  centre.push_back(centre.back() + glm::vec2(std::sin(out), -std::cos(out)) * 0.2f);
  // Cross-sections of the band, from 0.22 wide at the bottom to 0.1 at the far end.
  std::vector<glm::vec2> left, right;
  for (std::size_t i = 0; i < centre.size(); ++i) {
    // The direction comes from the neighbours on both sides; at the ends the index is clamped and
    // the point itself stands in for the missing one.
    const glm::vec2 ahead = centre[std::min(i + 1, centre.size() - 1)] - centre[i == 0 ? 0 : i - 1];
    const glm::vec2 n = glm::normalize(glm::vec2(-ahead.y, ahead.x));
    const float width = 0.22f - 0.12f * static_cast<float>(i) / static_cast<float>(centre.size() - 1);
    left.push_back(centre[i] + n * (width * 0.5f));
    right.push_back(centre[i] - n * (width * 0.5f));
  }
  for (std::size_t i = 0; i + 1 < centre.size(); ++i) Polygon({left[i], right[i], right[i + 1], left[i + 1]}, kBlack);
}

// A car sliding sideways over two wavy skid marks.
void RoadSignPainter::PaintSlippery() {
  const glm::vec2 pivot{0.f, -0.14f};
  const float tilt = 0.26f;
  // Only the car goes through this turn of about 15 degrees; the skid marks stay upright.
  auto r = [&](float x, float y) { return Rotated({x, y}, pivot, tilt); };
  Polygon({r(-0.25f, -0.22f), r(0.25f, -0.22f), r(0.25f, -0.08f), r(-0.25f, -0.08f)}, kBlack);
  Polygon({r(-0.17f, -0.08f), r(0.17f, -0.08f), r(0.12f, 0.04f), r(-0.12f, 0.04f)}, kBlack);
  Polygon({r(-0.23f, -0.27f), r(-0.12f, -0.27f), r(-0.12f, -0.2f), r(-0.23f, -0.2f)}, kBlack);
  Polygon({r(0.12f, -0.27f), r(0.23f, -0.27f), r(0.23f, -0.2f), r(0.12f, -0.2f)}, kBlack);
  for (float side : {-1.f, 1.f}) {
    std::vector<glm::vec2> mark;
    constexpr int kSteps = 16;
    for (int i = 0; i <= kSteps; ++i) {
      const float t = static_cast<float>(i) / kSteps;
      const float y = -0.34f - 0.32f * t;
      // Only the drift from 0.12 to 0.18 is mirrored by side. The sine keeps its sign, so both
      // marks wave the same way.
      mark.push_back({side * (0.12f + 0.06f * t) + 0.08f * std::sin(t * 2.f * kPi), y});
    }
    Stroke(mark, 0.05f, kBlack);
  }
}

// A leaping deer.
void RoadSignPainter::PaintAnimals() {
  // The deer faces left and stays low because the triangle narrows upwards. Its parts share one
  // black and overlap at the joints, which hides the seams.
  Ellipse({0.04f, -0.28f}, {0.24f, 0.1f}, 0.2f, kBlack);
  Stroke({{-0.12f, -0.25f}, {-0.22f, -0.09f}}, 0.12f, kBlack);
  Ellipse({-0.27f, -0.05f}, {0.09f, 0.05f}, -0.35f, kBlack);
  Polygon({{-0.22f, -0.03f}, {-0.15f, 0.04f}, {-0.2f, -0.07f}}, kBlack);
  Stroke({{-0.22f, -0.01f}, {-0.18f, 0.1f}, {-0.1f, 0.16f}}, 0.035f, kBlack);
  Stroke({{-0.19f, 0.06f}, {-0.26f, 0.14f}}, 0.035f, kBlack);
  Stroke({{-0.1f, -0.32f}, {-0.24f, -0.38f}, {-0.3f, -0.5f}}, 0.06f, kBlack);
  Stroke({{-0.06f, -0.34f}, {-0.18f, -0.45f}, {-0.17f, -0.57f}}, 0.06f, kBlack);
  Stroke({{0.18f, -0.32f}, {0.3f, -0.44f}, {0.46f, -0.5f}}, 0.065f, kBlack);
  Stroke({{0.15f, -0.34f}, {0.25f, -0.5f}, {0.37f, -0.6f}}, 0.06f, kBlack);
  Stroke({{0.25f, -0.21f}, {0.31f, -0.15f}}, 0.05f, kBlack);
}

// A tunnel mouth in a black portal.
void RoadSignPainter::PaintTunnel() {
  Box({-0.44f, -0.64f}, {0.44f, -0.26f}, kBlack);
  Arc({0.f, -0.26f}, 0.44f, 0.f, 0.f, kPi, kBlack);
  // The opening must follow the portal, which it cuts into. Each half disc has the radius of its
  // box's half width, so walls and vault join smoothly.
  Box({-0.24f, -0.64f}, {0.24f, -0.32f}, kWhite);
  Arc({0.f, -0.32f}, 0.24f, 0.f, 0.f, kPi, kWhite);
}

// The brake warning lamp: "!" in a circle between two arcs.
void RoadSignPainter::PaintBrakes() {
  const glm::vec2 c{0.f, -0.27f};
  Disc(c, 0.25f, kBlack, 0.18f);
  Box({c.x - 0.035f, c.y - 0.04f}, {c.x + 0.035f, c.y + 0.14f}, kBlack);
  Disc({c.x, c.y - 0.1f}, 0.04f, kBlack);
  // Each arc reaches about 54 degrees either side of the horizontal, leaving the ring open above
  // and below.
  Arc(c, 0.38f, 0.31f, -0.95f, 0.95f, kBlack);
  Arc(c, 0.38f, 0.31f, kPi - 0.95f, kPi + 0.95f, kBlack);
}

// A steep wedge with its gradient.
void RoadSignPainter::PaintSlope(bool down) {
  const float s = down ? 1.f : -1.f;  // down: high on the left, driving to the right
  Polygon({{-0.5f * s, -0.64f}, {0.58f * s, -0.64f}, {-0.5f * s, -0.22f}}, kBlack);
  // Only the caption's place is mirrored, towards the low end where the wedge leaves room. The
  // text is fixed and the wedge isn't to scale: it rises 0.42 over 1.08.
  Label("10%", {0.13f * s, -0.17f}, 0.27f, kBlack);
}

// An arched bridge with railings over water.
void RoadSignPainter::PaintBridge() {
  Box({-0.5f, -0.26f}, {0.5f, -0.17f}, kBlack);
  Box({-0.5f, -0.08f}, {0.5f, -0.05f}, kBlack);
  for (int i = 0; i <= 6; ++i) {
    const float x = -0.47f + 0.94f * static_cast<float>(i) / 6.f;
    Box({x - 0.015f, -0.17f}, {x + 0.015f, -0.06f}, kBlack);
  }
  // The arch tops out at -0.62 + 0.36 = -0.26, the underside of the deck, and its feet meet the
  // inner edges of the piers.
  Arc({0.f, -0.62f}, 0.36f, 0.27f, 0.f, kPi, kBlack);
  Box({-0.5f, -0.62f}, {-0.36f, -0.26f}, kBlack);
  Box({0.36f, -0.62f}, {0.5f, -0.26f}, kBlack);
  for (float y : {-0.5f, -0.6f}) {
    std::vector<glm::vec2> wave;
    for (int i = 0; i <= 12; ++i) {
      const float t = static_cast<float>(i) / 12.f;
      // Two full waves within 0.2 of the middle, narrow enough to stay inside the arch's 0.27
      // opening.
      wave.push_back({-0.2f + 0.4f * t, y + 0.025f * std::sin(t * 4.f * kPi)});
    }
    Stroke(wave, 0.035f, kBlack);
  }
}

// A map pin over the spot it marks.
void RoadSignPainter::PaintDestination() {
  Ellipse({0.f, -0.58f}, {0.36f, 0.1f}, 0.f, kWhite);
  Ellipse({0.f, -0.58f}, {0.27f, 0.055f}, 0.f, kBlue);
  const glm::vec2 head{0.f, 0.22f};
  Disc(head, 0.34f, kWhite);
  // The upper corners lie on the head's rim where the sides touch it as tangents, so disc and
  // point merge into one drop. The tip ends at the centre of the ellipses.
  Polygon({{-0.305f, 0.07f}, {0.f, -0.58f}, {0.305f, 0.07f}}, kWhite);
  Disc(head, 0.14f, kBlue);
}

// A camera with its lens and flash.
void RoadSignPainter::PaintSpeedCamera() {
  RoundBox({-0.52f, -0.3f}, {0.46f, 0.2f}, 0.07f, kWhite);
  // The hump starts 0.06 below the body's top edge, so its lower rounded corners vanish into the
  // body.
  RoundBox({-0.3f, 0.14f}, {0.02f, 0.32f}, 0.04f, kWhite);
  Disc({-0.05f, -0.05f}, 0.2f, kBlue);
  Disc({-0.05f, -0.05f}, 0.13f, kWhite);
  Disc({-0.05f, -0.05f}, 0.07f, kBlue);
  Box({0.24f, 0.04f}, {0.38f, 0.13f}, kBlue);
  Stroke({{0.32f, 0.36f}, {0.4f, 0.48f}}, 0.04f, kWhite);
  Stroke({{0.44f, 0.3f}, {0.56f, 0.36f}}, 0.04f, kWhite);
  Label("60", {0.f, -0.6f}, 0.3f, kWhite);
}

// A fuel pump with its hose and nozzle.
void RoadSignPainter::PaintLowFuel() {
  RoundBox({-0.4f, -0.52f}, {0.12f, 0.5f}, 0.06f, kWhite);
  Box({-0.31f, 0.14f}, {0.03f, 0.4f}, kBlue);
  Box({-0.48f, -0.62f}, {0.2f, -0.52f}, kWhite);
  // The hose starts just inside the pump's right edge, which hides its round end, and stops at the
  // middle of the nozzle's lower edge.
  Stroke({{0.1f, -0.1f}, {0.28f, -0.1f}, {0.34f, -0.04f}, {0.34f, 0.3f}, {0.24f, 0.4f}}, 0.07f, kWhite);
  Polygon({{0.2f, 0.36f}, {0.3f, 0.46f}, {0.24f, 0.52f}, {0.14f, 0.42f}}, kWhite);
}

}  // namespace game
