// The treatment scene's checklist panel (twelve stars, the counts, the next-patient button), the
// star bursts and celebrations that reward finished work, and the dragging of dropped presents
// and food once the rewards are open.
#include "bridge/ScreenFlags.h"
#include "engine/canvas.h"
#include "game/GameHelpers.h"
#include "game/WorkScene.h"

using namespace canvas;

namespace {

// Yields null when the child with this tag is not a CCMenu, so callers must check before use.
CCMenu* menuTagged(CCNode* scene, int tag) { return dynamic_cast<CCMenu*>(scene->getChildByTag(tag)); }

// Does nothing when no menu carries the tag, so enabling or disabling a missing menu is harmless.
void setMenuEnabled(CCNode* scene, int tag, bool enabled) {
  if (CCMenu* menu = menuTagged(scene, tag)) menu->setEnabled(enabled);
}

// Reads exactly six flags, so the caller must pass an array of at least six entries. Counts them
// whether or not the flags are contiguous.
int countDone(const bool* flags) {
  int done = 0;
  for (int i = 0; i < 6; ++i) done += flags[i] ? 1 : 0;
  return done;
}

// True only when all six flags are set.
bool allDone(const bool* flags) { return countDone(flags) == 6; }

}  // namespace

// The panel starts hidden at scale 0, so toggleChecklist's elastic scale-up is how it first
// appears. Z-order 501 keeps it above the dim layer's usual children.
void WorkScene::buildChecklistPanel() {
  const float W = visibleSize.width, H = visibleSize.height;
  checklistPanel = fileSprite("pc_checklist.png");
  checklistPanel->setPosition(CCPoint(0.5f * W, 0.5f * H));
  checklistPanel->setScale(0);
  checklistPanel->setVisible(false);
  addChild(checklistPanel, 501);

  // Star k sits in column k%2 (left 0.575, right 0.865) and row kRows[k/2]. For example, k=5 lands
  // at right, 0.52. Stars 0-5 therefore fill the upper three rows and stars 6-11 the lower three.
  static const float kRows[6] = {0.75f, 0.625f, 0.52f, 0.36f, 0.24f, 0.125f};
  for (int k = 0; k < 12; ++k) {
    CCSprite* star = sheetSprite("jm_checklist_star.png");
    star->setPosition(localPoint(checklistPanel, k % 2 == 0 ? 0.575f : 0.865f, kRows[k / 2]));
    star->setVisible(false);
    checklistPanel->addChild(star);
    // The order of checklistStars matters: fillChecklist uses index i for basic tasks and 6+i for
    // expert tasks.
    checklistStars->addObject(star);
  }

  // Only non-tablet, non-tall phones get the small 17-point font.
  const float fontSize = (!isTabletLayout && !isTallPhone) ? 17 : 35;
  basicCountLabel = CCLabelTTF::create("0", "American Typewriter", fontSize);
  expertCountLabel = CCLabelTTF::create("0", "American Typewriter", fontSize);
  const ccColor3B grey{55, 55, 55};
  basicCountLabel->setColor(grey);
  expertCountLabel->setColor(grey);
  basicCountLabel->setPosition(localPoint(checklistPanel, 0.165f, 0.537f));
  expertCountLabel->setPosition(localPoint(checklistPanel, 0.165f, 0.155f));
  checklistPanel->addChild(basicCountLabel);
  checklistPanel->addChild(expertCountLabel);

  nextPuppyButton = menuItem("pc_btn_next_puppy_long_blue.png", menu_selector(WorkScene::menuCallback));
  nextPuppyButton->setTag(TAG_NEXT_PUPPY_BUTTON);
  // The anchor at the top centre and y=0.005 make the button hang just below the panel's bottom
  // edge.
  nextPuppyButton->setPosition(localPoint(checklistPanel, 0.5f, 0.005f));
  nextPuppyButton->setScale(1.0f);
  nextPuppyButton->setAnchorPoint(CCPoint(0.5f, 1.0f));
  CCMenu* nextPuppyMenu = CCMenu::create(nextPuppyButton, nullptr);
  nextPuppyMenu->setPosition(CCPointZero);
  checklistPanel->addChild(nextPuppyMenu, checklistPanel->getZOrder() + 1, TAG_NEXT_PUPPY_MENU);
  // The pulse starts here, but the button stays hidden until showChecklistForNextPatient reveals
  // it.
  pulseNodeFromCurrentScale(nextPuppyButton, 1.4f);
  nextPuppyButton->setVisible(false);

  // The close button is a plain sprite, not a menu item. Touches on it are hit-tested by hand in
  // closeChecklistIfTouched.
  checklistCloseButton = sheetSprite("jm_checklist_btn_close.png");
  checklistCloseButton->setPosition(localPoint(checklistPanel, 0.9f, 0.95f));
  checklistCloseButton->setScale(0.8f);
  checklistCloseButton->setVisible(false);
  checklistPanel->addChild(checklistCloseButton, 0, TAG_CHECKLIST_CLOSE);
}

