// A value crossing the message runtime: nil, bool, integer, double, text, list, dictionary or
// object. Lists and dictionaries are immutable once built, so copies share them cheaply.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "host/runtime/Object.h"

namespace host {

class Value {
 public:
  enum class Type { Nil, Bool, Integer, Double, Text, List, Dictionary, Object };
  using List = std::vector<Value>;
  using Dictionary = std::map<std::string, Value>;

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : data_(b) {}
  Value(int i) : data_(static_cast<std::int64_t>(i)) {}
  Value(long i) : data_(static_cast<std::int64_t>(i)) {}
  Value(long long i) : data_(static_cast<std::int64_t>(i)) {}
  Value(unsigned i) : data_(static_cast<std::int64_t>(i)) {}
  // Sizes and counts; values above the 64-bit signed range wrap.
  Value(unsigned long i) : data_(static_cast<std::int64_t>(i)) {}
  Value(unsigned long long i) : data_(static_cast<std::int64_t>(i)) {}
  Value(double d) : data_(d) {}
  Value(const char* s);
  Value(std::string s) : data_(std::move(s)) {}
  Value(List l) : data_(std::make_shared<const List>(std::move(l))) {}
  Value(Dictionary d) : data_(std::make_shared<const Dictionary>(std::move(d))) {}
  Value(std::shared_ptr<Object> o);
  template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T> && !std::is_same_v<T, Object>>>
  Value(std::shared_ptr<T> o) : Value(std::static_pointer_cast<Object>(std::move(o))) {}

  Type type() const { return static_cast<Type>(data_.index()); }
  bool isNil() const { return type() == Type::Nil; }
  bool isNumber() const { return type() == Type::Bool || type() == Type::Integer || type() == Type::Double; }

  // Numeric readings follow the platform's number objects: bools are 0 or 1, doubles truncate
  // toward zero, texts are read as a leading decimal number; everything else reads 0 / false.
  bool boolValue() const;
  std::int64_t integerValue() const;
  double doubleValue() const;
  // The text of a text value; empty for every other type.
  const std::string& text() const;
  // The elements of a list, the entries of a dictionary; empty for every other type.
  const List& list() const;
  const Dictionary& dictionary() const;
  // The entry for key in a dictionary; nil when absent or not a dictionary.
  Value operator[](const std::string& key) const;
  std::shared_ptr<Object> object() const;
  template <class T>
  std::shared_ptr<T> objectAs() const {
    return std::dynamic_pointer_cast<T>(object());
  }

  // Values are equal when of one type and equal content; objects by identity.
  bool operator==(const Value& other) const;
  bool operator!=(const Value& other) const { return !(*this == other); }

  // A one-line text for logs ("nil", "true", "12", "\"text\"", "(1, 2)", "{a = 1}", "<Class>").
  std::string describe() const;

 private:
  std::variant<std::monostate, bool, std::int64_t, double, std::string, std::shared_ptr<const List>,
               std::shared_ptr<const Dictionary>, std::shared_ptr<Object>>
      data_;
};

}  // namespace host
