// Writes the game's icon as a PNG: make_icon FILE [SIZE].

#include "app/app_icon.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_icon FILE [SIZE]\n");
    // Status 2 means a missing argument; a failed write returns 1.
    return 2;
  }
  const int size = argc > 2 ? std::atoi(argv[2]) : 256;
  const auto pixels = app::AppIconPixels(size);
  // The side comes from the buffer, four values per pixel, not from `size`, so width and stride
  // fit the returned data: 262144 values give 65536 pixels, side 256.
  const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(pixels.size() / 4))));
  if (!stbi_write_png(argv[1], side, side, 4, pixels.data(), side * 4)) {
    std::fprintf(stderr, "make_icon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
