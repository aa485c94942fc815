// The treatment scene's tool tray: the tray with its six places, two button layers and tabs, the
// sprites the finger carries, the switch between the basic and the expert set, the plaster and
// bandage selection trays, and the tray's arrival when the opening problem is over.
#include <algorithm>

#include "bridge/ScreenFlags.h"
#include "engine/canvas.h"
#include "extensions/canvas-extensions.h"
#include "game/GameHelpers.h"
#include "game/QFInstructionManager.h"
#include "game/QFProgressTimer.h"
#include "game/WorkScene.h"

using namespace canvas;

namespace {

// The tray layer's content size; the places and both button sets are laid out in this space, and
// slideTray and endFirstProblem read the width back to centre the tray.
const float kTrayWidth = 84.5f;  // (169, 752) halved
const float kTrayHeight = 376.0f;

// One tool button: the tag the button sprite gets in its layer, its sheet frame name and the
// rotation in degrees given to the sprite.
struct ToolButtonSpec {
  int tag;
  const char* image;
  float rotation;
};

// The top of the dog's eye whites as drawn now, in the scene's space; 0 for a dog without them.
float eyesTop(CCNode* scene, canvas::extension::CCSkeletonAnimation* dog) {
  // The running maximum starts at 0, so a dog without a skeleton, or without region attachments in
  // either slot, gives 0; so does one whose corners all lie below the scene's origin.
  float top = 0;
  if (!dog->skeleton) return top;
  for (const char* name : {"L white area", "R white area"}) {
    RigSlot* slot = rigSkeletonFindSlot(dog->skeleton, name);
    if (!slot || !slot->attachment || slot->attachment->type != RIG_ATTACHMENT_REGION) continue;
    float corners[8];
    rigRegionAttachmentComputeWorldVertices(static_cast<RigRegionAttachment*>(slot->attachment),
                                            dog->skeleton->x, dog->skeleton->y, slot->bone, corners);
    // Each of the four corner pairs goes from the dog's node space to world space and then into
    // the scene's node space, and the highest y is kept across both slots.
    for (int i = 0; i < 8; i += 2)
      top = std::max(
          top, scene->convertToNodeSpace(dog->convertToWorldSpace(CCPoint(corners[i], corners[i + 1]))).y);
  }
  return top;
}

// Place 0..5 of each set; tool i belongs to checklist task i of its set.
const ToolButtonSpec kBasicButtons[6] = {
    {WorkScene::TAG_BUTTON_CLIPPERS, "pc_work_btn_menu_clippers.png", 0},
    {WorkScene::TAG_BUTTON_TOOTHBRUSH, "pc_work_btn_menu_toothbrush.png", -20},
    {WorkScene::TAG_BUTTON_STETHOSCOPE, "pc_work_btn_menu_stet.png", 0},
    {WorkScene::TAG_BUTTON_OTOSCOPE, "pc_work_btn_menu_octoscope.png", 0},
    {WorkScene::TAG_BUTTON_TWEEZERS, "pc_work_btn_menu_tweezers.png", 0},
    {WorkScene::TAG_BUTTON_GLOVE, "pc_work_btn_menu_glove.png", 0},
};
// Expert place p shares its position with basic place p; only the visible layer decides which tool
// a place shows.
const ToolButtonSpec kExpertButtons[6] = {
    {WorkScene::TAG_BUTTON_CREAM, "pc_work_btn_menu_cream.png", 0},
    {WorkScene::TAG_BUTTON_BRUSH, "pc_work_btn_menu_brush.png", 0},
    {WorkScene::TAG_BUTTON_SYRINGE, "pc_work_btn_menu_syringe_yellow.png", 0},
    {WorkScene::TAG_BUTTON_FLEA_SPRAY, "pc_work_btn_menu_flea_spray.png", 0},
    {WorkScene::TAG_BUTTON_XRAY, "pc_work_btn_menu_xray.png", 0},
    {WorkScene::TAG_BUTTON_MEDICINE, "pc_work_btn_menu_medicine.png", 0},
};

// The x of the tray switch button, as a fraction of the visible width, when it is in; for example
// W = 1024 on a tablet puts it at 112.64.
float switchButtonInX() { return isTabletLayout ? 0.11f : 0.13f; }

}  // namespace

