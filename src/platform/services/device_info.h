#pragma once

namespace engine {

// Facts about the device the game adapts to.
class DeviceInfo {
 public:
  virtual ~DeviceInfo() = default;

  // Physical memory in megabytes; 0 when unknown.
  virtual int SystemMemorySizeMB() const = 0;
};

}  // namespace engine
