#pragma once

// Where the built game and the tests folder are, set by the build for this
// one file so every other test compiles the same in any checkout.

namespace test_paths {

const char* GameExe();
const char* TestDir();

}  // namespace test_paths
