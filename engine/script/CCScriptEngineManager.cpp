// The process-wide script engine manager.
#include "engine/script/CCScriptEngineManager.h"

namespace canvas {

CCScriptEngineManager* CCScriptEngineManager::sharedManager() {
  static CCScriptEngineManager* manager = new CCScriptEngineManager();
  return manager;
}

}  // namespace canvas
