#pragma once

#include <iosfwd>

namespace app {

class GameApp;

// Reads driver commands, one JSON object a line, and answers each with one
// JSON line. Blank lines and lines starting with '#' are skipped. Returns the
// exit status: 1 after the first failed command when stopOnFailure, else 0.
// With `--autoplay` and no script it reads nothing and plays the autoplay
// run instead (RunAutoplayHeadless), answering with its exit status.
int RunHeadless(GameApp& app, std::istream& in, std::ostream& out, bool stopOnFailure);

}  // namespace app
