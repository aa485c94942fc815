// A colour boxed as an object so that it can be stored in a dictionary.
#pragma once

#include "engine/base/CCObject.h"
#include "engine/base/ccTypes.h"

namespace canvas {
namespace extension {

class CCColor3bObject : public CCObject {
 public:
  explicit CCColor3bObject(ccColor3B colour) : value(colour) {}
  ccColor3B value;
};

}  // namespace extension
}  // namespace canvas
