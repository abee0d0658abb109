// Makes the game's surface textures into assets/textures/ (or the folder
// given as the first argument) as PNGs: road, kerb, pavement, grass and dirt,
// building fronts with windows by storey, the bus livery, door, route board
// and wheel, clothes, the showroom's floor and walls, water, bark, leaves
// and rock. Every picture is drawn from value noise and simple shapes with a
// fixed seed, so running it again writes the same files.
//
// Build and run: cmake --build build --target make_textures && build/make_textures
//
// Textures that a material tints are drawn light (near white) where the
// tint should show; the renderer multiplies texture by material colour.

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Rgb {
  float r, g, b;
};

Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Rgb Scale(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }

class Image {
 public:
  Image(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w * h), Rgb{1.f, 1.f, 1.f}) {}
  int w() const { return w_; }
  int h() const { return h_; }
  Rgb& At(int x, int y) {
    x = ((x % w_) + w_) % w_;
    y = ((y % h_) + h_) % h_;
    return px_[static_cast<std::size_t>(y * w_ + x)];
  }
  void Each(const std::function<Rgb(int, int, Rgb)>& f) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) At(x, y) = f(x, y, At(x, y));
  }
  void Rect(int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) At(x, y) = c;
  }
  bool Write(const std::string& path) const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(px_.size() * 3);
    for (const Rgb& p : px_)
      for (float v : {p.r, p.g, p.b}) bytes.push_back(static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f));
    // Rows are kept bottom-up (v = 0 first), as the renderer samples them.
    stbi_flip_vertically_on_write(1);
    return stbi_write_png(path.c_str(), w_, h_, 3, bytes.data(), w_ * 3) != 0;
  }

 private:
  int w_, h_;
  std::vector<Rgb> px_;
};

// Integer hash to 0..1.
float Hash(int x, int y, int seed) {
  unsigned n = static_cast<unsigned>(x) * 374761393U + static_cast<unsigned>(y) * 668265263U +
               static_cast<unsigned>(seed) * 2246822519U;
  n = (n ^ (n >> 13U)) * 1274126177U;
  n ^= n >> 16U;
  return static_cast<float>(n & 0xffffffU) / static_cast<float>(0xffffff);
}

// Value noise that tiles every `period` cells.
float Noise(float x, float y, int period, int seed) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  auto cell = [&](int i, int j) { return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed); };
  const float sx = fx * fx * (3.f - 2.f * fx), sy = fy * fy * (3.f - 2.f * fy);
  const float a = cell(x0, y0), b = cell(x0 + 1, y0), c = cell(x0, y0 + 1), d = cell(x0 + 1, y0 + 1);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Octaves of tiling noise over an image of `size` pixels, 0..1.
float Fractal(int x, int y, int size, int cells, int octaves, int seed) {
  float sum = 0.f, weight = 0.f, amp = 1.f;
  for (int o = 0; o < octaves; ++o) {
    const int period = cells << o;
    const float k = static_cast<float>(period) / static_cast<float>(size);
    sum += Noise(static_cast<float>(x) * k, static_cast<float>(y) * k, period, seed + o * 31) * amp;
    weight += amp;
    amp *= 0.5f;
  }
  return sum / weight;
}