// The basic set is searched before the expert set and the first matching tag wins; an unknown tag
// gives nullptr.
const char* WorkScene::buttonImage(int buttonTag) {
  for (const auto* set : {kBasicButtons, kExpertButtons})
    for (int i = 0; i < 6; ++i)
      if (set[i].tag == buttonTag) return set[i].image;
  return nullptr;
}

// trayPlaces and toolLayer are used without checks, so both must exist before this runs; the tray,
// tabs and carried sprites are built hidden, scaled to 0 or off screen until endFirstProblem
// brings them in.
void WorkScene::buildToolTray() {
  const float W = visibleSize.width, H = visibleSize.height;

  toolTray = CCLayer::create();
  toolTray->setContentSize(CCExtent(kTrayWidth, kTrayHeight));
  toolTray->setAnchorPoint(CCPoint(0.5f, 0.5f));
  // For example H = 768 on a screen that is not a tall phone gives 0.465 × 768 − 188 = 169.12.
  const float trayY = isTallPhone ? 0.425f * H - kTrayHeight * 0.4f : 0.465f * H - kTrayHeight / 2;
  // The tray starts off screen to the left; endFirstProblem and slideTray move it in to 0.11 W
  // less half the tray width.
  toolTray->setPosition(CCPoint(-0.25f * W, trayY));
  addChild(toolTray, 10);

  for (int p = 0; p < 6; ++p) {
    // The bottom place (p = 0) and the top place (p = 5) get their own frames; the four between
    // share one.
    const char* frame = p == 0 ? "doc_work_tray_place_3.png" : (p == 5 ? "doc_work_tray_place_1.png" : "doc_work_tray_place_2.png");
    CCSprite* place = sheetSprite(frame);
    const float placeHeight = place->getContentSize().height;
    // Places are about 61.04 points apart (376 / 6.16), each lowered by 0.39 of its own height;
    // place 0 sits at 61.04 − 0.39 × height.
    place->setPosition(CCPoint(0.5f * kTrayWidth, (kTrayHeight / 6.16f) * static_cast<float>(p + 1) - placeHeight * 0.39f));
    // Places start transparent and hidden, and swapTrayLayers hides every place again on each
    // switch.
    place->setOpacity(0);
    place->setVisible(false);
    CCSprite* star = sheetSprite("jm_checklist_star.png");
    star->setPosition(localPoint(place, 0.8f, 0.2f));
    place->addChild(star, 0, TAG_TRAY_PLACE_STAR);
    toolTray->addChild(place, 6);
    // Index p in trayPlaces is place p, which the button loop below and swapTrayLayers rely on.
    trayPlaces->addObject(place);
  }

  basicTray = CCLayer::create();
  basicTray->setPosition(CCPointZero);
  // Both button layers sit at z 5 under the places at z 6, so a shown place draws over the
  // buttons.
  toolTray->addChild(basicTray, 5);
  expertTray = CCLayer::create();
  expertTray->setPosition(CCPointZero);
  // The visibility of these two layers is the only record of which set is current; switchTray,
  // swapTrayLayers and updateTraySwitchImage all read it.
  expertTray->setVisible(false);
  toolTray->addChild(expertTray, 5);

  // The current set's tab rests at currentTabPosition at scale 1, and the other set's tab at
  // otherTabPosition at scale 0.6.
  currentTabPosition = CCPoint(0.125f * W, 0.925f * H);
  otherTabPosition = CCPoint(0.3f * W, 0.95f * H);
  CCSprite* basicTab = sheetSprite("pc_work_btn_menu_basic.png");
  basicTab->setPosition(currentTabPosition);
  // Scale 0 keeps both tabs unseen until endFirstProblem grows them.
  basicTab->setScale(0);
  addChild(basicTab, 1, TAG_BASIC_TAB);
  CCSprite* expertTab = sheetSprite("pc_work_btn_menu_expert.png");
  expertTab->setPosition(otherTabPosition);
  expertTab->setScale(0);
  addChild(expertTab, 1, TAG_EXPERT_TAB);

  for (int p = 0; p < 6; ++p) {
    const CCPoint placePosition = static_cast<CCNode*>(trayPlaces->objectAtIndex(static_cast<unsigned>(p)))->getPosition();
    for (int set = 0; set < 2; ++set) {
      const ToolButtonSpec& spec = set == 0 ? kBasicButtons[p] : kExpertButtons[p];
      CCSprite* button = sheetSprite(spec.image);
      button->setPosition(placePosition);
      button->setRotation(spec.rotation);
      (set == 0 ? basicTray : expertTray)->addChild(button, 1, spec.tag);
    }
  }

  // The sprites the finger carries, parked out of sight.
  const CCPoint parked(0.9f * W, 1.35f * W);
  // Parks the sprite, sets its anchor, hides it and adds it to toolLayer at z 1 under the tag; it
  // returns the sprite so callers can go on setting it up.
  auto carried = [&](int tag, CCSprite* sprite, const CCPoint& anchor) {
    sprite->setPosition(parked);
    sprite->setAnchorPoint(anchor);
    sprite->setVisible(false);
    toolLayer->addChild(sprite, 1, tag);
    return sprite;
  };
  const CCPoint topRight(0.8f, 0.8f), centre(0.5f, 0.5f);
  carried(TAG_TOOL_GLOVE, sheetSprite("pc_work_glove.png"), topRight);
  carried(TAG_TOOL_TWEEZERS, sheetSprite("pc_work_tweezer_open.png"), topRight);
  carried(TAG_TOOL_OTOSCOPE, sheetSprite("pc_work_octoscope.png"), topRight);
  carried(TAG_TOOL_STETHOSCOPE, sheetSprite("pc_work_item_stet_extended.png"), topRight);
  CCSprite* toothbrush = carried(TAG_TOOL_TOOTHBRUSH, sheetSprite("pc_work_mag_mouth_brush.png"), centre);
  // The foam, a child of the toothbrush, is turned by −290 to cancel its parent's 290, so it ends
  // up unrotated in the toothbrush's parent space.
  toothbrush->setRotation(290);
  toothFoam = CCParticleSystemQuad::create("toothbrushFoam.plist");
  // If the particle file cannot be loaded, toothFoam stays null and the toothbrush has no foam, so
  // any later use of toothFoam needs the same check.
  if (toothFoam) {
    toothFoam->setPosition(localPoint(toothbrush, 0.9f, 0.8f));
    toothFoam->setRotation(-290);
    toothFoam->setVisible(false);
    halveParticles(toothFoam);
    // At z −1 the foam draws behind the toothbrush.
    toothbrush->addChild(toothFoam, -1);
  }
  CCSprite* clippers = carried(TAG_TOOL_CLIPPERS, fileSprite("pc_work_mag_paws_clippers_open_right.png"), centre);
  clippers->setRotation(-30);
  carried(TAG_TOOL_TABLET, sheetSprite("pc_work_tablet.png"), topRight);
  CCSprite* xrayScreen = carried(TAG_TOOL_XRAY_SCREEN, sheetSprite("pc_work_xray_screen.png"), centre);
  // Unlike the other carried sprites, the X-ray screen is moved from the parked point to 0.55 W,
  // 1.35 H.
  xrayScreen->setPosition(CCPoint(0.55f * W, 1.35f * H));
  carried(TAG_TOOL_FLEA_SPRAY, sheetSprite("pc_work_flea_spray.png"), CCPoint(1.0f, 0.5f));
  CCSprite* syringe = carried(TAG_TOOL_SYRINGE, sheetSprite("pc_work_syringe_tube.png"), CCPoint(0.5f, 0.1f));
  // Liquid and plunger hang from their top edge (anchor y 1) at 65% and 10% of the tube's height
  // and draw behind the tube at z −1, so scaling either in y keeps its top fixed.
  syringeLiquid = sheetSprite("pc_work_syringe_liquid.png");
  syringeLiquid->setPosition(localPoint(syringe, 0.5f, 0.65f));
  syringeLiquid->setAnchorPoint(CCPoint(0.5f, 1.0f));
  syringe->addChild(syringeLiquid, -1);
  syringePlunger = sheetSprite("pc_work_syringe_pull.png");
  syringePlunger->setPosition(localPoint(syringe, 0.5f, 0.1f));
  syringePlunger->setAnchorPoint(CCPoint(0.5f, 1.0f));
  syringe->addChild(syringePlunger, -1);
  carried(TAG_TOOL_HAIRBRUSH, sheetSprite("pc_work_hairbrush.png"), CCPoint(0.8f, 0.2f));
  carried(TAG_TOOL_CREAM_FINGER, sheetSprite("pc_work_cream_finger_piece.png"), topRight);
  // The shaver and swab skip the carried setup: they keep the default anchor, sit right of the
  // screen at 1.5 W and draw at z 20.
  shaver = sheetSprite("pc_work_mag_spot_shaver.png");
  shaver->setPosition(CCPoint(1.5f * W, 0.1f * H));
  shaver->setVisible(false);
  toolLayer->addChild(shaver, 20, TAG_TOOL_SHAVER);
  swab = sheetSprite("pc_purple_swab.png");
  swab->setPosition(CCPoint(1.5f * W, 0.3f * H));
  swab->setVisible(false);
  toolLayer->addChild(swab, 20, TAG_TOOL_SWAB);
}

