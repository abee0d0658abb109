#pragma once

#include "platform/services/device_info.h"

#include <optional>

namespace engine {

// Device facts on Linux. The memory size is read once, at construction.
//
// Driver and test control: SetMemoryOverrideMB (nullopt returns to the
// system's value; a negative value is refused with a warning).
class LinuxDeviceInfo final : public DeviceInfo {
 public:
  LinuxDeviceInfo();

  int SystemMemorySizeMB() const override;

  void SetMemoryOverrideMB(std::optional<int> megabytes);

  // Physical memory from sysconf, else /proc/meminfo; 0 with a warning when
  // neither answers.
  static int ReadSystemMemoryMB();

 private:
  int systemMB_ = 0;
  std::optional<int> overrideMB_;
};

}  // namespace engine
