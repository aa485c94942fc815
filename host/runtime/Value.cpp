// Runtime values: readings and descriptions.
#include "host/runtime/Value.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace host {

Value::Value(const char* s) {
  // A null pointer leaves the value nil rather than making it text.
  if (s) data_ = std::string(s);
}

Value::Value(std::shared_ptr<Object> o) {
  // A null object stays nil, so every Object value holds a non-null pointer.
  if (o) data_ = std::move(o);
}

bool Value::boolValue() const {
  switch (type()) {
    case Type::Bool: return std::get<bool>(data_);
    case Type::Integer: return std::get<std::int64_t>(data_) != 0;
    case Type::Double: return std::get<double>(data_) != 0.0;
    // Text goes through integerValue, so "7" is true, while "0.5" reads 0 and is false, and "abc"
    // is false.
    case Type::Text: return integerValue() != 0;
    default: return false;
  }
}

std::int64_t Value::integerValue() const {
  switch (type()) {
    case Type::Bool: return std::get<bool>(data_) ? 1 : 0;
    case Type::Integer: return std::get<std::int64_t>(data_);
    case Type::Double: {
      double d = std::get<double>(data_);
      // Out-of-range and NaN doubles read 0 rather than invoking undefined conversion.
      if (!std::isfinite(d) || d >= 9.2e18 || d <= -9.2e18) return 0;
      // The cast truncates toward zero, so 3.9 reads 3 and -3.9 reads -3.
      return static_cast<std::int64_t>(d);
    }
    // strtoll reads an optional sign and the leading digits, so "12abc" reads 12 and "abc" reads
    // 0; out-of-range text clamps to the 64-bit limits.
    case Type::Text: return std::strtoll(std::get<std::string>(data_).c_str(), nullptr, 10);
    default: return 0;
  }
}

double Value::doubleValue() const {
  switch (type()) {
    case Type::Bool: return std::get<bool>(data_) ? 1.0 : 0.0;
    case Type::Integer: return static_cast<double>(std::get<std::int64_t>(data_));
    case Type::Double: return std::get<double>(data_);
    // strtod reads the leading number, so "2.5kg" reads 2.5 and "x" reads 0.
    case Type::Text: return std::strtod(std::get<std::string>(data_).c_str(), nullptr);
    default: return 0.0;
  }
}

const std::string& Value::text() const {
  // The static empty string keeps the returned reference valid for values of every other type.
  static const std::string empty;
  return type() == Type::Text ? std::get<std::string>(data_) : empty;
}

const Value::List& Value::list() const {
  static const List empty;
  // The reference points into the shared list, so it stays valid while some Value still holds that
  // list.
  return type() == Type::List ? *std::get<std::shared_ptr<const List>>(data_) : empty;
}

const Value::Dictionary& Value::dictionary() const {
  static const Dictionary empty;
  return type() == Type::Dictionary ? *std::get<std::shared_ptr<const Dictionary>>(data_) : empty;
}

Value Value::operator[](const std::string& key) const {
  const Dictionary& d = dictionary();
  auto it = d.find(key);
  return it == d.end() ? Value() : it->second;
}

std::shared_ptr<Object> Value::object() const {
  return type() == Type::Object ? std::get<std::shared_ptr<Object>>(data_) : nullptr;
}

bool Value::operator==(const Value& other) const {
  // Values of different types are never equal, so integer 1 and double 1.0 differ.
  if (type() != other.type()) return false;
  switch (type()) {
    // Lists and dictionaries compare by content, not by their shared pointer, so two separately
    // built (1, 2) lists are equal.
    case Type::List: return list() == other.list();
    case Type::Dictionary: return dictionary() == other.dictionary();
    // Every other type compares the variant itself: objects by pointer identity, and texts and
    // numbers by value.
    default: return data_ == other.data_;
  }
}

std::string Value::describe() const {
  std::ostringstream out;
  switch (type()) {
    case Type::Nil: out << "nil"; break;
    case Type::Bool: out << (std::get<bool>(data_) ? "true" : "false"); break;
    case Type::Integer: out << std::get<std::int64_t>(data_); break;
    case Type::Double: out << std::get<double>(data_); break;
    case Type::Text: out << '"' << text() << '"'; break;
    case Type::List: {
      out << '(';
      bool first = true;
      for (const Value& v : list()) {
        out << (first ? "" : ", ") << v.describe();
        first = false;
      }
      out << ')';
      break;
    }
    case Type::Dictionary: {
      out << '{';
      bool first = true;
      for (const auto& [k, v] : dictionary()) {
        out << (first ? "" : "; ") << k << " = " << v.describe();
        first = false;
      }
      out << '}';
      break;
    }
    // object() is non-null here, because the constructor never stores a null object.
    case Type::Object: out << '<' << object()->runtimeClassName() << '>'; break;
  }
  return out.str();
}

}  // namespace host
