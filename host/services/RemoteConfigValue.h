// One remote-configuration value: a text with its boolean, number and text readings, and where
// it came from (the fetched and activated values, the installed defaults, or nowhere).
#pragma once

#include <optional>
#include <string>

namespace host {

class RemoteConfigValue {
 public:
  enum class Source { Static, Default, Remote };

  RemoteConfigValue() = default;  // a key nobody gave a value: no text, no number, false
  RemoteConfigValue(std::string text, Source source) : text_(std::move(text)), source_(source) {}

  Source source() const { return source_; }
  // True for "1", "true" and "yes" in any letter case; false otherwise and for no value.
  bool boolValue() const;
  // The text read whole as a decimal number (surrounding spaces allowed); nothing otherwise.
  std::optional<double> numberValue() const;
  // The text; nothing for a key without any value.
  std::optional<std::string> stringValue() const;

 private:
  std::string text_;
  Source source_ = Source::Static;
};

}  // namespace host
