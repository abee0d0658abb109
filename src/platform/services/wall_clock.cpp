#include "platform/services/wall_clock.h"

#include "platform/services/platform_services.h"

#include <chrono>

namespace engine {

double SystemWallClock::Seconds() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

double WallClock::Now() {
  if (PlatformServices* services = PlatformServices::Get()) return services->wallClock().Seconds();
  return SystemWallClock().Seconds();
}

}  // namespace engine
