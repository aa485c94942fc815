// The fade transition: a window-sized colour layer over both scenes fades in over the outgoing
// scene for half the duration, the scenes swap visibility, and it fades out over the incoming
// scene for the other half; then the incoming scene replaces the transition.
#pragma once

#include "engine/base/ccTypes.h"
#include "engine/nodes/CCTransitionScene.h"

namespace canvas {

// Tag of the fade's colour layer among the transition's children.
constexpr int kSceneFade = static_cast<int>(0xFADEFADEu);

class CCTransitionFade : public CCTransitionScene {
 public:
  CCTransitionFade();
  ~CCTransitionFade() override;

  // Autoreleased; null when the transition cannot be set up (no director), since such an object
  // must not be run.
  static CCTransitionFade* create(float duration, CCScene* scene, const ccColor3B& color);

  // Fades through black.
  bool initWithDuration(float duration, CCScene* scene) override;
  // False when the transition scene's set-up fails; the colour is stored only on success.
  virtual bool initWithDuration(float duration, CCScene* scene, const ccColor3B& color);

  void onEnter() override;
  void onExit() override;

  const ccColor4B& getColor() const { return color_; }

 protected:
  ccColor4B color_;  // alpha always 0
};

}  // namespace canvas
