// Log lines said once per subject, over CCLog.
#include "engine/base/CCLogOnce.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <unordered_set>

#include "engine/base/CCLog.h"

namespace canvas {

bool CCLogOnce(const std::string& subject, const char* format, ...) {
  // These statics are initialised once, thread-safely; the set only grows, so each subject is
  // remembered for the whole run.
  static std::mutex mutex;
  static std::unordered_set<std::string> said;
  {
    std::lock_guard<std::mutex> lock(mutex);
    // A repeated subject fails the insert and returns before any formatting.
    if (!said.insert(subject).second) return false;
  }
  char buffer[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  // Going through "%s" keeps any '%' in the formatted text from being read again as a format.
  CCLog("%s", buffer);
  return true;
}

}  // namespace canvas
