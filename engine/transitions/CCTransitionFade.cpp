// The fade transition.
#include "engine/transitions/CCTransitionFade.h"

#include "engine/actions/CCCallFunc.h"
#include "engine/actions/CCFadeIn.h"
#include "engine/actions/CCFadeOut.h"
#include "engine/actions/CCSequence.h"
#include "engine/layers/CCLayerColor.h"

namespace canvas {

CCTransitionFade::CCTransitionFade() : color_{0, 0, 0, 0} {}

CCTransitionFade::~CCTransitionFade() = default;

CCTransitionFade* CCTransitionFade::create(float duration, CCScene* scene, const ccColor3B& color) {
  CCTransitionFade* transition = new CCTransitionFade();
  // Set-up failed: the reference from new is dropped at once, so the caller gets null and no
  // half-built object enters the autorelease pool.
  if (!transition->initWithDuration(duration, scene, color)) {
    transition->release();
    return nullptr;
  }
  transition->autorelease();
  return transition;
}

bool CCTransitionFade::initWithDuration(float duration, CCScene* scene) {
  return initWithDuration(duration, scene, ccColor3B{0, 0, 0});
}

bool CCTransitionFade::initWithDuration(float duration, CCScene* scene, const ccColor3B& color) {
  if (!CCTransitionScene::initWithDuration(duration, scene)) return false;
  // Alpha starts at 0, so the veil is transparent until CCFadeIn raises it.
  color_ = ccColor4B{color.r, color.g, color.b, 0};
  return true;
}

void CCTransitionFade::onEnter() {
  CCTransitionScene::onEnter();
  CCLayerColor* veil = CCLayerColor::create(color_);
  // The incoming scene stays hidden through the first half; hideOutShowIn swaps the two scenes at
  // the midpoint.
  inScene_->setVisible(false);
  if (veil) addChild(veil, 2, kSceneFade);
  CCNode* fade = getChildByTag(kSceneFade);
  if (!fade) return;
  // Each fade gets duration_/2. For example, 1.0 s gives 0.5 s fading in, the swap, 0.5 s fading
  // out, then finish.
  CCSequence* steps =
      CCSequence::create(CCFadeIn::create(duration_ / 2),
                         CCCallFunc::create(this, callfunc_selector(CCTransitionScene::hideOutShowIn)),
                         CCFadeOut::create(duration_ / 2),
                         CCCallFunc::create(this, callfunc_selector(CCTransitionScene::finish)), nullptr);
  fade->runAction(steps);
}

void CCTransitionFade::onExit() {
  CCTransitionScene::onExit();
  // The veil is removed by its tag, so a later onEnter adds a fresh one; false leaves its actions
  // uncleaned.
  removeChildByTag(kSceneFade, false);
}

}  // namespace canvas