// plasterButtons and bandageButtons must already exist; the tray starts hidden at scale 0 and at z
// 501, above the other children added in this file.
void WorkScene::buildSelectionTrays() {
  const float W = visibleSize.width, H = visibleSize.height;
  selectionTray = sheetSprite("jm_selection_tray.png");
  selectionTray->setPosition(CCPoint(0.5f * W, 0.5f * H));
  selectionTray->setVisible(false);
  selectionTray->setScale(0);
  addChild(selectionTray, 501);
  const CCExtent& tray = selectionTray->getContentSize();

  // One menu of numbered designs, tag n for design n, four per row; the row offset grows by the
  // height of the row's fourth item (1.3 times that for bandages), kept to whole points.
  auto choiceMenu = [&](const char* pattern, int count, CCArray* items, SEL_MenuHandler handler, float top,
                        float rowFactor) {
    int rowOffset = 0;
    for (int n = 1; n <= count; ++n) {
      CCMenuItemSprite* item = createMenuItemSprite(CCString::createWithFormat(pattern, n)->cString(), this, handler);
      // A design whose image cannot be made is skipped, but columns still follow n, so its cell
      // stays empty.
      if (!item) continue;
      item->setTag(n);
      // Columns cycle 1 to 4 (n = 5 gives column 1) and sit at 20%, 40%, 60% and 80% of the tray
      // width.
      const int column = (n - 1) % 4 + 1;
      item->setPosition(CCPoint(tray.width * static_cast<float>(column) * 0.2f, tray.height * top - static_cast<float>(rowOffset)));
      // The offset grows only after a fourth column and is truncated; a 50.6-point bandage item
      // adds 65 (50.6 × 1.3 = 65.78). The 20 plasters make five rows and the 16 bandages four.
      if (column == 4) rowOffset = static_cast<int>(static_cast<float>(rowOffset) + item->getContentSize().height * rowFactor);
      items->addObject(item);
    }
    CCMenu* menu = CCMenu::createWithArray(items);
    menu->setPosition(CCPointZero);
    menu->setEnabled(false);  // until a choice is asked for
    selectionTray->addChild(menu);
    return menu;
  };
  // Plaster rows start at 87.5% of the tray's height and bandage rows at 80%.
  plasterMenu = choiceMenu("jm_work_plaster_type_btn_%d.png", 20, plasterButtons,
                           menu_selector(WorkScene::plasterChosen), 0.875f, 1.0f);
  bandageMenu = choiceMenu("jm_work_bandage_type_%d.png", 16, bandageButtons, menu_selector(WorkScene::bandageChosen),
                           0.8f, 1.3f);
}

