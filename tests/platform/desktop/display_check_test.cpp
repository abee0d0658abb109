/*
 * Feeds NoDisplayReason a table of hand-filled probes, which carry the display settings and SDL's
 * outcome as plain data, and compares the exact text it returns; DisplayNamed is then asked about
 * two of the same rows.
 */
#include "platform/desktop/display_check.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DisplayCheckTest, OnlyADisplayAPlayerCanSeeOpensTheWindow) {
  struct Case {
    const char* what;
    // Filled in order: DISPLAY, WAYLAND_DISPLAY, SDL_VIDEODRIVER, whether SDL started, the driver
    // it got, its error.
    VideoProbe probe;
    const char* reason;  // empty: the window is used
  };
  const Case cases[] = {
      {"nothing named", {"", "", "", false, "", ""}, "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"},
      {"an X display that opens", {":0", "", "", true, "x11", ""}, ""},
      {"a Wayland display that opens", {"", "wayland-0", "", true, "wayland", ""}, ""},
      {"SDL cannot start", {":77", "", "", false, "", "x11 not available"},
       "no display (DISPLAY=:77 cannot be opened: x11 not available)"},
      {"SDL fell back to offscreen", {":77", "", "", true, "offscreen", ""},
       "no display (DISPLAY=:77 cannot be opened; SDL fell back to its offscreen driver)"},
      {"SDL fell back to dummy", {"", "wayland-9", "", true, "dummy", ""},
       "no display (WAYLAND_DISPLAY=wayland-9 cannot be opened; SDL fell back to its dummy driver)"},
      {"a console display", {":77", "", "", true, "KMSDRM", ""}, ""},
      {"offscreen on purpose", {"", "", "offscreen", true, "offscreen", ""}, ""},
      {"a chosen driver that fails", {"", "", "kmsdrm", false, "", "no device"},
       "no display (SDL_VIDEODRIVER=kmsdrm cannot be opened: no device)"},
  };
  for (const Case& c : cases) EXPECT_EQ(NoDisplayReason(c.probe), c.reason) << c.what;
  // Rows are picked by position, so keep 0 and 7 in place: row 7 names no display but a chosen
  // driver, which counts as named.
  EXPECT_FALSE(DisplayNamed(cases[0].probe));
  EXPECT_TRUE(DisplayNamed(cases[7].probe));
}

}  // namespace
}  // namespace engine
