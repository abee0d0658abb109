#pragma once

#include <string>

namespace app {

class Driver;

// Runs a driver script in the window before play goes on (to set up a scene
// for a screenshot or a benchmark): the same commands as headless, answers
// on standard output. 0 when every command passed; 1 at the first failure,
// 2 when the file cannot be read, with a message on standard error.
int RunWindowScript(Driver& driver, const std::string& path);

}  // namespace app