void WorkScene::switchTray() {
  CCNode* basicTab = getChildByTag(TAG_BASIC_TAB);
  CCNode* expertTab = getChildByTag(TAG_EXPERT_TAB);
  // Only the expert tab's running actions are stopped before the new moves start.
  expertTab->stopAllActions();
  playSound("ToolTray_SlideUp.mp3");

  auto moveTab = [](CCNode* tab, const CCPoint& to, float scale) {
    tab->runAction(CCEaseIn::create(CCMoveTo::create(0.5f, to), 2));
    tab->runAction(CCScaleTo::create(0.5f, scale));
  };
  // Basic shown and expert hidden switches to expert; any state with expert shown switches back to
  // basic. With both layers hidden, only the sound plays.
  if (!expertTray->isVisible() && basicTray->isVisible()) {
    // STATE_TRAY_SWITCHING holds until slideTray's sequences call resetTouchState at the end.
    touchState = STATE_TRAY_SWITCHING;
    slideTray();
    moveTab(basicTab, otherTabPosition, 0.6f);
    moveTab(expertTab, currentTabPosition, 1.0f);
  } else if (expertTray->isVisible()) {
    touchState = STATE_TRAY_SWITCHING;
    slideTray();
    moveTab(basicTab, currentTabPosition, 1.0f);
    moveTab(expertTab, otherTabPosition, 0.6f);
  }
}

