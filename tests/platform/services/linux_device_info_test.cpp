/*
 * Checks the reported memory size and the override that replaces it until cleared.
 */
#include "platform/services/linux_device_info.h"

#include "platform/core/log.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(LinuxDeviceInfoTest, SystemMemoryIsPlausible) {
  const int megabytes = LinuxDeviceInfo().SystemMemorySizeMB();
  EXPECT_GE(megabytes, 64);
  EXPECT_LT(megabytes, 64 * 1024 * 1024);  // below 64 TB
}

TEST(LinuxDeviceInfoTest, OverrideReplacesTheSystemValueAndRefusesNegatives) {
  Log log;
  log.echo = false;
  // Log::Current is shared by the whole process and points to a local here, so it is reset before
  // the test returns.
  Log::Current() = &log;
  LinuxDeviceInfo device;
  const int system = device.SystemMemorySizeMB();

  device.SetMemoryOverrideMB(1024);
  EXPECT_EQ(device.SystemMemorySizeMB(), 1024);
  device.SetMemoryOverrideMB(-5);
  EXPECT_EQ(device.SystemMemorySizeMB(), 1024);
  // The one line comes from the refused -5; valid overrides log nothing.
  EXPECT_EQ(log.TakeLines().size(), 1u);
  device.SetMemoryOverrideMB(std::nullopt);
  EXPECT_EQ(device.SystemMemorySizeMB(), system);
  Log::Current() = nullptr;
}

}  // namespace
}  // namespace engine
