// Push button: per-state tables, layout around the title, touches to control events and the
// zoom while pressed.
#include "extensions/gui/CCControlButton.h"

#include <algorithm>

#include "engine/actions/CCScaleTo.h"
#include "engine/base/CCProtocols.h"
#include "engine/label_nodes/CCLabelBMFont.h"
#include "engine/label_nodes/CCLabelTTF.h"
#include "extensions/gui/CCColor3bObject.h"

namespace canvas {
namespace extension {
namespace {

// The fallback title colour: used when neither the state nor the normal state has a colour, and by
// init for a label with no colour.
const ccColor3B kWhite = {255, 255, 255};

// Retains the new value before releasing the old and returns early when both are the same object,
// so assigning a field its own value never drops its last reference; null on either side is
// allowed.
template <typename T>
void retainInto(T*& field, T* value) {
  if (field == value) return;
  if (value) value->retain();
  if (field) field->release();
  field = value;
}

}  // namespace

// Starts with no tables and parentInited_ false, so needsLayout does nothing until
// initWithLabelAndBackgroundSprite has built the tables; margins of 8 horizontal and 2 vertical
// pad the title when the background follows it.
CCControlButton::CCControlButton()
    : currentTitle_(nullptr),
      currentTitleColor_(kWhite),
      adjustBackgroundImage_(false),
      titleLabel_(nullptr),
      backgroundSprite_(nullptr),
      zoomOnTouchDown_(false),
      isPushed_(false),
      parentInited_(false),
      titleDispatchTable_(nullptr),
      titleColorDispatchTable_(nullptr),
      titleLabelDispatchTable_(nullptr),
      backgroundSpriteDispatchTable_(nullptr),
      marginV_(2),
      marginH_(8) {}

// Releases each reference the button holds in its own fields; null fields are skipped.
CCControlButton::~CCControlButton() {
  if (currentTitle_) currentTitle_->release();
  if (titleLabel_) titleLabel_->release();
  if (titleDispatchTable_) titleDispatchTable_->release();
  if (titleColorDispatchTable_) titleColorDispatchTable_->release();
  if (titleLabelDispatchTable_) titleLabelDispatchTable_->release();
  if (backgroundSpriteDispatchTable_) backgroundSpriteDispatchTable_->release();
  if (backgroundSprite_) backgroundSprite_->release();
}

// A button with an empty 12-point Helvetica label over a blank nine-slice background.
bool CCControlButton::init() {
  return initWithLabelAndBackgroundSprite(CCLabelTTF::create("", "Helvetica", 12), CCScale9Sprite::create());
}

bool CCControlButton::initWithTitleAndFontNameAndFontSize(const std::string& title, const char* fontName,
                                                          float fontSize) {
  return initWithLabelAndBackgroundSprite(CCLabelTTF::create(title.c_str(), fontName, fontSize),
                                          CCScale9Sprite::create());
}

// With only a background given, the title label is an empty 30-point Arial label.
bool CCControlButton::initWithBackgroundSprite(CCScale9Sprite* sprite) {
  return initWithLabelAndBackgroundSprite(CCLabelTTF::create("", "Arial", 30), sprite);
}

// The other initialisers all end here. The four tables are made before anything that lays out or
// writes to them, since the per-state setters and setPreferredSize use them without a null check,
// and parentInited_ is set first so that later layouts run.
bool CCControlButton::initWithLabelAndBackgroundSprite(CCNode* label, CCScale9Sprite* backgroundSprite) {
  if (!CCControl::init()) return false;
  parentInited_ = true;

  setTitleDispatchTable(CCDictionary::create());
  setTitleColorDispatchTable(CCDictionary::create());
  setTitleLabelDispatchTable(CCDictionary::create());
  setBackgroundSpriteDispatchTable(CCDictionary::create());

  // Switches touch handling on, which CCControl::init leaves off.
  setTouchEnabled(true);
  isPushed_ = false;
  zoomOnTouchDown_ = true;
  retainInto<CCString>(currentTitle_, nullptr);

  setAdjustBackgroundImage(true);
  // A 0 by 0 size means no preferred size, so the background follows the title plus margins.
  setPreferredSize(CCExtent(0, 0));
  zoomOnTouchDown_ = true;

  setIgnoreAnchorPointForPosition(false);
  setAnchorPoint(CCPoint(0.5f, 0.5f));

  setTitleLabel(label);
  setBackgroundSprite(backgroundSprite);

  setColor(kWhite);
  setOpacity(255);
  setOpacityModifyRGB(true);

  // The label may be any node: its text and colour are read only when it implements the label and
  // colour protocols, otherwise an empty title and white are stored.
  CCLabelProtocol* text = dynamic_cast<CCLabelProtocol*>(label);
  CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(label);
  const char* title = text ? text->getString() : nullptr;
  // Everything is stored under the normal state, which every other state falls back to until it
  // gets an entry of its own.
  setTitleForState(CCString::create(title ? title : ""), CCControlStateNormal);
  setTitleColorForState(rgba ? rgba->getColor() : kWhite, CCControlStateNormal);
  setTitleLabelForState(label, CCControlStateNormal);
  setBackgroundSpriteForState(backgroundSprite, CCControlStateNormal);

  setLabelAnchorPoint(CCPoint(0.5f, 0.5f));
  needsLayout();
  return true;
}

// --- per-state tables ---

CCString* CCControlButton::getTitleForState(CCControlState state) {
  // The state's own title, else the normal state's; null when neither is stored, and a fresh empty
  // string only when the table itself is missing.
  if (!titleDispatchTable_) return CCString::create("");
  CCString* title = static_cast<CCString*>(titleDispatchTable_->objectForKey(static_cast<intptr_t>(state)));
  if (title) return title;
  return static_cast<CCString*>(
      titleDispatchTable_->objectForKey(static_cast<intptr_t>(CCControlStateNormal)));
}

// Removes before storing, so a null title clears the state's entry and the state falls back to
// normal; layout is rebuilt only when the edited state is the one shown.
void CCControlButton::setTitleForState(CCString* title, CCControlState state) {
  titleDispatchTable_->removeObjectForKey(static_cast<intptr_t>(state));
  if (title) titleDispatchTable_->setObject(title, static_cast<intptr_t>(state));
  if (getState() == state) needsLayout();
}

// Same fallback as titles, ending in white: a highlighted state with no colour of its own shows
// the normal colour, or white when that is missing too.
const ccColor3B CCControlButton::getTitleColorForState(CCControlState state) {
  if (!titleColorDispatchTable_) return kWhite;
  CCColor3bObject* colour =
      static_cast<CCColor3bObject*>(titleColorDispatchTable_->objectForKey(static_cast<intptr_t>(state)));
  if (colour) return colour->value;
  colour = static_cast<CCColor3bObject*>(
      titleColorDispatchTable_->objectForKey(static_cast<intptr_t>(CCControlStateNormal)));
  return colour ? colour->value : kWhite;
}

// Boxed so the dictionary can hold it; each call stores a new box.
void CCControlButton::setTitleColorForState(ccColor3B color, CCControlState state) {
  titleColorDispatchTable_->removeObjectForKey(static_cast<intptr_t>(state));
  CCColor3bObject* colour = new CCColor3bObject(color);
  colour->autorelease();
  titleColorDispatchTable_->setObject(colour, static_cast<intptr_t>(state));
  if (getState() == state) needsLayout();
}

CCNode* CCControlButton::getTitleLabelForState(CCControlState state) {
  if (!titleLabelDispatchTable_) return nullptr;
  CCNode* label = static_cast<CCNode*>(titleLabelDispatchTable_->objectForKey(static_cast<intptr_t>(state)));
  if (label) return label;
  return static_cast<CCNode*>(
      titleLabelDispatchTable_->objectForKey(static_cast<intptr_t>(CCControlStateNormal)));
}

void CCControlButton::setTitleLabelForState(CCNode* label, CCControlState state) {
  // Held for the call: setting a state's own label again must not free it on the way.
  if (label) label->retain();
  // The old label leaves the node tree as well as the table, so a replaced label is no longer
  // drawn.
  CCNode* previous =
      static_cast<CCNode*>(titleLabelDispatchTable_->objectForKey(static_cast<intptr_t>(state)));
  if (previous) {
    removeChild(previous, true);
    titleLabelDispatchTable_->removeObjectForKey(static_cast<intptr_t>(state));
  }
  if (label) {
    titleLabelDispatchTable_->setObject(label, static_cast<intptr_t>(state));
    // Stored labels start hidden; needsLayout shows only the current state's label, at z-order 1
    // above the background.
    label->setVisible(false);
    label->setAnchorPoint(CCPoint(0.5f, 0.5f));
    addChild(label, 1);
    label->release();
  }
  if (getState() == state) needsLayout();
}

// Builds a fresh 12-point TTF label from the state's title (or the normal title) and replaces the
// state's label; the old label's font size is not carried over.
void CCControlButton::setTitleTTFForState(const char* fontName, CCControlState state) {
  CCString* title = getTitleForState(state);
  setTitleLabelForState(CCLabelTTF::create(title ? title->cString() : "", fontName, 12), state);
}

// An empty string when the label found for the state, after fallback, is not a TTF label.
const char* CCControlButton::getTitleTTFForState(CCControlState state) {
  CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(getTitleLabelForState(state));
  return label ? label->getFontName() : "";
}

// Acts on the label found by fallback, so for a state without a label of its own it resizes the
// normal state's label.
void CCControlButton::setTitleTTFSizeForState(float size, CCControlState state) {
  if (CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(getTitleLabelForState(state))) label->setFontSize(size);
}

// 0 when no TTF label applies to the state.
float CCControlButton::getTitleTTFSizeForState(CCControlState state) {
  CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(getTitleLabelForState(state));
  return label ? label->getFontSize() : 0;
}

// As setTitleTTFForState, but the new label is a bitmap-font label built from the font file.
void CCControlButton::setTitleBMFontForState(const char* fntFile, CCControlState state) {
  CCString* title = getTitleForState(state);
  setTitleLabelForState(CCLabelBMFont::create(title ? title->cString() : "", fntFile), state);
}

const char* CCControlButton::getTitleBMFontForState(CCControlState state) {
  CCLabelBMFont* label = dynamic_cast<CCLabelBMFont*>(getTitleLabelForState(state));
  return label ? label->getFntFile() : "";
}

CCScale9Sprite* CCControlButton::getBackgroundSpriteForState(CCControlState state) {
  if (!backgroundSpriteDispatchTable_) return nullptr;
  CCScale9Sprite* sprite = static_cast<CCScale9Sprite*>(
      backgroundSpriteDispatchTable_->objectForKey(static_cast<intptr_t>(state)));
  if (sprite) return sprite;
  return static_cast<CCScale9Sprite*>(
      backgroundSpriteDispatchTable_->objectForKey(static_cast<intptr_t>(CCControlStateNormal)));
}

void CCControlButton::setBackgroundSpriteForState(CCScale9Sprite* sprite, CCControlState state) {
  if (sprite) sprite->retain();  // as for labels
  CCScale9Sprite* previous = static_cast<CCScale9Sprite*>(
      backgroundSpriteDispatchTable_->objectForKey(static_cast<intptr_t>(state)));
  if (previous) {
    removeChild(previous, true);
    backgroundSpriteDispatchTable_->removeObjectForKey(static_cast<intptr_t>(state));
  }
  if (sprite) {
    backgroundSpriteDispatchTable_->setObject(sprite, static_cast<intptr_t>(state));
    sprite->setVisible(false);
    sprite->setAnchorPoint(CCPoint(0.5f, 0.5f));
    addChild(sprite);
    // A preferred size other than 0 by 0 is given to each newly stored sprite, matching
    // setPreferredSize, which gives it to the sprites already stored.
    if (preferredSize_.width != 0 || preferredSize_.height != 0) sprite->setPreferredSize(preferredSize_);
    sprite->release();
  }
  if (getState() == state) needsLayout();
}

void CCControlButton::setBackgroundSpriteFrameForState(CCSpriteFrame* spriteFrame, CCControlState state) {
  setBackgroundSpriteForState(CCScale9Sprite::createWithSpriteFrame(spriteFrame), state);
}

// --- plain properties ---

CCString* CCControlButton::getCurrentTitle() { return currentTitle_; }
ccColor3B CCControlButton::getCurrentTitleColor() { return currentTitleColor_; }
CCNode* CCControlButton::getTitleLabel() { return titleLabel_; }
void CCControlButton::setTitleLabel(CCNode* label) { retainInto(titleLabel_, label); }
CCScale9Sprite* CCControlButton::getBackgroundSprite() { return backgroundSprite_; }
void CCControlButton::setBackgroundSprite(CCScale9Sprite* sprite) { retainInto(backgroundSprite_, sprite); }
CCDictionary* CCControlButton::getTitleDispatchTable() { return titleDispatchTable_; }
void CCControlButton::setTitleDispatchTable(CCDictionary* table) { retainInto(titleDispatchTable_, table); }
CCDictionary* CCControlButton::getTitleColorDispatchTable() { return titleColorDispatchTable_; }
void CCControlButton::setTitleColorDispatchTable(CCDictionary* table) {
  retainInto(titleColorDispatchTable_, table);
}
CCDictionary* CCControlButton::getTitleLabelDispatchTable() { return titleLabelDispatchTable_; }
void CCControlButton::setTitleLabelDispatchTable(CCDictionary* table) {
  retainInto(titleLabelDispatchTable_, table);
}
CCDictionary* CCControlButton::getBackgroundSpriteDispatchTable() { return backgroundSpriteDispatchTable_; }
void CCControlButton::setBackgroundSpriteDispatchTable(CCDictionary* table) {
  retainInto(backgroundSpriteDispatchTable_, table);
}

CCExtent CCControlButton::getPreferredSize() { return preferredSize_; }

// Any size other than 0 by 0 stops the background following the title and is set on every stored
// background sprite; needsLayout then sizes the background from the sprite's own preferred size.
void CCControlButton::setPreferredSize(const CCExtent& size) {
  if (size.width == 0 && size.height == 0) {
    adjustBackgroundImage_ = true;
  } else {
    adjustBackgroundImage_ = false;
    for (CCDictElement* element : *backgroundSpriteDispatchTable_) {
      static_cast<CCScale9Sprite*>(element->getObject())->setPreferredSize(size);
    }
  }
  preferredSize_ = size;
  needsLayout();
}

void CCControlButton::setAdjustBackgroundImage(bool adjust) {
  adjustBackgroundImage_ = adjust;
  needsLayout();
}

bool CCControlButton::getZoomOnTouchDown() { return zoomOnTouchDown_; }
void CCControlButton::setZoomOnTouchDown(bool zoom) { zoomOnTouchDown_ = zoom; }
CCPoint CCControlButton::getLabelAnchorPoint() { return labelAnchorPoint_; }

// Applied to the label shown now; labels stored later get a centred anchor from
// setTitleLabelForState.
void CCControlButton::setLabelAnchorPoint(const CCPoint& anchorPoint) {
  labelAnchorPoint_ = anchorPoint;
  if (titleLabel_) titleLabel_->setAnchorPoint(anchorPoint);
}

int CCControlButton::getVerticalMargin() { return marginV_; }
int CCControlButton::getHorizontalMargin() { return marginH_; }

// Horizontal comes first in the parameters; margins matter only while the background follows the
// title.
void CCControlButton::setMargins(int marginH, int marginV) {
  marginV_ = marginV;
  marginH_ = marginH;
  needsLayout();
}

// --- state ---

void CCControlButton::setEnabled(bool enabled) {
  CCControl::setEnabled(enabled);
  needsLayout();
}

void CCControlButton::setSelected(bool selected) {
  CCControl::setSelected(selected);
  needsLayout();
}

// Unlike the base class, this sets state_, to highlighted or normal, so the tables are read for
// that state. A running zoom is stopped before a new one starts; the new one scales to 1.1 over
// 0.05 seconds only when highlighted, enabled and not selected, and back to 1.0 otherwise, as on
// release.
void CCControlButton::setHighlighted(bool highlighted) {
  state_ = highlighted ? CCControlStateHighlighted : CCControlStateNormal;
  CCControl::setHighlighted(highlighted);
  if (getActionByTag(kZoomActionTag)) stopActionByTag(kZoomActionTag);
  needsLayout();
  if (zoomOnTouchDown_) {
    float scale = (isHighlighted() && isEnabled() && !isSelected()) ? 1.1f : 1.0f;
    CCAction* zoom = CCScaleTo::create(0.05f, scale);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
  }
}

uint8_t CCControlButton::getOpacity() { return realOpacity_; }

// Also set on every stored background sprite, those of states not shown included, so switching
// state keeps the opacity.
void CCControlButton::setOpacity(uint8_t opacity) {
  CCLayerRGBA::setOpacity(opacity);
  if (!backgroundSpriteDispatchTable_) return;
  for (CCDictElement* element : *backgroundSpriteDispatchTable_) {
    static_cast<CCScale9Sprite*>(element->getObject())->setOpacity(opacity);
  }
}

const ccColor3B& CCControlButton::getColor() { return realColor_; }

// As for opacity: every stored background sprite takes the colour, not only the one shown.
void CCControlButton::setColor(const ccColor3B& color) {
  CCLayerRGBA::setColor(color);
  if (!backgroundSpriteDispatchTable_) return;
  for (CCDictElement* element : *backgroundSpriteDispatchTable_) {
    static_cast<CCScale9Sprite*>(element->getObject())->setColor(color);
  }
}

// --- layout ---

void CCControlButton::needsLayout() {
  // Skipped until initWithLabelAndBackgroundSprite has begun. Each pass hides the current label
  // and background, picks this state's entries with normal fallback, sizes the background, sets
  // the content size to the union of both boxes, then centres and shows them.
  if (!parentInited_) return;
  if (titleLabel_) titleLabel_->setVisible(false);
  if (backgroundSprite_) backgroundSprite_->setVisible(false);
  setLabelAnchorPoint(labelAnchorPoint_);

  // Retained so the title outlives its table entry when setTitleForState replaces it.
  retainInto(currentTitle_, getTitleForState(state_));
  currentTitleColor_ = getTitleColorForState(state_);

  const CCExtent size = getContentSize();
  // A first placement at the old centre, so the bounding boxes below carry the right sizes; both
  // are centred again once the content size is recomputed.
  const CCPoint centre(size.width / 2, size.height / 2);
  setTitleLabel(getTitleLabelForState(state_));
  if (titleLabel_) {
    CCLabelProtocol* text = dynamic_cast<CCLabelProtocol*>(titleLabel_);
    if (text && currentTitle_) text->setString(currentTitle_->cString());
    if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(titleLabel_)) rgba->setColor(currentTitleColor_);
    titleLabel_->setPosition(centre);
  }

