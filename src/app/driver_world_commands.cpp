#include "app/driver.h"

namespace app {

void RegisterWorldCommands(Driver&) {}

}  // namespace app
