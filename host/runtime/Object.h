// The base of every object that travels through the message runtime as a value: the runtime
// finds its methods through the name of its registered class.
#pragma once

#include <memory>
#include <string>

namespace host {

class Object : public std::enable_shared_from_this<Object> {
 public:
  virtual ~Object() = default;
  // The name of the registered class whose instance methods this object answers.
  virtual std::string runtimeClassName() const = 0;
};

}  // namespace host
