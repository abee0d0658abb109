#pragma once

// Debian's cpp-httplib is a compiled library built with TLS, zlib and brotli
// support. Its classes change layout with these switches, so every file that
// includes the header must set them exactly as the library was built, whatever
// the build flags say. Link with -lcpp-httplib.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#ifndef CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#endif
#ifndef CPPHTTPLIB_BROTLI_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#endif

#include <httplib.h>
