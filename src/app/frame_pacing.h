#pragma once

namespace app {

// The shortest time a window frame may take, in seconds (0: no limit). With
// vsync the swap waits for the display; the limit sits a little under its
// refresh period, so it never costs a refresh, but still holds a driver whose
// swap does not wait (Xvfb, some drivers) near the refresh rate. Without
// vsync the frame cap holds the loop (60 a second unless set).
constexpr double MinFrameSeconds(bool vsyncActive, int refreshHz, int frameCap) {
  if (vsyncActive) return 0.9 / (refreshHz > 0 ? refreshHz : 60);
  return frameCap > 0 ? 1.0 / frameCap : 0.0;
}

}  // namespace app
