#pragma once

namespace scenes {

// The root object that survives every scene load.
inline constexpr const char* kServicesObjectName = "Services";

// Creates the "Services" object, marked to survive scene loads, with the
// sound service, the advert gateway, facade and network manager, and the
// cloud services. Once per run: when it exists already (the splash loaded a
// second time) nothing is added.
void BuildPersistentServices();

}  // namespace scenes
