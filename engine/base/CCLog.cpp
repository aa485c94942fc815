// Engine log function over the host's log sink.
#include "engine/base/CCLog.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "host/foundation/Log.h"

namespace canvas {
namespace {
constexpr size_t kLogLimit = 16384;  // including the terminator: 16,383 characters survive
constexpr char kPrefix[] = "Canvas: ";
}  // namespace

void CCLog(const char* format, ...) {
  char buffer[kLogLimit + 1] = {};
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, kLogLimit, format, args);
  va_end(args);

  // One write per line, so captured output and concurrent lines never split a line.
  std::string line;
  line.reserve(sizeof(kPrefix) + kLogLimit);
  line.append(kPrefix);
  line.append(buffer);
  line.push_back('\n');
  host::logWrite(line);
}

}  // namespace canvas
