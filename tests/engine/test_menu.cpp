// Menus: the item under the finger is highlighted while it moves and activated on release, the
// first matching child wins, one touch at a time, invisible ancestors and disabled items decline,
// and leaving the scene unselects without activating. Image items swap their three images.
#include <gtest/gtest.h>

#include "SceneKitFixture.h"

using namespace canvas;
using enginetest::SceneKitTest;

namespace {

// Records every activation by the sender's tag.
class Target : public CCObject {
 public:
  // The sender is cast to CCNode to read its tag; every item in this file is a node.
  void pressed(CCObject* sender) { presses.push_back(static_cast<CCNode*>(sender)->getTag()); }
  std::vector<int> presses;
};

// An empty node of the given size, used as an item image; an image item takes its content size
// from its normal image, as ImageItemsShowTheRightImage checks.
CCNode* image(float w, float h) {
  CCNode* node = CCNode::create();
  node->setContentSize(CCExtent(w, h));
  return node;
}

struct MenuTest : SceneKitTest {
  // A 100 × 100 view puts the menu's centre, and so the items' origin, at window (50, 50).
  void SetUp() override { openView(100, 100, false); }

  // An image item of 20 x 20 centred at (x, y) relative to the menu (the window centre).
  CCMenuItemSprite* item(int tag, float x, float y) {
    // The target is a fixture member, so it outlives the items that call it.
    CCMenuItemSprite* it = CCMenuItemSprite::create(image(20, 20), image(20, 20), image(20, 20), &target,
                                                    menu_selector(Target::pressed));
    it->setTag(tag);
    it->setPosition(CCPoint(x, y));
    return it;
  }
  // A running menu with items A (tag 1) at (-30, 0), B (tag 2) at (0, 0) and C (tag 3) at (10, 0),
  // which overlaps B.
  CCMenu* runMenu() {
    // In window coordinates A spans x 10–30, B 40–60 and C 50–70, all over y 40–60; B and C share
    // x 50–60.
    a = item(1, -30, 0);
    b = item(2, 0, 0);
    c = item(3, 10, 0);
    // The trailing nullptr ends the variadic item list; items get z orders 0, 1, 2 in the order
    // given.
    CCMenu* menu = CCMenu::create(a, b, c, nullptr);
    scene = CCScene::create();
    scene->addChild(menu);
    show(scene);
    return menu;
  }

  Target target;
  CCMenuItemSprite* a = nullptr;
  CCMenuItemSprite* b = nullptr;
  CCMenuItemSprite* c = nullptr;
  CCScene* scene = nullptr;
};

}  // namespace

TEST_F(MenuTest, MenuSitsAtTheWindowCentreAndRegistersAsASwallowingHandler) {
  CCMenu* menu = runMenu();
  EXPECT_EQ(menu->getPosition().x, 50);
  EXPECT_EQ(menu->getPosition().y, 50);
  EXPECT_EQ(menu->getTouchPriority(), kCCMenuHandlerPriority);
  EXPECT_EQ(menu->getTouchMode(), kCCTouchesOneByOne);
  EXPECT_EQ(a->getZOrder(), 0);
  EXPECT_EQ(c->getZOrder(), 2);
  EXPECT_TRUE(menu->isCascadeOpacityEnabled());
  // The rectangle is in the menu's space: centre 0 minus half the width 20 gives an origin of −10.
  CCRectangle r = b->rect();
  EXPECT_EQ(r.origin.x, -10);
  EXPECT_EQ(r.size.width, 20);
}

TEST_F(MenuTest, TouchPathsSelectAndActivate) {
  struct Case {
    const char* name;
    std::vector<CCPoint> path;  // began, moves..., ended (window coordinates)
    std::vector<int> expected;
  };
  // Traced in menu space: x 55 → 5 lies in B (−10..10) and C (0..20), and B, added first, wins; x
  // 68 → 18 lies only in C; y 90 → 40 misses every item; (22, 52) → (−28, 2) is back in A; a touch
  // beginning at (90, 90) → (40, 40) is not claimed, so its later moves are never tracked.
  const Case cases[] = {
      {"tap on A", {CCPoint(20, 50), CCPoint(20, 50)}, {1}},
      {"overlap picks the first child", {CCPoint(55, 50), CCPoint(55, 50)}, {2}},
      {"A then moved onto C", {CCPoint(20, 50), CCPoint(68, 50), CCPoint(68, 50)}, {3}},
      {"moved off every item", {CCPoint(20, 50), CCPoint(20, 90), CCPoint(20, 90)}, {}},
      {"off and back on", {CCPoint(20, 50), CCPoint(20, 90), CCPoint(22, 52), CCPoint(22, 52)}, {1}},
      {"began on nothing", {CCPoint(90, 90), CCPoint(20, 50), CCPoint(20, 50)}, {}},
  };
  runMenu();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    target.presses.clear();
    began(0, k.path.front().x, k.path.front().y);
    // The first point is the touch began, the last is the ended, and every point between is sent
    // as a move.
    for (size_t i = 1; i + 1 < k.path.size(); ++i) moved(0, k.path[i].x, k.path[i].y);
    ended(0, k.path.back().x, k.path.back().y);
    EXPECT_EQ(target.presses, k.expected);
    // After every path, whatever it did, no item stays highlighted and each shows its normal
    // image.
    for (CCMenuItemSprite* it : {a, b, c}) {
      EXPECT_FALSE(it->isSelected());
      EXPECT_TRUE(it->getNormalImage()->isVisible());
      EXPECT_FALSE(it->getSelectedImage()->isVisible());
    }
  }
}

