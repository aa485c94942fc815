// Script handler entries and their process-wide id counter.
#include "engine/script/CCScriptHandlerEntry.h"

#include "engine/script/CCScriptEngineManager.h"

namespace canvas {

namespace {
// Shared by both entry classes: the base constructor pre-increments it, so each entry of either
// kind gets the next id and no id is handed out twice within the process.
int32_t g_lastEntryId = 0;
}  // namespace

CCScriptHandlerEntry::CCScriptHandlerEntry(int32_t handler) : handler(handler), entryId(++g_lastEntryId) {}

CCScriptHandlerEntry* CCScriptHandlerEntry::create(int32_t handler) {
  CCScriptHandlerEntry* entry = new CCScriptHandlerEntry(handler);
  // The entry comes back with a pending autorelease, so a holder must retain it to keep it past
  // the current pool drain.
  entry->autorelease();
  return entry;
}

CCScriptHandlerEntry::~CCScriptHandlerEntry() {
  if (handler != 0) {
    // With no engine installed, nothing is called and the id is only cleared.
    if (CCScriptEngine* engine = CCScriptEngineManager::sharedManager()->getScriptEngine()) {
      engine->removeScriptHandler(handler);
    }
    handler = 0;
  }
}

CCTouchScriptHandlerEntry::CCTouchScriptHandlerEntry(int32_t handler, bool isMultiTouches, int32_t priority,
                                                     bool swallowsTouches)
    : CCScriptHandlerEntry(handler),
      multiTouches(isMultiTouches),
      priority(priority),
      swallowsTouches(swallowsTouches) {}

CCTouchScriptHandlerEntry* CCTouchScriptHandlerEntry::create(int32_t handler, bool isMultiTouches,
                                                             int32_t priority, bool swallowsTouches) {
  CCTouchScriptHandlerEntry* entry =
      new CCTouchScriptHandlerEntry(handler, isMultiTouches, priority, swallowsTouches);
  entry->autorelease();
  return entry;
}

}  // namespace canvas