// The tray and the switch button each slide out to −0.5 W in 0.25 s and back in 0.25 s;
// swapTrayLayers and updateTraySwitchImage run at the turn, while both are off screen, and each
// sequence ends with its own call to resetTouchState.
void WorkScene::slideTray() {
  const float W = visibleSize.width;
  playSound("ToolTray_SlideUp.mp3");
  const float trayWidth = toolTray->getContentSize().width;
  toolTray->runAction(CCSequence::create(
      CCEaseIn::create(CCMoveTo::create(0.25f, CCPoint(-0.5f * W, toolTray->getPositionY())), 1),
      CCCallFunc::create(this, callfunc_selector(WorkScene::swapTrayLayers)),
      CCEaseIn::create(CCMoveTo::create(0.25f, CCPoint(0.11f * W - trayWidth / 2, toolTray->getPositionY())), 1),
      CCCallFunc::create(this, callfunc_selector(WorkScene::resetTouchState)), nullptr));
  traySwitchButton->runAction(CCSequence::create(
      CCEaseIn::create(CCMoveTo::create(0.25f, CCPoint(-0.5f * W, traySwitchButton->getPositionY())), 1),
      CCCallFunc::create(this, callfunc_selector(WorkScene::updateTraySwitchImage)),
      CCEaseIn::create(CCMoveTo::create(0.25f, CCPoint(switchButtonInX() * W, traySwitchButton->getPositionY())), 1),
      CCCallFunc::create(this, callfunc_selector(WorkScene::resetTouchState)), nullptr));
}

// Toggles each layer, so a switch from one shown set shows the other; all places are hidden first.
void WorkScene::swapTrayLayers() {
  for (unsigned int i = 0; i < trayPlaces->count(); ++i)
    static_cast<CCNode*>(trayPlaces->objectAtIndex(i))->setVisible(false);
  basicTray->setVisible(!basicTray->isVisible());
  expertTray->setVisible(!expertTray->isVisible());
}

