/*
 * Turns the argument list into a CommandLine and builds the help and version texts.
 * ParseCommandLine walks the arguments once, left to right, writes what it reads into the result
 * and stops at the first argument it cannot take, leaving a one-line reason in the result's error.
 * Numbers go through one strict parser, and checks that involve two options wait until the walk is
 * over. Look at the error before the options, because values read ahead of a failure stay in them.
 */
#include "app/command_line.h"

#include "app/product_info.h"

#include <charconv>

namespace app {

namespace {
// The whole text has to be the number: from_chars skips no leading space, takes no plus sign, and
// reports empty or overflowing text through ec. For "12x" it succeeds but stops at the x, so ptr
// differs from end and the result is false, though `out` already holds 12.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}
}  // namespace

std::string VersionText() { return std::string("busgame (") + kProductName + ") " + ProductVersion() + "\n"; }

// The options are typed out by hand here, so one added to ParseCommandLine, or a changed default,
// shows in the help only when this text is edited too.
std::string UsageText() {
  return std::string(kProductName) + " " + ProductVersion() + R"(

Usage: busgame [options]

  --headless              run without a window; read driver commands (one JSON object a line)
  --script FILE           read driver commands from FILE ('-' for standard input)
  --autoplay              let the built-in bot play
  --data-dir DIR          saves, caches, settings and logs in DIR (default: the XDG folders,
                          ~/.local/share, ~/.cache, ~/.config and ~/.local/state, each /busgame)
  --assets DIR            the game's data folder (default: ../share/busgame beside the
                          executable, then the build tree; $BUSGAME_ASSETS also names it)
  --seed N                seed of the random generator (default 1)
  --remote-config SOURCE  remote settings from an http(s) URL or a JSON file
  --offline               act as if the device had no network
  --debug                 write the debug lines of the advert and settings code
  --fullscreen            start in fullscreen (window only; --windowed: in a window)
  --size WxH              window size (default: the last one, first 1280x720)
  --vsync on|off          wait for the display between frames (default on)
  --frame-cap N           frames a second when vsync is off or unavailable (default 60; 0: none)
  --screenshot FILE       write a PNG of frame N (see --frames) and exit
  --frames N              frame of the screenshot
  --frame-stats FILE      window: write the start-up time and every drawn frame's time (ms) to FILE
  --record FILE           write every input of each level drive (player or bot) to FILE
  --replay FILE           play a recorded drive back (headless without --script: report and exit)
  --version               the version
  --help                  this text

Window settings and keys are kept in ~/.config/busgame/settings.json ($XDG_CONFIG_HOME);
options given here hold for this run only. The log is ~/.local/state/busgame/busgame.log.
)";
}

// The walk starts at index 0, so `args` must not hold the program's own name: it would be refused
// as an unknown option. A repeated option overwrites its earlier value.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  CommandLine& o = r.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the argument after the option and moves `i` onto it, so the loop does not read the
    // value as an option of its own. With nothing left, as in a final "--seed", it sets the error
    // and the caller returns at once.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        r.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--windowed") {
      // An explicit false, not an unset optional: WithCommandLine lets it override a saved
      // fullscreen setting, which an unset value would leave alone.
      o.fullscreen = false;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--offline") {
      o.offline = true;
    } else if (a == "--debug") {
      o.debug = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--script") {
      if (!value(o.script)) return r;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return r;
    } else if (a == "--assets") {
      if (!value(o.assets)) return r;
    } else if (a == "--vsync") {
      if (!value(v)) return r;
      if (v != "on" && v != "off") {
        r.error = "--vsync needs on or off, got '" + v + "'";
        return r;
      }
      o.vsync = v == "on";
    } else if (a == "--frame-cap") {
      if (!value(v)) return r;
      // Parsed into a local first, so the optional is set only to a checked value; 0 passes the
      // test because it means no cap.
      int cap = 0;
      if (!ParseNumber(v, cap) || cap < 0 || cap > 1000) {
        r.error = "--frame-cap needs frames a second from 0 (no cap) to 1000, got '" + v + "'";
        return r;
      }
      o.frameCap = cap;
    } else if (a == "--remote-config") {
      if (!value(o.remoteConfig)) return r;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return r;
    } else if (a == "--frame-stats") {
      if (!value(o.frameStats)) return r;
    } else if (a == "--record") {
      if (!value(o.record)) return r;
    } else if (a == "--replay") {
      if (!value(o.replay)) return r;
    } else if (a == "--seed") {
      if (!value(v)) return r;
      // The seed is unsigned, and from_chars takes no minus sign for an unsigned type, so "-1" is
      // refused rather than wrapped to a huge seed.
      if (!ParseNumber(v, o.seed)) {
        r.error = "--seed needs a whole number, got '" + v + "'";
        return r;
      }
    } else if (a == "--frames") {
      if (!value(v)) return r;
      if (!ParseNumber(v, o.frames) || o.frames < 0) {
        r.error = "--frames needs a whole number, got '" + v + "'";
        return r;
      }
    } else if (a == "--size") {
      if (!value(v)) return r;
      // Splits at the first lower-case x: "1280x720" gives x = 4, then "1280" and "720". In
      // "1280x720x2" the height text is "720x2", which ParseNumber refuses.
      const auto x = v.find('x');
      int w = 0, h = 0;
      // The missing x is tested first because the substr calls rely on a real position. The limits
      // match those DesktopSettings::FromJson sets for the saved window size.
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) || w < 320 ||
          h < 240 || w > 16384 || h > 16384) {
        r.error = "--size needs WIDTHxHEIGHT (at least 320x240), got '" + v + "'";
        return r;
      }
      o.width = w;
      o.height = h;
    } else {
      r.error = "unknown option '" + a + "' (see --help)";
      return r;
    }
  }
  // Tested after the loop so that the order of the options does not matter. If both rules are
  // broken, the second message replaces the first.
  if (!o.replay.empty() && o.autoplay) r.error = "--replay plays a recorded drive; it cannot be given with --autoplay";
  // The test for an empty replay is needed: with neither option given, both strings are empty and
  // would compare equal.
  if (!o.replay.empty() && o.replay == o.record) r.error = "--record would write over the --replay file";
  return r;
}

}  // namespace app
