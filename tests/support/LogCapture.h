// Captures every log line written through the host's log while it lives.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "host/foundation/Log.h"

namespace testsupport {

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // Everything written so far, as one text.
  std::string text() const;
  // The written text split into lines (without their newlines).
  std::vector<std::string> lines() const;
  // True when some line contains the given text.
  bool contains(const std::string& needle) const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::string text_;
  host::LogSink previous_;
};

}  // namespace testsupport
