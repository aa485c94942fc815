// Property-list values and their conversions.
#include "host/foundation/PlistValue.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace host {

PlistValue PlistValue::date(double secondsSince1970) {
  PlistValue v;
  v.value_ = DateBox{secondsSince1970};
  return v;
}

PlistValue PlistValue::data(std::string bytes) {
  PlistValue v;
  v.value_ = DataBox{std::move(bytes)};
  return v;
}

PlistValue::Type PlistValue::type() const {
  // This depends on the variant's alternatives being in the same order as Type (monostate is Null,
  // ..., Dictionary is Dictionary). Reordering either one changes what type() reports.
  return static_cast<Type>(value_.index());
}

// Date is not counted as a number, although realValue returns its seconds.
bool PlistValue::isNumber() const {
  Type t = type();
  return t == Type::Bool || t == Type::Integer || t == Type::Real;
}

const std::string* PlistValue::asData() const {
  const DataBox* d = std::get_if<DataBox>(&value_);
  return d ? &d->bytes : nullptr;
}

bool PlistValue::boolValue() const {
  switch (type()) {
    case Type::Bool: return std::get<bool>(value_);
    case Type::Integer: return std::get<std::int64_t>(value_) != 0;
    case Type::Real: return std::get<double>(value_) != 0.0;
    case Type::String: {
      const std::string& s = std::get<std::string>(value_);
      // Only spaces, tabs and newlines are skipped, so an empty or all-blank text is false.
      size_t i = s.find_first_not_of(" \t\n");
      if (i == std::string::npos) return false;
      const char* p = s.c_str() + i;
      // Only the prefix is compared, and case is ignored, so "YES", "Yes!" and "truest" all count
      // as true.
      if (strncasecmp(p, "yes", 3) == 0 || strncasecmp(p, "true", 4) == 0) return true;
      // Otherwise the leading number decides. For "0.5", strtoll gives 0 but strtod gives 0.5, so
      // the result is true; "abc" gives false.
      return std::strtoll(p, nullptr, 10) != 0 || std::strtod(p, nullptr) != 0.0;
    }
    default: return false;
  }
}

std::int64_t PlistValue::integerValue() const {
  switch (type()) {
    case Type::Bool: return std::get<bool>(value_) ? 1 : 0;
    case Type::Integer: return std::get<std::int64_t>(value_);
    case Type::Real: {
      double d = std::get<double>(value_);
      if (std::isnan(d)) return 0;
      // NaN gives 0 and values beyond about ±9.2e18 clamp to the int64 limits. The cast is reached
      // only inside that range, where it truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
      if (d >= 9.2e18) return INT64_MAX;
      if (d <= -9.2e18) return INT64_MIN;
      return static_cast<std::int64_t>(d);
    }
    // strtoll reads a leading integer and ignores the rest: "12abc" gives 12, "abc" gives 0, and
    // "3.9" gives 3.
    case Type::String: return std::strtoll(std::get<std::string>(value_).c_str(), nullptr, 10);
    default: return 0;
  }
}

double PlistValue::realValue() const {
  switch (type()) {
    case Type::Bool: return std::get<bool>(value_) ? 1.0 : 0.0;
    case Type::Integer: return static_cast<double>(std::get<std::int64_t>(value_));
    case Type::Real: return std::get<double>(value_);
    case Type::String: return std::strtod(std::get<std::string>(value_).c_str(), nullptr);
    // A date is readable here only; boolValue, integerValue and stringValue give false, 0 or empty
    // for it.
    case Type::Date: return std::get<DateBox>(value_).seconds;
    default: return 0.0;
  }
}

std::string PlistValue::stringValue() const {
  switch (type()) {
    case Type::Bool: return std::get<bool>(value_) ? "1" : "0";
    case Type::Integer: return std::to_string(std::get<std::int64_t>(value_));
    case Type::Real: return formatReal(std::get<double>(value_));
    case Type::String: return std::get<std::string>(value_);
    default: return std::string();
  }
}

double PlistValue::dateValue() const {
  const DateBox* d = std::get_if<DateBox>(&value_);
  return d ? d->seconds : 0.0;
}

const PlistValue& PlistValue::operator[](const std::string& key) const {
  // The static Null lives for the whole program, so returning it by reference never dangles.
  static const PlistValue null;
  const Dictionary* d = asDictionary();
  if (!d) return null;
  auto it = d->find(key);
  return it == d->end() ? null : it->second;
}

std::string PlistValue::formatReal(double d) {
  if (std::isnan(d)) return "nan";
  if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
  char buf[64];
  // Precision grows until the text reads back as exactly d. 0.1 stops at "0.1" and 100.0 at
  // "1e+02". At 17 significant digits every finite double reads back exactly, so buf is always
  // filled.
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, d);
    if (std::strtod(buf, nullptr) == d) break;
  }
  return buf;
}

}  // namespace host