void WorkScene::toggleChecklist() {
  playSound("UI_ButtonPush.mp3");
  if (!checklistPanel->isVisible()) {
    // The cog rests only while the panel is up: a press while the panel still scales (shrinking
    // away after its close button, say) leaves the cog as the opening or closing set it.
    setMenuEnabled(this, TAG_SETTINGS_COG, false);
    // Re-centres the panel, undoing the upward shift that showChecklistForNextPatient may have
    // applied last time.
    checklistPanel->setPosition(CCPoint(visibleSize.width / 2, visibleSize.height / 2));
    // Clears the dark tint left by closeChecklistIfTouched's press feedback.
    checklistCloseButton->setColor(ccColor3B{255, 255, 255});
    checklistPanel->setVisible(true);
    checklistCloseButton->setVisible(true);
    checklistPanel->runAction(CCEaseElasticOut::create(CCScaleTo::create(0.5f, 1.0f), 0.6f));
    checklistCloseButton->runAction(CCEaseElasticOut::create(CCScaleTo::create(0.5f, 0.8f), 0.6f));
    dimLayer->setVisible(true);
    dimLayer->runAction(CCFadeTo::create(0.3f, 140));
    fillChecklist();
    nextPuppyButton->setVisible(false);
    setMenuEnabled(this, TAG_BUTTON_MENU, false);
  } else if (checklistPanel->getScale() == 1.0f) {
    setMenuEnabled(this, TAG_SETTINGS_COG, true);
    checklistPanel->runAction(CCSequence::create(CCEaseElasticIn::create(CCScaleTo::create(0.2f, 0), 0.6f),
                                                 CCCallFuncN::create(this, callfuncN_selector(WorkScene::hideNode)),
                                                 nullptr));
    dimLayer->runAction(CCSequence::create(CCFadeTo::create(0.3f, 0),
                                           CCCallFuncN::create(this, callfuncN_selector(WorkScene::hideNode)), nullptr));
    nextPuppyButton->setVisible(false);
    setMenuEnabled(this, TAG_BUTTON_MENU, true);
  }
}

// Returns true only when the touch hit the close button and started closing, telling the caller
// the touch was consumed.
bool WorkScene::closeChecklistIfTouched(const CCPoint& location) {
  // A closed panel has no close button to touch (and at scale 0 no space to convert into).
  if (!checklistPanel->isVisible() || !checklistCloseButton->isVisible() || checklistPanel->getScale() == 0)
    return false;
  // The close button is a child of the panel, so the touch is converted into panel space before it
  // is compared with the button's box.
  if (!isPointInRect(checklistPanel->convertToNodeSpace(location), checklistCloseButton->boundingBox())) return false;
  setMenuEnabled(this, TAG_SETTINGS_COG, true);
  setMenuEnabled(this, TAG_BUTTON_MENU, true);
  playSound("UI_ButtonPush.mp3");
  // This darkening is the pressed look; the next opening resets it to white.
  checklistCloseButton->setColor(ccColor3B{50, 50, 50});
  checklistPanel->runAction(CCSequence::create(CCEaseElasticInOut::create(CCScaleTo::create(0.5f, 0), 0.6f),
                                               CCCallFuncN::create(this, callfuncN_selector(WorkScene::hideNode)),
                                               nullptr));
  dimLayer->runAction(CCSequence::create(CCFadeTo::create(0.3f, 0),
                                         CCCallFuncN::create(this, callfuncN_selector(WorkScene::hideNode)), nullptr));
  return true;
}

