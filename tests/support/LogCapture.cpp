/*
 * Collects host log output into one string for as long as the capture lives. The constructor
 * installs a sink and keeps the one it replaced. The destructor puts that one back, so captures
 * nest. Every read copies the text under the mutex.
 */
#include "LogCapture.h"

#include <sstream>

namespace testsupport {

LogCapture::LogCapture() {
  // The sink may be called from other threads, so every append takes the mutex.
  previous_ = host::setLogSink([this](std::string_view t) {
    std::lock_guard<std::mutex> lock(mutex_);
    text_.append(t);
  });
}

LogCapture::~LogCapture() { host::setLogSink(std::move(previous_)); }

std::string LogCapture::text() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return text_;
}

std::vector<std::string> LogCapture::lines() const {
  std::vector<std::string> out;
  std::istringstream in(text());
  // A last line without a newline is still returned. Empty text gives no lines.
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

bool LogCapture::contains(const std::string& needle) const { return text().find(needle) != std::string::npos; }

void LogCapture::clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  text_.clear();
}

}  // namespace testsupport
