// Records of script-handler ids. Each entry takes the next id of a process-wide counter (the
// first is 1). Destroying an entry with a handler asks the installed engine, if any, to drop it.
#pragma once

#include <cstdint>

#include "engine/base/CCObject.h"

namespace canvas {

class CCScriptHandlerEntry : public CCObject {
 public:
  // A new autoreleased entry for the handler (0 = none).
  static CCScriptHandlerEntry* create(int32_t handler);
  ~CCScriptHandlerEntry() override;

  int32_t getHandler() const { return handler; }
  int32_t getEntryId() const { return entryId; }

 protected:
  explicit CCScriptHandlerEntry(int32_t handler);

  int32_t handler;
  int32_t entryId;
};

// A layer's script touch handler with its registration options.
class CCTouchScriptHandlerEntry : public CCScriptHandlerEntry {
 public:
  static CCTouchScriptHandlerEntry* create(int32_t handler, bool isMultiTouches, int32_t priority,
                                           bool swallowsTouches);

  bool isMultiTouches() const { return multiTouches; }
  int32_t getPriority() const { return priority; }
  bool getSwallowsTouches() const { return swallowsTouches; }

 private:
  CCTouchScriptHandlerEntry(int32_t handler, bool isMultiTouches, int32_t priority, bool swallowsTouches);

  bool multiTouches;
  int32_t priority;
  bool swallowsTouches;
};

}  // namespace canvas
