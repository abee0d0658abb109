/*
 * Answers the version and build type the build defines, or "unknown" where it defines none.
 */
#include "app/driver_version.h"

#ifndef BUSGAME_VERSION
#define BUSGAME_VERSION "unknown"
#endif
#ifndef BUSGAME_BUILD_TYPE
#define BUSGAME_BUILD_TYPE "unknown"
#endif

namespace app {

const char* BuildVersion() { return BUSGAME_VERSION; }
const char* BuildType() { return BUSGAME_BUILD_TYPE; }

}  // namespace app
