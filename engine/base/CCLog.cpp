// Engine log functions over the host's log.
#include "engine/base/CCLog.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "host/foundation/Log.h"

namespace canvas {
namespace {
constexpr size_t kLogLimit = 16384;  // including the terminator: 16,383 characters survive
constexpr char kPrefix[] = "Canvas: ";

void writeLine(host::LogLevel level, const char* format, va_list args) {
  char buffer[kLogLimit + 1] = {};
  std::vsnprintf(buffer, kLogLimit, format, args);

  // One write per line, so captured output and concurrent lines never split a line.
  std::string line;
  line.reserve(sizeof(kPrefix) + kLogLimit);
  line.append(kPrefix);
  line.append(buffer);
  line.push_back('\n');
  host::logWrite(level, line);
}
}  // namespace

void CCLog(const char* format, ...) {
  va_list args;
  va_start(args, format);
  writeLine(host::LogLevel::Info, format, args);
  va_end(args);
}

void CCLogDebug(const char* format, ...) {
  va_list args;
  va_start(args, format);
  writeLine(host::LogLevel::Debug, format, args);
  va_end(args);
}

}  // namespace canvas