  setBackgroundSprite(getBackgroundSpriteForState(state_));
  if (backgroundSprite_) backgroundSprite_->setPosition(centre);

  const CCExtent titleSize = titleLabel_ ? titleLabel_->boundingBox().size : CCExtentZero;
  if (backgroundSprite_) {
    // The title plus margins on each side: a 40 by 20 title with margins 8 and 2 gives a 56 by 24
    // background.
    if (adjustBackgroundImage_) {
      backgroundSprite_->setContentSize(
          CCExtent(titleSize.width + 2 * marginH_, titleSize.height + 2 * marginV_));
    } else {
      // A side at 0 or below takes the title's side: preferred 100 by 0 with a 40 by 20 title
      // gives 100 by 20.
      CCExtent preferred = backgroundSprite_->getPreferredSize();
      if (preferred.width <= 0) preferred.width = titleSize.width;
      if (preferred.height <= 0) preferred.height = titleSize.height;
      backgroundSprite_->setContentSize(preferred);
    }
  }

  const CCRectangle labelBox = titleLabel_ ? titleLabel_->boundingBox() : CCRectangleZero;
  const CCRectangle backgroundBox = backgroundSprite_ ? backgroundSprite_->boundingBox() : CCRectangleZero;
  // Content size is the union of the two boxes: a label spanning x from -20 to 20 inside a
  // background spanning -28 to 28 gives a width of 56.
  const float minX = std::min(labelBox.getMinX(), backgroundBox.getMinX());
  const float minY = std::min(labelBox.getMinY(), backgroundBox.getMinY());
  const float maxX = std::max(labelBox.getMaxX(), backgroundBox.getMaxX());
  const float maxY = std::max(labelBox.getMaxY(), backgroundBox.getMaxY());
  setContentSize(CCExtent(maxX - minX, maxY - minY));