TEST_F(MenuTest, HighlightFollowsTheFingerAndCancelActivatesNothing) {
  CCMenu* menu = runMenu();
  began(0, 20, 50);
  EXPECT_TRUE(a->isSelected());
  EXPECT_FALSE(a->getNormalImage()->isVisible());
  EXPECT_TRUE(a->getSelectedImage()->isVisible());
  EXPECT_EQ(menu->getState(), kCCMenuStateTrackingTouch);
  moved(0, 68, 50);
  EXPECT_FALSE(a->isSelected());
  EXPECT_TRUE(c->isSelected());
  // Cancelling unselects the item without activating it and returns the menu to waiting.
  cancelled(0, 68, 50);
  EXPECT_FALSE(c->isSelected());
  EXPECT_TRUE(target.presses.empty());
  EXPECT_EQ(menu->getState(), kCCMenuStateWaiting);
}

TEST_F(MenuTest, OnlyOneTouchIsTrackedAndTheSecondReachesLayersBehind) {
  runMenu();
  CCLayer* behind = CCLayer::create();
  behind->setTouchMode(kCCTouchesOneByOne);
  behind->setTouchEnabled(true);
  scene->addChild(behind);
  began(0, 20, 50);
  began(1, 50, 50);  // declined by the tracking menu
  EXPECT_FALSE(b->isSelected());
  ended(1, 50, 50);
  ended(0, 20, 50);
  // Only the first touch, on A, activates anything.
  EXPECT_EQ(target.presses, (std::vector<int>{1}));
}

TEST_F(MenuTest, InvisibleAncestorsDisabledMenusAndDisabledItemsDecline) {
  CCMenu* menu = runMenu();
  CCNode* holder = CCNode::create();
  scene->addChild(holder);
  // The extra retain keeps the menu alive between its removal and being re-added under the holder.
  menu->retain();
  menu->removeFromParentAndCleanup(false);
  holder->addChild(menu);
  menu->release();
  // A hidden ancestor makes the menu decline; so, below, do a disabled menu and a disabled item.
  holder->setVisible(false);
  began(0, 20, 50);
  ended(0, 20, 50);
  holder->setVisible(true);
  menu->setEnabled(false);
  began(1, 20, 50);
  ended(1, 20, 50);
  menu->setEnabled(true);
  a->setEnabled(false);
  // Disabling an item that has a disabled image shows that image instead of the normal one.
  EXPECT_TRUE(a->getDisabledImage()->isVisible());
  EXPECT_FALSE(a->getNormalImage()->isVisible());
  began(2, 20, 50);
  ended(2, 20, 50);
  EXPECT_TRUE(target.presses.empty());
  a->setEnabled(true);
  began(3, 20, 50);
  ended(3, 20, 50);
  EXPECT_EQ(target.presses, (std::vector<int>{1}));
}

TEST_F(MenuTest, LeavingTheSceneUnselectsWithoutActivating) {
  CCMenu* menu = runMenu();
  menu->retain();  // kept to look at after the scene went
  began(0, 20, 50);
  show(CCScene::create());  // the menu's onExit
  EXPECT_FALSE(a->isSelected());
  EXPECT_EQ(menu->getState(), kCCMenuStateWaiting);
  // An ended that arrives after the menu left the scene activates nothing.
  ended(0, 20, 50);
  EXPECT_TRUE(target.presses.empty());
  menu->release();
}

