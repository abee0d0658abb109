/*
 * Hands out the version text compiled in, "0.0.0" when the build defines none.
 */
#include "app/product_info.h"

#ifndef BUSGAME_VERSION
#define BUSGAME_VERSION "0.0.0"
#endif

namespace app {

const char* ProductVersion() { return BUSGAME_VERSION; }

}  // namespace app
