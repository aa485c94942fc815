// Figure lines of the benchmarks.
#include "support/BenchReport.h"

#include <cstdio>

namespace bench {

void printFigure(const std::string& name, double value, const std::string& unit, const std::string& note) {
  if (note.empty()) {
    // The name is padded to 72 columns and the value right-aligned in 12 with 4 decimals, so
    // figures line up.
    std::printf("%-72s %12.4f %s\n", name.c_str(), value, unit.c_str());
  } else {
    std::printf("%-72s %12.4f %-6s (%s)\n", name.c_str(), value, unit.c_str(), note.c_str());
  }
  // Flushed at once, so each figure shows as soon as it is done.
  std::fflush(stdout);
}

std::string emptySceneNote(double emptyFrameMs) {
  char text[64];
  // 2.5 gives "empty 2.500 ms".
  std::snprintf(text, sizeof text, "empty %.3f ms", emptyFrameMs);
  return text;
}

}  // namespace bench
