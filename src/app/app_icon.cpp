/*
 * Draws a small picture of a bus on a road as RGBA bytes, at whatever square size is asked for,
 * without an image file. Shapes are distance functions in 0..1 units, so the same numbers serve
 * every size. For each pixel, AppIconPixels averages a grid of Sample results, and Sample paints
 * the shapes back to front.
 */
#include "app/app_icon.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace app {

namespace {

struct Color {
  float r, g, b, a;
};

// Distance from p to a rounded box (centre c, half size h, corner radius r);
// negative inside. Coordinates are in icon units, 0..1 with y down.
float RoundedBox(float px, float py, float cx, float cy, float hx, float hy, float r) {
  // Adding r back measures from the box shrunk by the radius, and subtracting r at the end rounds
  // the corners. For the sky tile, the point (0.02, 0.02) gives qx = qy = 0.12, so 0.170 - 0.12 =
  // 0.05: outside, the corner is cut.
  const float qx = std::abs(px - cx) - hx + r;
  const float qy = std::abs(py - cy) - hy + r;
  const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
  return outside + std::min(std::max(qx, qy), 0.f) - r;
}

float Circle(float px, float py, float cx, float cy, float r) { return std::hypot(px - cx, py - cy) - r; }

// The picture at one point: later shapes paint over earlier ones.
Color Sample(float x, float y) {
  Color c{0.f, 0.f, 0.f, 0.f};
  // A hit replaces the colour without blending, so the order of the calls decides what is visible.
  auto paint = [&c](float distance, Color over) {
    if (distance > 0.f) return;
    c = over;
  };
  const float sky = 0.35f + 0.35f * (1.f - y);
  paint(RoundedBox(x, y, 0.5f, 0.5f, 0.48f, 0.48f, 0.12f), {0.10f, sky * 0.8f, 0.85f, 1.f});
  paint(RoundedBox(x, y, 0.5f, 0.80f, 0.48f, 0.06f, 0.0f) + (y > 0.86f ? 1.f : 0.f), {0.22f, 0.24f, 0.28f, 1.f});
  // The bus body, its roof stripe, windows, door and wheels.
  paint(RoundedBox(x, y, 0.5f, 0.55f, 0.40f, 0.19f, 0.07f), {0.98f, 0.78f, 0.12f, 1.f});
  paint(RoundedBox(x, y, 0.5f, 0.64f, 0.40f, 0.025f, 0.f), {0.86f, 0.36f, 0.10f, 1.f});
  for (int i = 0; i < 4; ++i) {
    // Centres run 0.20, 0.335, 0.47, 0.605; the last window ends near 0.657, clear of the door's
    // left edge at 0.745.
    const float wx = 0.20f + 0.135f * static_cast<float>(i);
    paint(RoundedBox(x, y, wx, 0.47f, 0.052f, 0.065f, 0.02f), {0.70f, 0.88f, 0.98f, 1.f});
  }
  paint(RoundedBox(x, y, 0.79f, 0.53f, 0.045f, 0.125f, 0.02f), {0.55f, 0.75f, 0.90f, 1.f});
  for (float wx : {0.27f, 0.72f}) {
    paint(Circle(x, y, wx, 0.74f, 0.085f), {0.10f, 0.10f, 0.12f, 1.f});
    paint(Circle(x, y, wx, 0.74f, 0.04f), {0.75f, 0.75f, 0.78f, 1.f});
  }
  paint(Circle(x, y, 0.895f, 0.64f, 0.018f), {1.f, 0.97f, 0.75f, 1.f});
  return c;
}

}  // namespace

std::vector<std::uint8_t> AppIconPixels(int size) {
  // The result is sized from the clamped value: asking for 8 returns 16 x 16 x 4 = 1024 bytes.
  size = std::clamp(size, 16, 1024);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
  constexpr int kSub = 4;  // 4x4 samples a pixel smooth the edges
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      std::array<float, 4> sum{0.f, 0.f, 0.f, 0.f};
      for (int sy = 0; sy < kSub; ++sy) {
        for (int sx = 0; sx < kSub; ++sx) {
          const float x = (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSub) / static_cast<float>(size);
          const float y = (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSub) / static_cast<float>(size);
          const Color c = Sample(x, y);
          // Weighting by alpha keeps the black of transparent samples out of the edge colour.
          sum[0] += c.r * c.a;
          sum[1] += c.g * c.a;
          sum[2] += c.b * c.a;
          sum[3] += c.a;
        }
      }
      std::uint8_t* out = &pixels[(static_cast<std::size_t>(py) * static_cast<std::size_t>(size) + static_cast<std::size_t>(px)) * 4];
      const float alpha = sum[3] / (kSub * kSub);
      for (int i = 0; i < 3; ++i) {
        // Dividing by the summed alpha gives straight, not premultiplied, colour. With 4 of 16
        // samples covered, colour stays at full strength and alpha is 0.25, stored as 64.
        const float straight = sum[3] > 0.f ? sum[i] / sum[3] : 0.f;
        out[i] = static_cast<std::uint8_t>(std::lround(std::clamp(straight, 0.f, 1.f) * 255.f));
      }
      out[3] = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.f, 1.f) * 255.f));
    }
  }
  return pixels;
}

}  // namespace app
