// A scene the director runs in place of the next one for a while: it holds the outgoing and the
// incoming scene, draws both, and at the end replaces itself by the incoming scene. Concrete
// transitions animate it (they call finish when done).
#pragma once

#include "engine/nodes/CCScene.h"

namespace canvas {

class CCTransitionScene : public CCScene {
 public:
  CCTransitionScene();
  ~CCTransitionScene() override;

  void onEnter() override;
  void onExit() override;
  void cleanup() override;
  void draw() override;

  // The incoming scene must not be null nor the running scene (not checked). False without a director.
  virtual bool initWithDuration(float duration, CCScene* scene);
  // Sets the incoming scene on top.
  virtual void sceneOrder();

  // Resets both scenes' geometry, hides the outgoing one and replaces this transition by the
  // incoming scene on the next scheduler tick.
  void finish();
  void setNewScene(float dt);
  void hideOutShowIn();

  CCScene* getInScene() const { return inScene_; }
  CCScene* getOutScene() const { return outScene_; }
  float getDuration() const { return duration_; }

 protected:
  CCScene* inScene_;   // retained
  CCScene* outScene_;  // retained
  float duration_;
  bool isInSceneOnTop_;
  bool isSendCleanupToScene_;
};

}  // namespace canvas
