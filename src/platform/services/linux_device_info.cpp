/*
 * Reports physical memory in whole megabytes, read from the system at construction and replaced by
 * an override while one is set.
 */
#include "platform/services/linux_device_info.h"

#include "platform/core/log.h"

#include <unistd.h>

#include <climits>
#include <fstream>
#include <string>

namespace engine {

namespace {

// Limits the value before narrowing, so a huge size cannot wrap to a negative int.
int ClampMB(long long megabytes) { return megabytes > INT_MAX ? INT_MAX : static_cast<int>(megabytes); }

// The "MemTotal:  16318480 kB" line.
long long MemTotalKB() {
  std::ifstream in("/proc/meminfo");
  std::string key;
  long long value = 0;
  // Reads a key and its number; the ignore below then skips the unit and the rest of the line.
  while (in >> key >> value) {
    if (key == "MemTotal:") return value;
    in.ignore(256, '\n');
  }
  return 0;
}

}  // namespace

LinuxDeviceInfo::LinuxDeviceInfo() : systemMB_(ReadSystemMemoryMB()) {}

// The optional is tested, not its value, so an override of 0 counts.
int LinuxDeviceInfo::SystemMemorySizeMB() const { return overrideMB_ ? *overrideMB_ : systemMB_; }

void LinuxDeviceInfo::SetMemoryOverrideMB(std::optional<int> megabytes) {
  if (megabytes && *megabytes < 0) {
    Log::Warning("device: memory size " + std::to_string(*megabytes) + " MB is negative; override not changed");
    return;
  }
  overrideMB_ = megabytes;
}

int LinuxDeviceInfo::ReadSystemMemoryMB() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  // Widened before multiplying: 4194304 pages of 4096 bytes exceed 32 bits and give 16384 MB.
  if (pages > 0 && pageSize > 0)
    return ClampMB(static_cast<long long>(pages) * pageSize / (1024 * 1024));
  const long long kb = MemTotalKB();
  if (kb > 0) return ClampMB(kb / 1024);
  Log::Warning("device: the memory size could not be read; reporting 0 MB");
  return 0;
}

}  // namespace engine
