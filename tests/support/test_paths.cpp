/*
 * Exposes two macros, which the build must define as strings, through functions.
 */
#include "test_paths.h"

namespace test_paths {

const char* GameExe() { return BUSGAME_EXE; }
const char* TestDir() { return BUSGAME_TEST_DIR; }

}  // namespace test_paths
