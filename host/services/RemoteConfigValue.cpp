// Readings of a remote-configuration value.
#include "host/services/RemoteConfigValue.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace host {

// Compares the lowercased text, so "TRUE" and "Yes" read true, while "on" or " 1" read false.
bool RemoteConfigValue::boolValue() const {
  if (source_ == Source::Static) return false;
  std::string lower;
  for (char c : text_) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower == "1" || lower == "true" || lower == "yes";
}

// Spaces are skipped on both sides of strtod, and the rest must be used up: " 2.5 " gives 2.5,
// "2.5x" gives nothing, and an infinite or NaN result is refused.
std::optional<double> RemoteConfigValue::numberValue() const {
  if (source_ == Source::Static) return std::nullopt;
  const char* begin = text_.c_str();
  while (std::isspace(static_cast<unsigned char>(*begin))) ++begin;
  if (!*begin) return std::nullopt;
  char* end = nullptr;
  double d = std::strtod(begin, &end);
  while (end && std::isspace(static_cast<unsigned char>(*end))) ++end;
  if (!end || *end || !std::isfinite(d)) return std::nullopt;
  return d;
}

std::optional<std::string> RemoteConfigValue::stringValue() const {
  if (source_ == Source::Static) return std::nullopt;
  return text_;
}

}  // namespace host