void WorkScene::showChecklistForNextPatient() {
  toggleChecklist();
  nextPuppyButton->setVisible(true);
  // Raises the panel by half the button's height, so the button hanging below it moves back onto
  // screen.
  checklistPanel->setPositionY(checklistPanel->getPositionY() + nextPuppyButton->getContentSize().height / 2);
  // At most one celebration per call, with basic before expert. celebrate increments first and
  // repeats while the count is below 10, so a start of 0 gives 10 bursts (1..10) and a start of -5
  // gives 15 (-4..10).
  if (allDone(basicTasksDone) && !basicCelebrated) {
    basicCelebrated = true;
    celebrationCount = 0;
    celebrate();
  } else if (allDone(expertTasksDone) && !expertCelebrated) {
    expertCelebrated = true;
    celebrationCount = -5;
    celebrate();
  }
}

// Star i mirrors flag 5-i, so basicTasksDone[5] lights star 0 (top-left). Stars are only ever
// shown here, never hidden.
void WorkScene::fillChecklist() {
  for (int i = 0; i < 6; ++i) {
    if (basicTasksDone[5 - i]) static_cast<CCNode*>(checklistStars->objectAtIndex(static_cast<unsigned>(i)))->setVisible(true);
    if (expertTasksDone[5 - i])
      static_cast<CCNode*>(checklistStars->objectAtIndex(static_cast<unsigned>(6 + i)))->setVisible(true);
  }
  // The counts are rewritten on every fill, unlike the stars.
  basicCountLabel->setString(CCString::createWithFormat("%d", countDone(basicTasksDone))->cString());
  expertCountLabel->setString(CCString::createWithFormat("%d", countDone(expertTasksDone))->cString());
}

void WorkScene::celebrate() {
  ++celebrationCount;
  const uint32_t w = static_cast<uint32_t>(visibleSize.width), h = static_cast<uint32_t>(visibleSize.height);
  // The modulo keeps each burst inside the visible area, in whole-point steps.
  const float x = static_cast<float>(randomWord() % w);
  const float y = static_cast<float>(randomWord() % h);
  starBurstAt(CCPoint(x, y));
  // Each burst schedules the next 0.23 s later, on the scene itself, until the count reaches 10.
  if (celebrationCount < 10)
    runAction(CCSequence::create(CCDelayTime::create(0.23f), CCCallFunc::create(this, callfunc_selector(WorkScene::celebrate)),
                                 nullptr));
}

void WorkScene::celebrateChecklistButton() {
  quietStarBurstAt(checklistButton->getPosition());
  // A zero displacement makes the button hop three times, 15 points high, over 1.2 s, and land
  // where it started.
  checklistButton->runAction(CCJumpBy::create(1.2f, CCPointZero, 15, 3));
}

namespace {

// Every burst plays the chime and sits at z-order 5000, above the panel. It removes itself after 2
// s whatever its particle life.
CCParticleExplosion* makeStarBurst(WorkScene* scene, const CCPoint& point, float life) {
  CCParticleExplosion* burst = CCParticleExplosion::create();
  scene->playSound("vamp_chime_short.mp3");
  burst->setTexture(CCTextureCache::sharedTextureCache()->addImage("stars-grayscale.png"));
  burst->setLife(life);
  burst->setBlendAdditive(true);
  burst->setSpeed(300);
  burst->setPosition(point);
  burst->setStartSize(20);
  burst->setScale(1.0f);
  scene->addChild(burst, 5000);
  burst->runAction(CCSequence::create(CCDelayTime::create(2.0f),
                                      CCCallFuncN::create(scene, callfuncN_selector(WorkScene::removeBurst)), nullptr));
  return burst;
}

}  // namespace

void WorkScene::starBurstAt(const CCPoint& point) { makeStarBurst(this, point, 1.2f); }

// A life of 0 is passed where starBurstAt uses 1.2; the chime and the 2-second removal are the
// same.
void WorkScene::quietStarBurstAt(const CCPoint& point) { makeStarBurst(this, point, 0); }

void WorkScene::removeBurst(CCNode* burst) {
  burst->setVisible(false);
  burst->removeFromParentAndCleanup(true);
}

// ---- Reward trays ----------------------------------------------------------------------------------

