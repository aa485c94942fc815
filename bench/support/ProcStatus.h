// This process's memory as the kernel reports it in /proc/self/status.
#pragma once

namespace bench {

struct MemoryStatus {
  bool ok = false;
  double rssMb = 0;      // VmRSS: resident now
  double peakRssMb = 0;  // VmHWM: the highest resident set so far
  double anonMb = 0;     // RssAnon: the process's own allocations (heap, textures in a software GL)
  double fileMb = 0;     // RssFile: mapped files, mostly shared libraries
};

// ok false when the file cannot be read.
MemoryStatus readMemoryStatus();

}  // namespace bench
