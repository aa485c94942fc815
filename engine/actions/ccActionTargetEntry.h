// One target's record in the action manager's table.
#pragma once

#include <uthash.h>

#include "engine/base/ccObjectArray.h"

namespace canvas {

class CCAction;
class CCObject;

struct ccActionTargetEntry {
  ccObjectArray* actions;  // in the order added, retained; null until the first action
  CCObject* target;        // retained while the entry exists; the table's key
  unsigned int actionIndex;
  CCAction* currentAction;     // the action being stepped, or null
  bool currentActionSalvaged;  // the current action was removed during its step and is retained
  bool paused;
  UT_hash_handle hh;
};

}  // namespace canvas