void WorkScene::rewardTouchBegan(const CCPoint& location) {
  // No dragging while either tray's cover is showing.
  if ((foodTrayCover && foodTrayCover->isVisible()) || (presentTrayCover && presentTrayCover->isVisible())) return;
  // presentItems supplies the coordinate space for both holders, so food is also unreachable
  // without it.
  if (!presentItems) return;
  const CCPoint inItems = presentItems->convertToNodeSpace(location);
  // Later hits overwrite earlier ones. Food is scanned after presents, so where a food item
  // overlaps a present, the food item is picked.
  auto pick = [&](CCNode* holder, bool food) {
    CCArray* children = holder ? holder->getChildren() : nullptr;
    for (unsigned int i = 0; children && i < children->count(); ++i) {
      CCSprite* item = dynamic_cast<CCSprite*>(static_cast<CCObject*>(children->objectAtIndex(i)));
      // The item already held is skipped, so a press over it can pick another item beneath.
      if (!item || item == draggedReward) continue;
      if (item->boundingBox().containsPoint(inItems)) {
        draggedReward = item;
        draggingFood = food;
      }
    }
  };
  pick(presentItems, false);
  pick(foodItems, true);
}

void WorkScene::rewardTouchMoved(const CCPoint& location) {
  if (!draggedReward || !presentItems) return;
  const float W = visibleSize.width, H = visibleSize.height;
  CCNode* item = draggedReward;
  // Any move while holding an item counts as a real drag for rewardTouchEnded.
  rewardDragging = true;
  item->setPosition(presentItems->convertToNodeSpace(location));

  // Thrown away once its inner box touches the trash can; the drag ends there.
  const CCRectangle box = item->boundingBox();
  // The inner box is the middle 40% of the item. A 100x100 box at (0,0) gives (20,20) sized 40x40,
  // so only a deep overlap with the trash can counts.
  const CCRectangle inner(box.origin.x + 0.2f * box.size.width, box.origin.y + 0.2f * box.size.height,
                          0.4f * box.size.width, 0.4f * box.size.height);
  if (inner.intersectsRectangle(trashCan->boundingBox())) {
    const CCExtent& trash = trashCan->getContentSize();
    item->runAction(CCMoveTo::create(0.45f, trashCan->getPosition() - CCPoint(trash.width / 2, trash.height / 2)));
    item->runAction(CCScaleTo::create(0.45f, 0));
    item->runAction(CCSequence::create(CCFadeOut::create(0.5f),
                                       CCCallFuncN::create(this, callfuncN_selector(WorkScene::removeReward)), nullptr));
    // Dropping the reference stops later moves from re-triggering the throw while the item fades
    // out. It is removed after the 0.5 s fade.
    draggedReward = nullptr;
    playSound("unwrapwrapper.wav");
    return;
  }

  if (draggingFood) {
    const CCPoint mouth(0.55f * W, (isTabletLayout ? 0.575f : 0.6f) * H);
    // Both the item's position and the mouth point are measured within 50 points of each other.
    // The mouth sits slightly lower on tablets (0.575 of the height versus 0.6).
    if (item->getPosition().getDistance(mouth) < 50) {
      dogIsEating = true;
      item->runAction(CCMoveTo::create(0.2f, mouth));
      item->runAction(CCScaleTo::create(0.2f, 0));
      item->runAction(CCSequence::create(CCFadeOut::create(0.5f),
                                         CCCallFuncN::create(this, callfuncN_selector(WorkScene::removeReward)), nullptr));
      burstAt(mouth);
      draggedReward = nullptr;
      playDogAnimation("Barking");
      char eat[32];
      // Picks one of five eating sounds at random; the 32-byte buffer fits the name.
      std::snprintf(eat, sizeof eat, "pcsfx_eat_%d", randomIntInRange(1, 5));
      playDogSound(eat);
      // dogIsEating is true only during this block.
      dogIsEating = false;
    }
  }
}

// Items that were thrown away or eaten already have draggedReward cleared, so their release gets
// no chime or burst.
void WorkScene::rewardTouchEnded(const CCPoint& location) {
  // Only a real drag ends with a chime; every release lets go of the item, so a tapped item does
  // not stick to the next drag.
  if (draggedReward && rewardDragging) {
    playGatedEffect("vamp_chime_short.mp3");
    starBurstAt(location);
  }
  rewardDragging = false;
  draggedReward = nullptr;
}

void WorkScene::removeReward(CCNode* item) { item->removeFromParentAndCleanup(true); }