// A 5x7 pixel font for the route board and the pump: digits, capitals, a point and a space.
const std::array<std::uint8_t, 7>* Glyph(char c) {
  static const std::array<std::uint8_t, 7> digits[10] = {
      {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
      {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
      {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
      {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
      {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}};
  static const std::array<std::uint8_t, 7> letters[26] = {
      {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}, {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E},
      {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}, {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C},
      {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}, {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10},
      {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}, {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},
      {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}, {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C},
      {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}, {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F},
      {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}, {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11},
      {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10},
      {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}, {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11},
      {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}, {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04},
      {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}, {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04},
      {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}, {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11},
      {0x11, 0x11, 0x11, 0x0A, 0x04, 0x04, 0x04}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}};
  static const std::array<std::uint8_t, 7> point = {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C};
  if (c == '.') return &point;
  if (c >= '0' && c <= '9') return &digits[c - '0'];
  if (c >= 'A' && c <= 'Z') return &letters[c - 'A'];
  return nullptr;
}

// Text in lit dots, each font pixel `dot` image pixels, top-left at (x, y) with y down.
void Text(Image& img, const std::string& text, int x, int y, int dot, Rgb on) {
  for (char c : text) {
    if (const auto* g = Glyph(c))
      for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
          if ((*g)[static_cast<std::size_t>(row)] & (0x10 >> col))
            for (int j = 1; j < dot; ++j)
              for (int i = 1; i < dot; ++i) img.At(x + col * dot + i, img.h() - 1 - (y + row * dot + j)) = on;
    x += 6 * dot;
  }
}

// Image rows run bottom-up here (v = 0 at the bottom, as the renderer samples),
// so `y` below is height above the bottom edge.

Image Asphalt(int size, bool lanes) {
  Image img(size, size);
  img.Each([&](int x, int y, Rgb) {
    const float n = Fractal(x, y, size, 8, 4, 11);
    const float grit = Hash(x, y, 12) > 0.93f ? 0.06f : (Hash(x, y, 13) < 0.05f ? -0.04f : 0.f);
    const float patch = Fractal(x, y, size, 2, 2, 14) > 0.68f ? -0.03f : 0.f;
    const float v = 0.3f + (n - 0.5f) * 0.1f + grit + patch;
    return Rgb{v, v, v * 1.04f};
  });
  if (lanes) {
    // u runs across the road: edge lines and a dashed centre line, the dash
    // half of each repeat along the road.
    const Rgb paint{0.92f, 0.92f, 0.86f};
    auto line = [&](float centre, float width, bool dashed) {
      const int x0 = static_cast<int>((centre - width * 0.5f) * static_cast<float>(size));
      const int x1 = static_cast<int>((centre + width * 0.5f) * static_cast<float>(size));
      for (int y = 0; y < size; ++y) {
        if (dashed && y >= size / 2) continue;
        for (int x = x0; x < x1; ++x) {
          const float wear = Fractal(x, y, size, 16, 2, 15);
          if (wear > 0.2f) img.At(x, y) = Mix(img.At(x, y), paint, std::min(1.f, (wear - 0.2f) * 3.f));
        }
      }
    };
    line(0.05f, 0.018f, false);
    line(0.95f, 0.018f, false);
    line(0.5f, 0.02f, true);
  }
  return img;
}

Image Kerb() {
  // Red and white blocks, two by two per repeat, so the stripes cross a kerb
  // whichever way it runs.
  const int size = 64;
  Image img(size, size);
  img.Each([&](int x, int y, Rgb) {
    const bool red = ((x / (size / 2)) + (y / (size / 2))) % 2 == 0;
    const float n = 0.94f + Hash(x, y, 21) * 0.06f;
    const bool joint = x % (size / 2) == 0 || y % (size / 2) == 0;
    Rgb c = red ? Rgb{0.78f, 0.12f, 0.1f} : Rgb{0.92f, 0.92f, 0.9f};
    if (joint) c = Scale(c, 0.7f);
    return Scale(c, n);
  });
  return img;
}

Image Pavement() {
  const int size = 256, slab = 64;
  Image img(size, size);
  img.Each([&](int x, int y, Rgb) {
    const int sx = x / slab, sy = y / slab;
    const float tone = 0.9f + Hash(sx, sy, 31) * 0.1f;
    const float n = Fractal(x, y, size, 16, 3, 32);
    const int ix = x % slab, iy = y % slab;
    const bool joint = ix < 2 || iy < 2;
    const float v = joint ? 0.55f : tone * (0.82f + (n - 0.5f) * 0.12f);
    return Rgb{v, v * 0.99f, v * 0.96f};
  });
  return img;
}

Image Grass() {
  const int size = 256;
  Image img(size, size);
  img.Each([&](int x, int y, Rgb) {
    const float n = Fractal(x, y, size, 8, 4, 41);
    const float blade = Hash(x, y / 3, 42);
    const float dry = Fractal(x, y, size, 4, 2, 43);
    Rgb c = Mix(Rgb{0.27f, 0.5f, 0.18f}, Rgb{0.5f, 0.55f, 0.25f}, std::clamp((dry - 0.55f) * 3.f, 0.f, 1.f));
    c = Scale(c, 0.8f + n * 0.35f + (blade > 0.85f ? 0.12f : 0.f) - (blade < 0.1f ? 0.1f : 0.f));
    return c;
  });
  return img;
}

Rgb DirtAt(int x, int y, int size) {
  const float n = Fractal(x, y, size, 8, 4, 51);
  const float pebble = Hash(x / 2, y / 2, 52);
  Rgb c = Scale(Rgb{0.55f, 0.42f, 0.29f}, 0.8f + n * 0.35f);
  if (pebble > 0.97f) c = Rgb{0.62f, 0.6f, 0.55f};
  if (pebble < 0.02f) c = Scale(c, 0.7f);
  return c;
}

Image Dirt() {
  const int size = 256;
  Image img(size, size);
  img.Each([&](int x, int y, Rgb) { return DirtAt(x, y, size); });
  return img;
}

Image DirtTrack() {
  // u across the track: two darker wheel ruts and a grassy strip between them.
  const int size = 256;
  Image img(size, size);
  img.Each([&](int x, int y, Rgb) {
    Rgb c = DirtAt(x, y, size);
    const float u = static_cast<float>(x) / static_cast<float>(size);
    const float wobble = (Fractal(x, y, size, 4, 2, 53) - 0.5f) * 0.04f;
    for (float rut : {0.3f, 0.7f})
      if (std::fabs(u - rut - wobble) < 0.07f) c = Scale(c, 0.78f);
    const float tuft = Fractal(x, y, size, 16, 2, 54);
    if (std::fabs(u - 0.5f - wobble) < 0.05f && tuft > 0.45f) c = Mix(c, Rgb{0.32f, 0.48f, 0.2f}, 0.8f);
    if ((u < 0.06f || u > 0.94f) && tuft > 0.4f) c = Mix(c, Rgb{0.34f, 0.5f, 0.22f}, 0.7f);
    return c;
  });
  return img;
}

// A building front: two windows across and two storeys up per repeat. The
// wall is drawn near white, so the building's paint tints it; the glass is
// dark enough that the tint hardly shows.
Image Facade(int style) {
  const int size = 256, cellW = size / 2, cellH = size / 2;
  Image img(size, size);
  img.Each([&](int x, int y, Rgb) {
    const float n = Fractal(x, y, size, 16, 3, 61 + style);
    float wall = 0.9f + (n - 0.5f) * 0.1f;
    if (style == 0) {  // brick courses
      const int row = y / 8;
      const bool mortar = y % 8 == 0 || (x + (row % 2) * 8) % 16 == 0;
      wall = mortar ? 0.98f : 0.8f + Hash((x + (row % 2) * 8) / 16, row, 62) * 0.12f;
    }
    return Rgb{wall, wall, wall};
  });
  for (int cy = 0; cy < 2; ++cy) {
    for (int cx = 0; cx < 2; ++cx) {
      const int x0 = cx * cellW, y0 = cy * cellH;
      const int mx = style == 2 ? 8 : 28, bottom = style == 2 ? 14 : 30, top = style == 2 ? 10 : 22;
      const int wx0 = x0 + mx, wx1 = x0 + cellW - mx, wy0 = y0 + bottom, wy1 = y0 + cellH - top;
      // Sill and lintel.
      const Rgb stone{0.75f, 0.74f, 0.72f};
      if (style != 2) {
        img.Rect(wx0 - 4, wy0 - 6, wx1 + 4, wy0, stone);
        img.Rect(wx0 - 2, wy1, wx1 + 2, wy1 + 5, stone);
      }
      const float lit = Hash(cx, cy, 63 + style);
      for (int y = wy0; y < wy1; ++y) {
        for (int x = wx0; x < wx1; ++x) {
          const float t = static_cast<float>(y - wy0) / static_cast<float>(wy1 - wy0);
          // Sky reflected in the upper glass, a curtain in some.
          Rgb glass = Mix(Rgb{0.1f, 0.14f, 0.2f}, Rgb{0.3f, 0.4f, 0.5f}, t * 0.8f);
          if (lit > 0.6f && y > wy1 - (wy1 - wy0) / 3) glass = Rgb{0.55f, 0.5f, 0.38f};
          const bool frame = x - wx0 < 3 || wx1 - x <= 3 || y - wy0 < 3 || wy1 - y <= 3 ||
                             std::abs(x - (wx0 + wx1) / 2) < 2 || (style != 2 && std::abs(y - (wy0 + wy1) * 6 / 10) < 2);
          img.At(x, y) = frame ? Rgb{0.95f, 0.95f, 0.93f} : glass;
        }
      }
    }
    // A ledge between storeys on plaster fronts.
    if (style == 1) img.Rect(0, cy * cellH, size, cy * cellH + 4, Rgb{0.8f, 0.8f, 0.78f});
  }
  return img;
}

// The bus's side: white where the paint shows, a dark skirt along the
// bottom, a stripe under the windows and a lighter belt above them.
Image BusLivery() {
  const int w = 512, h = 128;
  Image img(w, h);
  img.Each([&](int x, int y, Rgb) {
    const float v = static_cast<float>(y) / static_cast<float>(h);
    const float n = 0.97f + Hash(x, y, 71) * 0.03f;
    Rgb c{1.f, 1.f, 1.f};
    if (v < 0.14f) c = Rgb{0.25f, 0.25f, 0.27f};
    else if (v < 0.17f) c = Rgb{0.85f, 0.85f, 0.85f};
    else if (v > 0.38f && v < 0.43f) c = Rgb{0.2f, 0.3f, 0.55f};
    if (v > 0.92f) c = Rgb{0.9f, 0.9f, 0.9f};
    // Panel seams.
    if (x % 64 == 0 && v < 0.4f) c = Scale(c, 0.8f);
    return Scale(c, n);
  });
  return img;
}

// The folding door: two tall glass panes in a frame, white for the paint.
Image BusDoor() {
  const int w = 64, h = 128;
  Image img(w, h);
  img.Each([&](int x, int y, Rgb) {
    const bool pane = (x > 5 && x < 29) || (x > 35 && x < 59);
    const bool glass = pane && y > 16 && y < 120 && !(y > 52 && y < 58);
    if (glass) {
      const float t = static_cast<float>(y) / static_cast<float>(h);
      return Mix(Rgb{0.08f, 0.1f, 0.14f}, Rgb{0.25f, 0.32f, 0.4f}, t);
    }
    if (x == 31 || x == 32) return Rgb{0.2f, 0.2f, 0.2f};  // the seal between the leaves
    return Rgb{0.95f, 0.95f, 0.95f};
  });
  return img;
}

// The route number, a clear gap, then the destination (at most 11 letters).
Image RouteBoard(const std::string& destination) {
  const int w = 256, h = 32;
  Image img(w, h);
  img.Each([&](int x, int y, Rgb) {
    const bool dot = x % 2 == 0 && y % 2 == 0;
    return dot ? Rgb{0.12f, 0.1f, 0.06f} : Rgb{0.04f, 0.04f, 0.04f};
  });
  const Rgb amber{1.f, 0.65f, 0.1f};
  Text(img, "24", 4, 2, 4, amber);
  Text(img, destination, 60, 6, 3, amber);
  return img;
}

// The fuel pump's display: the fuel's name and its price in lit segments on dark glass.
Image PumpDisplay() {
  const int w = 128, h = 64;
  Image img(w, h);
  img.Each([&](int, int y, Rgb) { return Mix(Rgb{0.02f, 0.03f, 0.03f}, Rgb{0.05f, 0.07f, 0.07f}, static_cast<float>(y) / h); });
  Text(img, "DIESEL", 28, 4, 2, Rgb{0.75f, 0.95f, 0.8f});
  Text(img, "1.49", 5, 22, 5, Rgb{1.f, 0.45f, 0.12f});
  return img;
}

// The bus stop's ticker: an amber message in lit dots, which the stop scrolls along.
Image StopTicker() {
  const int w = 256, h = 16;
  Image img(w, h);
  img.Each([&](int x, int y, Rgb) { return x % 2 == 0 && y % 2 == 0 ? Rgb{0.1f, 0.08f, 0.04f} : Rgb{0.03f, 0.03f, 0.03f}; });
  Text(img, "BUS STOP  NEXT BUS 24", 2, 1, 2, Rgb{1.f, 0.65f, 0.1f});
  return img;
}

// Yellow chevrons on the road before the stop, pointing along v; the stop scrolls them on.
Image StopArrows() {
  const int w = 64, h = 64;
  Image img(w, h);
  img.Each([&](int x, int y, Rgb) {
    const float across = std::abs(static_cast<float>(x) - 31.5f) / 32.f;  // 0 at the middle, 1 at the edges
    const float along = std::fmod(static_cast<float>(y) / h + across * 0.45f, 1.f);
    return along < 0.28f ? Rgb{1.f, 0.82f, 0.1f} : Rgb{0.22f, 0.22f, 0.24f};
  });
  return img;
}

// The stop's marker, seen from afar: a yellow board with a dark border and a bus on it.
Image StopMarker() {
  const int n = 64;
  Image img(n, n);
  const Rgb yellow{1.f, 0.8f, 0.1f}, ink{0.1f, 0.1f, 0.14f};
  img.Each([&](int x, int y, Rgb) {
    const bool border = x < 4 || y < 4 || x >= n - 4 || y >= n - 4;
    return border ? ink : yellow;
  });
  img.Rect(12, 22, 52, 44, ink);   // the body
  for (int wx = 15; wx < 48; wx += 8) img.Rect(wx, 34, wx + 6, 41, yellow);  // windows
  for (const int cx : {20, 44})
    for (int y = 14; y < 26; ++y)
      for (int x = cx - 6; x < cx + 6; ++x)
        if ((x - cx) * (x - cx) + (y - 20) * (y - 20) < 30) img.At(x, y) = ink;  // wheels
  return img;
}

// The spinning sign on the stop's pole: "BUS" in white on red.
Image StopSign() {
  const int w = 64, h = 32;
  Image img(w, h);
  img.Each([&](int x, int y, Rgb) {
    const bool rim = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
    return rim ? Rgb{1.f, 1.f, 1.f} : Rgb{0.85f, 0.12f, 0.1f};
  });
  Text(img, "BUS", 7, 5, 3, Rgb{1.f, 1.f, 1.f});
  return img;
}

// A wheel seen from the side: tyre with a tread edge, silver rim, spokes and nuts.
Image Wheel() {
  const int size = 128;
  Image img(size, size);
  const float c = static_cast<float>(size) * 0.5f;
  img.Each([&](int x, int y, Rgb) {
    const float dx = static_cast<float>(x) + 0.5f - c, dy = static_cast<float>(y) + 0.5f - c;
    const float r = std::sqrt(dx * dx + dy * dy) / c;
    const float a = std::atan2(dy, dx);
    if (r > 0.97f) return Rgb{0.05f, 0.05f, 0.05f};
    if (r > 0.66f) {
      const bool tread = std::fmod(a + 7.f, 0.26f) < 0.08f && r > 0.9f;
      return tread ? Rgb{0.04f, 0.04f, 0.04f} : Rgb{0.11f, 0.11f, 0.12f};
    }
    if (r > 0.6f) return Rgb{0.55f, 0.56f, 0.58f};
    // Eight spokes, each in a dark gap.
    const float spoke = std::fabs(std::remainder(a, 6.2831853f / 8.f));
    if (r > 0.25f) return spoke < 0.13f ? Rgb{0.78f, 0.79f, 0.82f} : Rgb{0.2f, 0.2f, 0.22f};
    // Hub with its nuts.
    const float nut = std::fabs(std::remainder(a, 6.2831853f / 6.f));
    if (r > 0.15f && r < 0.21f && nut < 0.2f) return Rgb{0.3f, 0.3f, 0.32f};
    return r < 0.08f ? Rgb{0.5f, 0.5f, 0.52f} : Rgb{0.85f, 0.86f, 0.88f};
  });
  return img;
}

// Fabric in four cuts, white where the clothes' colour shows.
Image Clothes(int style) {
  const int size = 64;
  Image img(size, size);
  img.Each([&](int x, int y, Rgb) {
    const float weave = 0.93f + Hash(x, y, 81 + style) * 0.07f;
    float v = 1.f;
    switch (style) {
      case 0: v = (y / 6) % 2 == 0 ? 1.f : 0.55f; break;                      // stripes
      case 1: v = ((x / 8) % 2 == 0 ? 0.8f : 1.f) * ((y / 8) % 2 == 0 ? 0.8f : 1.f); break;  // checks
      case 2: v = (x > 29 && x < 34) ? 0.35f : (y < 8 ? 0.7f : 1.f); break;   // jacket with zip and hem
      default: v = Hash(x / 4, y / 4, 84) > 0.85f ? 0.6f : 1.f; break;        // dotted print
    }
    return Scale(Rgb{1.f, 1.f, 1.f}, v * weave);
  });
  return img;
}

Image ShowroomFloor() {
  const int size = 256, tile = 64;
  Image img(size, size);
  img.Each([&](int x, int y, Rgb) {
    const bool dark = ((x / tile) + (y / tile)) % 2 == 0;
    const float n = Fractal(x, y, size, 8, 3, 91);
    const float marble = 0.5f + 0.5f * std::sin(static_cast<float>(x + y) * 0.08f + n * 6.f);
    float v = dark ? 0.32f + marble * 0.06f : 0.86f + marble * 0.08f;
    if (x % tile < 1 || y % tile < 1) v = 0.55f;
    return Rgb{v, v, v * 1.02f};
  });
  return img;
}

Image ShowroomWall() {
  const int w = 256, h = 256;
  Image img(w, h);
  img.Each([&](int x, int y, Rgb) {
    const float n = Fractal(x, y, w, 8, 2, 95);
    float v = 0.86f + (n - 0.5f) * 0.05f;
    if (x % 128 < 2) v = 0.6f;                  // panel joints
    if (y < 20) v = 0.35f;                      // skirting
    if (y > 200 && y < 206) v = 0.7f;           // a rail
    return Rgb{v, v * 0.99f, v * 0.97f};
  });
  return img;
}

Image Water() {
  const int size = 128;
  Image img(size, size);
  img.Each([&](int x, int y, Rgb) {
    const float n = Fractal(x, y, size, 4, 4, 101);
    const float ripple = 0.5f + 0.5f * std::sin((static_cast<float>(y) / size * 6.2831853f * 4.f) + n * 5.f);
    const float v = 0.75f + ripple * 0.25f;
    return Rgb{v, v, 1.f};
  });
  return img;
}

Image Snow() {
  const int size = 128;
  Image img(size, size);
  img.Each([&](int x, int y, Rgb) {
    const float n = Fractal(x, y, size, 8, 3, 141);
    const float glint = Hash(x, y, 142) > 0.985f ? 0.08f : 0.f;
    const float v = 0.86f + n * 0.12f + glint;
    return Rgb{v * 0.97f, v * 0.98f, v};
  });
  return img;
}

Image Bark() {
  const int size = 64;
  Image img(size, size);
  img.Each([&](int x, int y, Rgb) {
    const float n = Fractal(x * 4, y, size * 4, 8, 3, 111);
    const float groove = Fractal(x, y / 8, size, 8, 1, 112);
    return Scale(Rgb{1.f, 1.f, 1.f}, 0.7f + n * 0.35f - (groove < 0.3f ? 0.2f : 0.f));
  });
  return img;
}

Image Leaves() {
  const int size = 128;
  Image img(size, size);
  img.Each([&](int x, int y, Rgb) {
    const float n = Fractal(x, y, size, 16, 3, 121);
    const float leaf = Hash(x / 3, y / 3, 122);
    return Scale(Rgb{1.f, 1.f, 1.f}, 0.65f + n * 0.45f + (leaf > 0.8f ? 0.12f : 0.f) - (leaf < 0.15f ? 0.15f : 0.f));
  });
  return img;
}

Image Rock() {
  const int size = 128;
  Image img(size, size);
  img.Each([&](int x, int y, Rgb) {
    const float n = Fractal(x, y, size, 4, 5, 131);
    const float crack = std::fabs(Fractal(x, y, size, 4, 2, 132) - 0.5f);
    return Scale(Rgb{1.f, 0.99f, 0.97f}, 0.7f + n * 0.35f - (crack < 0.02f ? 0.25f : 0.f));
  });
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string out = argc > 1 ? argv[1] : std::string(BUSGAME_ASSET_DIR) + "/textures";
  struct Made {
    const char* name;
    Image image;
  };
  const Made made[] = {
      {"asphalt", Asphalt(256, false)},
      {"asphalt_lanes", Asphalt(256, true)},
      {"kerb", Kerb()},
      {"pavement", Pavement()},
      {"grass", Grass()},
      {"dirt", Dirt()},
      {"dirt_track", DirtTrack()},
      {"facade_brick", Facade(0)},
      {"facade_plaster", Facade(1)},
      {"facade_office", Facade(2)},
      {"bus_livery", BusLivery()},
      {"bus_door", BusDoor()},
      {"route_board", RouteBoard("CITY CENTRE")},
      {"route_board_offroad", RouteBoard("VALLEY FARM")},
      {"pump_display", PumpDisplay()},
      {"stop_ticker", StopTicker()},
      {"stop_arrows", StopArrows()},
      {"stop_marker", StopMarker()},
      {"stop_sign", StopSign()},
      {"wheel", Wheel()},
      {"clothes_stripes", Clothes(0)},
      {"clothes_checks", Clothes(1)},
      {"clothes_jacket", Clothes(2)},
      {"clothes_print", Clothes(3)},
      {"showroom_floor", ShowroomFloor()},
      {"showroom_wall", ShowroomWall()},
      {"water", Water()},
      {"snow", Snow()},
      {"bark", Bark()},
      {"leaves", Leaves()},
      {"rock", Rock()},
  };
  int failed = 0;
  for (const Made& m : made) {
    const std::string path = out + "/" + m.name + ".png";
    if (!m.image.Write(path)) {
      std::fprintf(stderr, "make_textures: cannot write %s\n", path.c_str());
      ++failed;
    }
  }
  std::printf("make_textures: %d textures in %s\n", static_cast<int>(std::size(made)) - failed, out.c_str());
  return failed == 0 ? 0 : 1;
}