// While basic is shown the button gets the expert frame and while expert is shown the basic one;
// with neither shown, or a frame missing from the cache, the image is left as it is.
void WorkScene::updateTraySwitchImage() {
  const char* frame = nullptr;
  if (basicTray->isVisible())
    frame = "pc_work_btn_menu_bottom_expert.png";
  else if (expertTray->isVisible())
    frame = "pc_work_btn_menu_bottom_basic.png";
  if (!frame) return;
  if (CCSpriteFrame* f = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame))
    traySwitchButton->setDisplayFrame(f);
}

void WorkScene::endFirstProblem() {
  const float W = visibleSize.width, H = visibleSize.height;
  // "Checkup time!" stands above the dog's eyes, never on them: higher than its own place where
  // the eyes reach up to it, with a few points for its pop-in's overshoot and a nod of the head,
  // though never past the top of the screen.
  const float halfTitle = 0.5f * checkupTitle->getContentSize().height;
  // For example, eyes at 500, a 60-point title and H = 768 give 534, under 0.8 H = 614.4, so the
  // title stays at 614.4; eyes at 650 lift it to 684, and 734 (H − 34) is the ceiling. A dog
  // without eyes gives 0, which keeps 0.8 H.
  const float aboveEyes = eyesTop(this, dogSkeleton) + halfTitle + 4;
  checkupTitle->setPositionY(std::min(std::max(0.8f * H, aboveEyes), H - halfTitle - 4));
  // The title waits 1.5 s, pops in over 0.7 s, holds for 1.5 s and shrinks to nothing over 0.4 s,
  // 4.1 s in all.
  checkupTitle->runAction(CCSequence::create(
      CCDelayTime::create(1.5f), CCEaseElasticOut::create(CCScaleTo::create(0.7f, 1.0f), 1.0f), CCDelayTime::create(1.5f),
      CCEaseElasticIn::create(CCScaleTo::create(0.4f, 0), 1.0f), nullptr));
  // The opening problem is over: no touch in progress, its bar and card leave.
  resetTouchState();
  // −1 marks that no opening problem is active.
  firstProblemKind = -1;
  if (progressBar) progressBar->hide(nullptr);
  if (instructionCard) instructionCard->hide(nullptr);
  // The tray comes in.
  trayReady = true;
  const float trayWidth = toolTray->getContentSize().width;
  // Both slides end at the same in positions slideTray uses, so a later switch starts from there.
  toolTray->runAction(
      CCEaseIn::create(CCMoveTo::create(0.25f, CCPoint(0.11f * W - trayWidth / 2, toolTray->getPositionY())), 1));
  traySwitchButton->runAction(
      CCEaseIn::create(CCMoveTo::create(0.25f, CCPoint(switchButtonInX() * W, traySwitchButton->getPositionY())), 1));
  // The tabs grow in.
  CCNode* basicTab = getChildByTag(TAG_BASIC_TAB);
  CCNode* expertTab = getChildByTag(TAG_EXPERT_TAB);
  // The tabs end in the basic-current layout that switchTray expects, matching the visible
  // basicTray.
  basicTab->runAction(CCEaseIn::create(CCMoveTo::create(0.5f, currentTabPosition), 2));
  basicTab->runAction(CCScaleTo::create(0.5f, 1.0f));
  expertTab->runAction(CCEaseIn::create(CCMoveTo::create(0.5f, otherTabPosition), 2));
  expertTab->runAction(CCScaleTo::create(0.5f, 0.6f));
  // The dog barks; a second later the checklist takes over.
  playDogAnimation("Barking");
  // afterFirstProblem runs on the scene itself one second later, while the bark plays.
  runAction(CCSequence::create(CCDelayTime::create(1.0f),
                               CCCallFunc::create(this, callfunc_selector(WorkScene::afterFirstProblem)), nullptr));
}
