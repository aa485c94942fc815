// Holds the optional embedded script engine. The program installs none, so getScriptEngine
// answers null and the hook sites stay inert.
#pragma once

#include "engine/script/CCScriptEngine.h"

namespace canvas {

class CCScriptEngineManager {
 public:
  // Created on first use with no engine; lives for the process.
  static CCScriptEngineManager* sharedManager();

  CCScriptEngine* getScriptEngine() const { return scriptEngine; }
  // Installs an engine (not owned; it must outlive its installation); null removes it.
  void setScriptEngine(CCScriptEngine* engine) { scriptEngine = engine; }
  void removeScriptEngine() { scriptEngine = nullptr; }

 private:
  CCScriptEngineManager() = default;

  CCScriptEngine* scriptEngine = nullptr;  // not owned
};

}  // namespace canvas
