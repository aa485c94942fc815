// Reading /proc/self/status.
#include "support/ProcStatus.h"

#include <fstream>
#include <sstream>
#include <string>

namespace bench {

// Each line is read as a key and a number in kB; a line whose second field is not a number is
// skipped.
MemoryStatus readMemoryStatus() {
  MemoryStatus status;
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string key;
    double kb = 0;
    if (!(fields >> key >> kb)) continue;
    // 204800 kB gives 200 MB.
    const double mb = kb / 1024;
    if (key == "VmRSS:") {
      status.rssMb = mb;
      // ok turns true only once VmRSS is found. An unreadable file gives ok false with all fields
      // zero.
      status.ok = true;
    } else if (key == "VmHWM:") {
      status.peakRssMb = mb;
    } else if (key == "RssAnon:") {
      status.anonMb = mb;
    } else if (key == "RssFile:") {
      status.fileMb = mb;
    }
  }
  return status;
}

}  // namespace bench