TEST_F(MenuTest, ItemsAddedWhileRunningTakePartAndRemovingTheHighlightClearsIt) {
  CCMenu* menu = runMenu();
  // D at (0, 30) sits at window (50, 80), clear of the other items.
  CCMenuItemSprite* d = item(4, 0, 30);
  menu->addChild(d);
  began(0, 50, 80);
  EXPECT_EQ(menu->getSelectedItem(), d);
  // Removing the highlighted item clears the selection, so the later ended has nothing to
  // activate.
  menu->removeChild(d, true);
  EXPECT_EQ(menu->getSelectedItem(), nullptr);
  ended(0, 50, 80);
  EXPECT_TRUE(target.presses.empty());
}

TEST_F(MenuTest, ImageItemsShowTheRightImage) {
  // Only a normal image, and no target or selector.
  CCMenuItemSprite* plain = CCMenuItemSprite::create(image(30, 10), nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(plain->getContentSize().width, 30);
  EXPECT_EQ(plain->getNormalImage()->getTag(), kCCMenuItemNormalTag);
  // The normal image is anchored at its lower-left corner.
  EXPECT_EQ(plain->getNormalImage()->getAnchorPoint().x, 0);
  plain->selected();  // no selected image: the normal one stays
  EXPECT_TRUE(plain->getNormalImage()->isVisible());
  plain->setEnabled(false);  // no disabled image: the normal one shows
  EXPECT_TRUE(plain->getNormalImage()->isVisible());
  plain->activate();  // disabled and without a handler: nothing happens

  CCNode* second = image(40, 12);
  plain->setNormalImage(second);
  // The new normal image replaces the old child, so the count stays 1 and the size follows the new
  // image's width of 40.
  EXPECT_EQ(plain->getChildrenCount(), 1u);
  EXPECT_EQ(plain->getContentSize().width, 40);
  plain->setNormalImage(nullptr);  // a normal image is never replaced by null
  EXPECT_EQ(plain->getNormalImage(), second);

  CCNode* selectedImage = image(40, 12);
  plain->setSelectedImage(selectedImage);
  // A selected image is tagged and stays hidden until the item is selected.
  EXPECT_EQ(selectedImage->getTag(), kCCMenuItemSelectedTag);
  EXPECT_FALSE(selectedImage->isVisible());
  plain->setSelectedImage(selectedImage);  // the same image again changes nothing
  EXPECT_EQ(plain->getChildrenCount(), 2u);
  // Passing null removes the selected image from the children.
  plain->setSelectedImage(nullptr);
  EXPECT_EQ(plain->getChildrenCount(), 1u);
  EXPECT_EQ(plain->getSelectedImage(), nullptr);
}

TEST_F(MenuTest, MenuWithoutItemsClaimsNothing) {
  // With no items nothing is hit, so the touch is not claimed and the state stays waiting.
  CCMenu* menu = CCMenu::create(nullptr);
  ASSERT_NE(menu, nullptr);
  CCScene* s = CCScene::create();
  s->addChild(menu);
  show(s);
  began(0, 50, 50);
  EXPECT_EQ(menu->getState(), kCCMenuStateWaiting);
}

TEST_F(SceneKitTest, SpriteItemsShowTheirSelectedImageWhileHeld) {
  openView(64, 64, true);
  // A 20 × 20 square of the white texture, tinted to the given colour.
  auto square = [](const ccColor3B& colour) {
    CCSprite* s = CCSprite::create();  // the white texture
    s->setTextureRect(CCRectangle(0, 0, 20, 20));
    s->setColor(colour);
    return s;
  };
  Target target;
  // This overload takes a normal image and a selected image only.
  CCMenuItemSprite* item = CCMenuItemSprite::create(
      square(ccColor3B{255, 0, 0}), square(ccColor3B{0, 255, 0}), &target, menu_selector(Target::pressed));
  item->setTag(7);
  CCMenu* menu = CCMenu::create(item, nullptr);
  CCScene* scene = CCScene::create();
  scene->addChild(menu);
  show(scene);
  EXPECT_TRUE(enginetest::rgbNear(*surface, 32, 32, {255, 0, 0}));
  began(0, 32, 32);
  // The frame after began redraws, so the pixel shows the green selected image.
  director()->mainLoop();
  EXPECT_TRUE(enginetest::rgbNear(*surface, 32, 32, {0, 255, 0}));
  ended(0, 32, 32);
  director()->mainLoop();
  EXPECT_TRUE(enginetest::rgbNear(*surface, 32, 32, {255, 0, 0}));
  EXPECT_EQ(target.presses, (std::vector<int>{7}));
  // Purges the shared texture cache that the white-texture sprites used.
  CCTextureCache::purgeSharedTextureCache();
}
