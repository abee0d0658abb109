#pragma once

namespace app {

// The game's version ("1.0.0") and the kind of build ("Release", "RelWithDebInfo").
const char* BuildVersion();
const char* BuildType();

}  // namespace app