  const CCExtent newSize = getContentSize();
  const CCPoint newCentre(newSize.width / 2, newSize.height / 2);
  // Recentred on the new size and only now shown; the label and background of a state switched
  // away stay hidden from the start of the pass.
  if (titleLabel_) {
    titleLabel_->setPosition(newCentre);
    titleLabel_->setVisible(true);
  }
  if (backgroundSprite_) {
    backgroundSprite_->setPosition(newCentre);
    backgroundSprite_->setVisible(true);
  }
}

// --- touches ---

bool CCControlButton::ccTouchBegan(CCTouch* touch, CCEvent* event) {
  (void)event;
  // Returning false leaves the touch unclaimed, so its moves and end do not reach the button: a
  // touch outside, or on a disabled or hidden button, or under a hidden ancestor, goes on to other
  // delegates.
  if (!isTouchInside(touch) || !isEnabled() || !isVisible() || !hasVisibleParents()) return false;
  isPushed_ = true;
  setHighlighted(true);
  // Highlight and zoom come before the handlers, so a touch-down handler already sees the
  // highlighted state.
  sendActionsForControlEvents(CCControlEventTouchDown);
  return true;
}

void CCControlButton::ccTouchMoved(CCTouch* touch, CCEvent* event) {
  (void)event;
  // A press made invalid meanwhile, by disabling or selecting the button, only loses its highlight
  // and sends nothing.
  if (!isEnabled() || !isPushed() || isSelected()) {
    if (isHighlighted()) setHighlighted(false);
    return;
  }
  const bool inside = isTouchInside(touch);
  // The highlight flag records whether the touch was inside at the previous move: entering
  // highlights and sends drag enter, staying in sends drag inside, leaving unhighlights and sends
  // drag exit, staying out sends drag outside.
  if (inside && !isHighlighted()) {
    setHighlighted(true);
    sendActionsForControlEvents(CCControlEventTouchDragEnter);
  } else if (inside) {
    sendActionsForControlEvents(CCControlEventTouchDragInside);
  } else if (isHighlighted()) {
    setHighlighted(false);
    sendActionsForControlEvents(CCControlEventTouchDragExit);
  } else {
    sendActionsForControlEvents(CCControlEventTouchDragOutside);
  }
}

void CCControlButton::ccTouchEnded(CCTouch* touch, CCEvent* event) {
  (void)event;
  isPushed_ = false;
  // Unhighlighted before any handler runs, so the zoom heads back to 1.0 and the state reads
  // normal inside the handlers.
  setHighlighted(false);
  // A button disabled during the press sends nothing: its handlers must not fire.
  if (!isEnabled()) return;
  sendActionsForControlEvents(isTouchInside(touch) ? CCControlEventTouchUpInside
                                                   : CCControlEventTouchUpOutside);
}

// Ends the press like a release, but sends touch cancel whatever the touch's position.
void CCControlButton::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
  (void)touch;
  (void)event;
  isPushed_ = false;
  setHighlighted(false);
  if (!isEnabled()) return;
  sendActionsForControlEvents(CCControlEventTouchCancel);
}

}  // namespace extension
}  // namespace canvas
