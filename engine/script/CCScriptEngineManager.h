// Holds the optional embedded script engine. None is ever installed here, so getScriptEngine
// always answers null and the hook sites stay inert.
#pragma once

#include "engine/script/CCScriptEngine.h"

namespace canvas {

class CCScriptEngineManager {
 public:
  // Created on first use with no engine; lives for the process.
  static CCScriptEngineManager* sharedManager();

  CCScriptEngine* getScriptEngine() const { return scriptEngine; }

 private:
  CCScriptEngineManager() = default;

  CCScriptEngine* scriptEngine = nullptr;  // not owned
};

}  // namespace canvas
