#pragma once

#include <cstdint>
#include <vector>

namespace app {

// The game's icon, drawn here so the window icon and the installed PNG are
// the same picture: a yellow bus side-on over a blue rounded square. RGBA,
// rows top-down, size x size pixels (size clamped to 16..1024).
std::vector<std::uint8_t> AppIconPixels(int size);

}  // namespace app
