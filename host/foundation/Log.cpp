// Log output with levels and a replaceable sink.
#include "host/foundation/Log.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "host/foundation/StandardStreams.h"

namespace host {
namespace {
std::mutex& sinkMutex() {
  static std::mutex m;
  return m;
}
LogSink& sink() {
  static LogSink s;
  return s;
}
std::atomic<bool>& verbose() {
  static std::atomic<bool> v([] {
    const char* value = std::getenv("PAWCLINIC_VERBOSE");
    return value && *value && std::strcmp(value, "0") != 0;
  }());
  return v;
}
}  // namespace

void logWrite(std::string_view text) { logWrite(LogLevel::Info, text); }

void logWrite(LogLevel level, std::string_view text) {
  // The lock is held across both the sink call and the stream write, so lines written from
  // different threads never interleave.
  std::lock_guard<std::mutex> lock(sinkMutex());
  // An installed sink takes every level before the Debug filter below is applied.
  if (sink()) {
    sink()(text);
    return;
  }
  // The environment variable is read only once, on first use; after that only setLogVerbose
  // changes this. Any non-empty value other than "0" turns it on, so "false" does too.
  if (level == LogLevel::Debug && !verbose()) return;
  writeStandardStream(StandardStream::Output, text);
}

void setLogVerbose(bool v) { verbose() = v; }

bool logVerbose() { return verbose(); }

// The swap happens under the same lock as logWrite, so no line is lost between the old and the new
// sink.
LogSink setLogSink(LogSink s) {
  std::lock_guard<std::mutex> lock(sinkMutex());
  LogSink old = std::move(sink());
  sink() = std::move(s);
  return old;
}

}  // namespace host
