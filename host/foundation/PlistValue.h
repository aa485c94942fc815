// One property-list value: nothing, a boolean, an integer, a real, a text, a date, data, an array
// or a dictionary. It carries the platform's conversions between the number and text kinds that
// readers of user defaults and property lists rely on.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace host {

class PlistValue {
 public:
  enum class Type { Null, Bool, Integer, Real, String, Date, Data, Array, Dictionary };
  using Array = std::vector<PlistValue>;
  using Dictionary = std::map<std::string, PlistValue>;

  PlistValue() = default;
  PlistValue(bool b) : value_(b) {}
  PlistValue(int i) : value_(static_cast<std::int64_t>(i)) {}
  PlistValue(std::int64_t i) : value_(i) {}
  PlistValue(double d) : value_(d) {}
  PlistValue(const char* s) : value_(std::string(s ? s : "")) {}
  PlistValue(std::string s) : value_(std::move(s)) {}
  PlistValue(Array a) : value_(std::move(a)) {}
  PlistValue(Dictionary d) : value_(std::move(d)) {}

  // A date: seconds since 1970-01-01 00:00:00 UTC.
  static PlistValue date(double secondsSince1970);
  // Raw bytes (written as base64 <data>).
  static PlistValue data(std::string bytes);

  Type type() const;
  bool isNull() const { return type() == Type::Null; }
  bool isNumber() const;  // Bool, Integer or Real

  // Conversions: numbers convert among themselves; a text is parsed ("YES"/"true"/non-zero
  // numbers are true); anything else gives false / 0.
  bool boolValue() const;
  std::int64_t integerValue() const;
  double realValue() const;
  // Text of a text; the decimal text of a number ("1"/"0" for booleans); empty otherwise.
  std::string stringValue() const;
  double dateValue() const;  // seconds since 1970; 0 when not a date

  const std::string* asString() const { return std::get_if<std::string>(&value_); }
  const std::string* asData() const;
  const Array* asArray() const { return std::get_if<Array>(&value_); }
  Array* asArray() { return std::get_if<Array>(&value_); }
  const Dictionary* asDictionary() const { return std::get_if<Dictionary>(&value_); }
  Dictionary* asDictionary() { return std::get_if<Dictionary>(&value_); }

  // Dictionary member, or a Null value when absent or when this is no dictionary.
  const PlistValue& operator[](const std::string& key) const;

  bool operator==(const PlistValue& other) const { return value_ == other.value_; }
  bool operator!=(const PlistValue& other) const { return !(*this == other); }

  // Shortest decimal text that reads back as the same double.
  static std::string formatReal(double d);

 private:
  struct DateBox {
    double seconds = 0;
    bool operator==(const DateBox& o) const { return seconds == o.seconds; }
  };
  struct DataBox {
    std::string bytes;
    bool operator==(const DataBox& o) const { return bytes == o.bytes; }
  };
  std::variant<std::monostate, bool, std::int64_t, double, std::string, DateBox, DataBox, Array,
               Dictionary>
      value_;
};

}  // namespace host
