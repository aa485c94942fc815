// The more-games panel of the cross-promotion manager: its fixed frame (background, top border
// with the close button, the promoted-message bar) and the scrolling content filled from the
// loaded sections, with each item's tile, image and badge. The panel is built but never shown.
#include <string>

#include "bridge/ScreenFlags.h"
#include "engine/actions/CCRepeatForever.h"
#include "engine/actions/CCScaleTo.h"
#include "engine/actions/CCSequence.h"
#include "engine/base/CCLog.h"
#include "engine/label_nodes/CCLabelTTF.h"
#include "engine/layers/CCLayer.h"
#include "engine/layers/CCLayerColor.h"
#include "engine/menu/CCMenu.h"
#include "engine/menu/CCMenuItemSprite.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/sprites/CCSprite.h"
#include "engine/support/CCUserSettings.h"
#include "engine/textures/CCTexture2D.h"
#include "extensions/scroll/CCScrollView.h"
#include "host/foundation/Printable.h"
#include "promo/QFCollect.h"
#include "promo/QFTextRules.h"

using namespace canvas;
using namespace canvas::extension;

namespace {

// These are z orders within panelLayer: the backdrop and background sit at kPanelZ, the scroll
// view above them, and the top border and message bar above the scroll view so they cover
// scrolling tiles.
const int kPanelZ = 1301;
const int kScrollViewZ = 1303;
const int kTopZ = 1304;
// Tags only identify nodes for getChildByTag and removeChildByTag. The badge tags and kImageTag
// share each holder as their parent, so they must differ from one another for updateBadge to find
// the right node.
const int kContainerTag = 242343;
const int kBigAdTag = 76567;
const int kSuggestTag = 77088;
const int kMailingListTag = 77879;
const int kIconHolderTag = 8778;
const int kImageTag = 435345;
const int kInstalledBadgeTag = 889;
const int kFanBadgeTag = 8767;
const int kFreeBadgeTag = 878892;
const int kNewBadgeTag = 3241;
const int kCloseButtonTag = 3876;
const int kGetButtonTag = 4349321;
const int kLaterButtonTag = 42343;

const char kBigAdImage[] = "qfcollect/main/qfmg_big_ad.jpg";
const char kFeedbackTile[] = "qfcollect/main/qfcollect_fb.png";
const char kBlueBorder[] = "qfcollect/main/qfmg_more_qfgames_border_blue.png";
const char kLabelFont[] = "Arial-BoldMT";

// The name must both resolve to an absolute path and exist on disk; fillCollectionBlock uses this
// to choose a coloured border before any sprite is created.
bool imageExists(const std::string& name) {
  CCFileUtils* files = CCFileUtils::sharedFileUtils();
  const std::string full = files->fullPathForFilename(name);
  return files->isAbsolutePath(full) && files->isFileExist(full);
}

// The tile is anchored at its top centre, so y is its top edge, matching fillPanel's cursor as it
// moves down.
CCSprite* tileSprite(const char* image, float x, float y) {
  CCSprite* tile = CCSprite::create(image);
  if (!tile) {
    CCLog("QFCollect: panel image %s is missing", image);
    return nullptr;
  }
  tile->setAnchorPoint(CCPoint(0.5f, 1));
  tile->setPosition(CCPoint(x, y));
  return tile;
}

// A null node counts as height 0, so a missing image shrinks the layout rather than stopping it.
float heightOf(CCNode* node) { return node ? node->getContentSize().height : 0; }

// A button from one of the kit's image files, its pressed copy darkened; null when the file is
// missing. The kit loads no sprite sheets, so the file is all there is to look for.
CCMenuItemSprite* panelButton(const char* image, CCObject* target, SEL_MenuHandler selector) {
  // Two sprites are made from the same file because a node can have only one parent; if either
  // cannot be made, no button is returned.
  CCSprite* normal = CCSprite::create(image);
  CCSprite* pressed = normal ? CCSprite::create(image) : nullptr;
  if (!pressed) return nullptr;
  // The tint multiplies each channel by 64 of 255, so the pressed image shows at about a quarter
  // of its brightness.
  pressed->setColor(ccColor3B{64, 64, 64});
  return CCMenuItemSprite::create(normal, pressed, target, selector);
}

}  // namespace

// Order matters here: topBorder must exist before fillPanel, which reads its height for the top of
// the layout, and the message bar is built after the fill.
void QFCollect::buildPanelFrame() {
  backdrop = CCLayerColor::create(ccColor4B{0, 0, 0, 0});
  panelLayer->addChild(backdrop, kPanelZ);

  // This changes the engine-wide default format for every texture loaded from here on, not only
  // the panel's.
  CCTexture2D::setDefaultAlphaPixelFormat(kCCTexturePixelFormat_RGBA8888);
  if (CCSprite* background = CCSprite::create("qfcollect/main/qfmg_off_white_bg_qf.png")) {
    background->setPosition(CCPoint(visibleSize.width * 0.5f, visibleSize.height * 0.5f));
    panelLayer->addChild(background, kPanelZ);
    const CCExtent& size = background->getContentSize();
    // The background is only ever stretched up. Each axis scales when the screen is larger than
    // the image, so a 480-high image on a 960-high screen gets scaleY 2, while a larger image
    // stays at scale 1.
    if (size.height > 0 && visibleSize.height > size.height) background->setScaleY(visibleSize.height / size.height);
    if (size.width > 0 && visibleSize.width > size.width) background->setScaleX(visibleSize.width / size.width);
  }

  topBorder = CCSprite::create("qfcollect/main/qfmg_qf_top_border.png");
  if (topBorder) {
    topBorder->setAnchorPoint(CCPoint(0, 1));
    // Anchored top-left at the screen's top edge, the border hangs down from the top.
    topBorder->setPosition(CCPoint(0, visibleSize.height));
    panelLayer->addChild(topBorder, kTopZ);
    CCMenuItemSprite* close =
        panelButton("qfcollect/main/qfmg_btn_close.png", this, menu_selector(QFCollect::onClosePanel));
    // With the menu at the origin, the button's position is in topBorder's own coordinates; the
    // menu is added even when the button image is missing.
    closeMenu = CCMenu::create(nullptr);
    closeMenu->setPosition(CCPoint(0, 0));
    if (close) {
      // Placing it at 0.98 of the width with a right anchor leaves a 2% margin on the right, and
      // it is centred on the border's height.
      close->setPosition(CCPoint(visibleSize.width * 0.98f, heightOf(topBorder) * 0.5f));
      close->setAnchorPoint(CCPoint(1, 0.5f));
      close->setTag(kCloseButtonTag);
      closeMenu->addChild(close);
    }
    topBorder->addChild(closeMenu);
  }

  fillPanel();

  pushSlideUp = CCSprite::create("qfcollect/main/qfcs_push_slide_up_blank.png");
  // Without the bar image the method ends here, with no bar, menu or buttons made.
  if (!pushSlideUp) return;
  pushSlideUp->setAnchorPoint(CCPoint(0.5f, 1));
  // Anchored at its top centre at y 0, the bar lies entirely below the screen's bottom edge.
  pushSlideUp->setPosition(CCPoint(visibleSize.width * 0.5f, 0));
  panelLayer->addChild(pushSlideUp, kTopZ);
  pushMenu = CCMenu::create(nullptr);
  pushMenu->setPosition(CCPoint(0, 0));
  pushSlideUp->addChild(pushMenu);
  CCMenuItemSprite* get =
      panelButton("qfcollect/main/qfcs_push_slide_up_get.png", this, menu_selector(QFCollect::onPushBarButton));
  CCMenuItemSprite* later =
      panelButton("qfcollect/main/qfcs_push_slide_up_later.png", this, menu_selector(QFCollect::onPushBarButton));
  const CCExtent& bar = pushSlideUp->getContentSize();
  if (get) {
    get->setTag(kGetButtonTag);
    pushMenu->addChild(get);
    // useHdImages sets the heights: in HD, get sits at half the bar and later above it at 0.75;
    // otherwise get sits at 0.75 and later below it at 0.51.
    get->setPosition(CCPoint(bar.width * 0.5f, bar.height * (useHdImages ? 0.5f : 0.75f)));
    // The button grows to scale 1 over 0.3 s, then pulses between 1.03 and 0.97, one second each
    // way, forever.
    get->runAction(CCSequence::createWithTwoActions(
        CCScaleTo::create(0.3f, 1),
        CCRepeatForever::create(
            CCSequence::createWithTwoActions(CCScaleTo::create(1, 1.03f), CCScaleTo::create(1, 0.97f)))));
  }
  if (later) {
    later->setTag(kLaterButtonTag);
    later->setScale(0.85f);
    pushMenu->addChild(later);
    later->setPosition(CCPoint(bar.width * 0.5f, bar.height * (useHdImages ? 0.75f : 0.51f)));
  }
}

// The scroll view and container are created only on the first call; later calls empty the
// container and lay it out again from sections.
void QFCollect::fillPanel() {
  if (!scrollView) {
    scrollView = CCScrollView::create(visibleSize);
    scrollView->setPosition(CCPoint(0, 0));
    scrollView->setDelegate(this);
    scrollView->setContentSize(visibleSize);
    scrollView->setContentOffset(CCPoint(0, visibleSize.height - scrollView->getContentSize().height), false);
    panelLayer->addChild(scrollView, kScrollViewZ);
    panelLayer->setTouchEnabled(true);
    container = CCLayerColor::create(ccColor4B{0, 0, 0, 0});
    // The extra reference is the retained container field that the header declares, kept across
    // refills.
    container->retain();
    container->setPosition(CCPoint(0, 0));
    // The container is twenty screens tall as a working canvas. The layout runs down from its top,
    // and the scroll view's content size is then set from what was actually used.
    container->setContentSize(CCExtent(visibleSize.width, visibleSize.height * 20));
    container->setTag(kContainerTag);
    scrollView->setContainer(container);
    scrollView->setContentOffset(CCPoint(0, visibleSize.height - scrollView->getContentSize().height), false);
    scrollView->setDirection(kCCScrollViewDirectionVertical);
    scrollView->updateBounceInsets();
  } else {
    container->removeAllChildrenWithCleanup(true);
  }
  // This is cleared on every fill, and only a mailing_list section sets it again.
  subscribeTile = nullptr;

  const CCExtent containerSize = container->getContentSize();
  const float centreX = containerSize.width * 0.5f;
  // The layout starts below the top border, or at the very top when the border image is missing.
  const float top = containerSize.height - heightOf(topBorder);
  // measure is made only for its height and is never added. Other tiles start one big-advert
  // height down, so they clear the big advert wherever the big_ad section sits in the list.
  CCSprite* measure = CCSprite::create(kBigAdImage);
  float y = top - heightOf(measure);

  for (CCObject* sectionObject : *sections) {
    auto* section = static_cast<QFAppSection*>(sectionObject);
    CCArray* items = section->getItems();
    auto* firstItem = items && items->count() > 0 ? static_cast<QFAppItem*>(items->objectAtIndex(0)) : nullptr;
    if (section->hasTitle("big_ad")) {
      // nextBigAdItem is asked again on every fill, and the old tile is removed by tag so refills
      // never stack two.
      QFAppItem* item = nextBigAdItem(section);
      container->removeChildByTag(kBigAdTag, true);
      CCSprite* bigAd = tileSprite(kBigAdImage, centreX, top);
      if (bigAd) {
        container->addChild(bigAd, 0, kBigAdTag);
        // For example, an advert 200 high under a border 60 high gives (width / 2, 260).
        bigAdPosition = CCPoint(visibleSize.width * 0.5f, heightOf(bigAd) + heightOf(topBorder));
      }
      // This is set even when null, so a section with nothing to offer clears the previous item.
      setCurrentBigAdItem(item);
      if (item) {
        // imageShown false marks the tile as still needing its picture, which is what refreshItems
        // checks before fetching again.
        item->setImageShown(false);
        item->setTileNode(bigAd);
        item->fetchImage();
      }
    } else if (section->hasTitle("suggest")) {
      container->removeChildByTag(kSuggestTag, true);
      CCSprite* tile = tileSprite("qfcollect/main/qfcollect_suggest.png", centreX, y);
      if (tile) container->addChild(tile, 0, kSuggestTag);
      if (firstItem) {
        firstItem->setImageShown(false);
        firstItem->setTileNode(tile);
        firstItem->fetchImage();
      }
      // The cursor drops 1.2 tile heights, leaving a fifth of a tile as the gap.
      y -= heightOf(tile) * 1.2f;
    } else if (section->hasTitle("sliding_ad") || section->hasTitle("menu_ad")) {
      // These sections feed the sliding and menu adverts and take no space in the panel.
      continue;
    } else if (section->hasTitle("mailing_list")) {
      container->removeChildByTag(kMailingListTag, true);
      // The tile switches to the completed image once the setting is true. The first item only
      // gets the tile node, and no image is fetched for it.
      const bool complete = CCUserSettings::sharedUserSettings()->boolForKey("mailSignUpIsComplete", false);
      subscribeTile = tileSprite(complete ? "qfcollect/main/qfcollect_subscribe_complete.png"
                                          : "qfcollect/main/qfcollect_subscribe.png",
                                 centreX, y);
      if (subscribeTile) container->addChild(subscribeTile, 0, kMailingListTag);
      if (firstItem) firstItem->setTileNode(subscribeTile);
      y -= heightOf(subscribeTile) * 1.2f;
    } else if (section->hasTitle("feedback")) {
      CCSprite* sample = CCSprite::create(kFeedbackTile);
      const float tileHeight = heightOf(sample);
      // The step is 1.2 tile widths cut to whole points: a 101-wide tile gives 121.2, truncated to
      // 121.
      const float step = sample ? static_cast<float>(static_cast<int>(sample->getContentSize().width * 1.2f)) : 0;
      y -= tileHeight * 0.13f;
      for (unsigned int j = 0; items && j < items->count(); ++j) {
        auto* item = static_cast<QFAppItem*>(items->objectAtIndex(j));
        CCSprite* tile = CCSprite::create(kFeedbackTile);
        if (tile) {
          tile->setAnchorPoint(CCPoint(0.5f, 1));
          // Tiles 0, 1 and 2 go at centreX - step, centreX and centreX + step; from index 3 on, no
          // position is set.
          if (j < 3) tile->setPosition(CCPoint(centreX + step * (static_cast<float>(j) - 1), y));
          container->addChild(tile);
        }
        item->setImageShown(false);
        item->setTileNode(tile);
        item->fetchImage();
        CCLogDebug("appItem->getTitle %s",
                   host::printable(item->getTitle() ? item->getTitle()->text() : "").c_str());
        CCLogDebug("appItem->imageurl %s",
                   host::printable(item->getImageurl() ? item->getImageurl()->text() : "").c_str());
      }
      y -= tileHeight * 1.2f;
    } else {
      y = fillCollectionBlock(section, y);
    }
  }

  // Fit the container to what was laid out, keeping the layout's distance from the top.
  const float oldHeight = containerSize.height;
  // newHeight is the used height plus 0.8 screens: a container 9600 high whose cursor ended at
  // 8800, on a 480-high screen, gives 800 + 384 = 1184.
  const float newHeight = oldHeight - y + visibleSize.height * 0.8f;
  scrollView->setContentSize(CCExtent(visibleSize.width, newHeight));
  scrollView->updateBounceInsets();
  CCArray* children = container->getChildren();
  if (children) {
    for (CCObject* object : *children) {
      auto* child = static_cast<CCNode*>(object);
      // Every child moves by the same negative amount, 1184 - 9600 = -8416 in that example, so the
      // layout's top lands at the new content height.
      child->setPositionY(child->getPositionY() + (newHeight - oldHeight));
    }
  }
  // On refills the offset shifts by the height change: growing from 1184 to 1284 lowers offset.y
  // by 100. The first fill skips this because lastContainerHeight is still 0.
  if (lastContainerHeight != 0) {
    CCPoint offset = scrollView->getContentOffset();
    scrollView->setContentOffset(CCPoint(offset.x, offset.y + (lastContainerHeight - newHeight)), false);
  }
  lastContainerHeight = newHeight;
  prefetchImages();
}

float QFCollect::fillCollectionBlock(QFAppSection* section, float y) {
  const std::string colour = section->getColor() ? section->getColor()->text() : "";
  std::string borderImage = "qfcollect/main/qfmg_more_qfgames_border_" + colour + ".png";
  // The colour is used in a path only when isPlainWord accepts it and the file exists; otherwise
  // the blue border is used.
  if (!isPlainWord(colour) || !imageExists(borderImage)) borderImage = kBlueBorder;
  CCSprite* border = CCSprite::create(borderImage.c_str());
  // Without a border image the strip is screen-wide and 0 high, so the rows below start right at
  // the cursor.
  const CCExtent stripSize = border ? border->getContentSize() : CCExtent(visibleSize.width, 0);
  CCLayerColor* strip = CCLayerColor::create(ccColor4B{0, 0, 0, 0}, stripSize.width, stripSize.height);
  // Honouring the anchor and setting it top-left puts the strip's top edge at the cursor.
  strip->setIgnoreAnchorPointForPosition(false);
  strip->setAnchorPoint(CCPoint(0, 1));
  strip->setPosition(CCPoint(0, y));
  container->addChild(strip);
  if (border) {
    border->setAnchorPoint(CCPoint(0, 0));
    border->setPosition(CCPoint(0, 0));
    strip->addChild(border);
  }
  const float stripY = y;
  y -= stripSize.height * 1.1f;

  // In prune mode installed apps are hidden, and stealth items are always skipped.
  const bool prune = mode && mode->text() == "prune";
  const float containerWidth = container->getContentSize().width;
  // The three columns sit at 19%, 50% and 81% of the container width and fill from left to right.
  const float columns[3] = {0.19f, 0.5f, 0.81f};
  // The first row's top sits 2.5 strip heights below the strip's top.
  float rowY = stripY - 2.5f * stripSize.height;
  int column = 0;
  int owned = 0;
  int shown = 0;
  CCArray* items = section->getItems();
  for (unsigned int i = 0; items && i < items->count(); ++i) {
    auto* item = static_cast<QFAppItem*>(items->objectAtIndex(i));
    if (item->getStealthMode()) continue;
    const bool installed = isInstalled(item, false);
    if (prune && installed) continue;

    CCSprite* holder = CCSprite::create("qfcollect/main/qfmg_blue_icon_holder.png");
    if (!holder) {
      CCLog("QFCollect: panel image qfcollect/main/qfmg_blue_icon_holder.png is missing");
      // Without the holder image, no more items are laid out, but the strip and its label are
      // still made below.
      break;
    }
    const CCExtent holderSize = holder->getContentSize();
    const CCPoint badgePlace(holderSize.width * 0.505f, holderSize.height * 0.65f);
    struct Badge {
      const char* image;
      int z;
      int tag;
    };
    // All four badges go into every holder, and updateBadge later shows at most one by tag. The
    // installed badge sits at z -1 and the others at -2, all behind the holder.
    const Badge badges[] = {{"qfcollect/main/qfmg_game_gotit.png", -1, kInstalledBadgeTag},
                            {"qfcollect/main/qfmg_game_fan.png", -2, kFanBadgeTag},
                            {"qfcollect/main/qfmg_game_free.png", -2, kFreeBadgeTag},
                            {"qfcollect/main/qfmg_game_new_orange.png", -2, kNewBadgeTag}};
    float badgeHeight = 0;
    for (const Badge& b : badges) {
      if (CCSprite* badge = CCSprite::create(b.image)) {
        badge->setPosition(badgePlace);
        holder->addChild(badge, b.z, b.tag);
        // Only the installed badge's height feeds the row step, and it stays 0 when that image is
        // missing.
        if (b.tag == kInstalledBadgeTag) badgeHeight = heightOf(badge);
      }
    }
    holder->setAnchorPoint(CCPoint(0.5f, 1));
    holder->setPosition(CCPoint(containerWidth * columns[column], rowY));
    // The placeholder takes kImageTag at z 1, above the holder and its badges.
    if (CCSprite* placeholder = CCSprite::create("qfcollect/main/qfmg_default_qf.jpg")) {
      placeholder->setPosition(CCPoint(holderSize.width * 0.5f, holderSize.height * 0.63f));
      holder->addChild(placeholder, 1, kImageTag);
    }
    const char* titleText = item->getTitle() ? item->getTitle()->cString() : "";
    if (CCLabelTTF* label = CCLabelTTF::create(titleText, kLabelFont, 11)) {
      label->setColor(ccColor3B{0, 0, 0});
      label->setAnchorPoint(CCPoint(0.5f, 0.5f));
      label->setPosition(CCPoint(holderSize.width * 0.5f, holderSize.height * 0.16f));
      holder->addChild(label);
    }
    container->addChild(holder, 0, kIconHolderTag);
    item->setImageShown(false);
    item->setTileNode(holder);
    item->fetchImage();
    if (installed) ++owned;
    ++shown;

    // rowStep is 0.7 holder heights plus half the badge height: a holder 140 high with a badge 40
    // high gives 98 + 20 = 118. The row drops only after the third column.
    const float rowStep = holderSize.height * 0.7f + badgeHeight * 0.5f;
    if (column == 2) {
      rowY -= rowStep;
      column = 0;
    } else {
      ++column;
    }
    // The returned cursor is always one step below the current row, so a half-filled row still
    // keeps its space.
    y = rowY - rowStep;
    // maxItems 0 means no limit; otherwise the loop stops after that many tiles are shown, so
    // maxItems 4 gives one full row and one tile.
    if (section->getMaxItems() != 0 && shown >= section->getMaxItems()) break;
  }

  const std::string title = section->getTitle() ? section->getTitle()->text() : "";
  // In collection mode the strip reads the title plus (owned/shown), such as " (2/5)" for 2
  // installed of 5 shown; stealth and pruned items are not counted.
  const std::string stripText = mode && mode->text() == "collection"
                                    ? title + " (" + std::to_string(owned) + "/" + std::to_string(shown) + ")"
                                    : title;
  if (CCLabelTTF* label = CCLabelTTF::create(stripText.c_str(), kLabelFont, 11)) {
    label->setAnchorPoint(CCPoint(0, 0.5f));
    label->setPosition(CCPoint(stripSize.width * 0.11f, stripSize.height * 0.5f));
    strip->addChild(label);
  }
  return y;
}

// The image is fetched only for items whose picture is not yet shown, while every item's badge is
// updated, whether or not it has a tile.
void QFCollect::refreshItems() {
  for (CCObject* sectionObject : *sections) {
    CCArray* items = static_cast<QFAppSection*>(sectionObject)->getItems();
    if (!items) continue;
    for (CCObject* itemObject : *items) {
      auto* item = static_cast<QFAppItem*>(itemObject);
      if (!item->getImageShown()) item->fetchImage();
      updateBadge(item);
    }
  }
}

void QFCollect::updateBadge(QFAppItem* item) {
  CCNode* tile = item ? item->getTileNode() : nullptr;
  // An item without a tile or a status keeps its badges as they are.
  if (!tile || !item->getAppStatus()) return;
  const int tags[] = {kInstalledBadgeTag, kFanBadgeTag, kFreeBadgeTag, kNewBadgeTag};
  for (int tag : tags) {
    if (CCNode* badge = tile->getChildByTag(tag)) badge->setVisible(false);
  }
  int show = 0;
  const std::string status = item->getAppStatus()->text();
  // Installed wins over the status text, and a status other than fan, free or new leaves all four
  // badges hidden.
  if (isInstalled(item, false)) {
    show = kInstalledBadgeTag;
  } else if (status == "fan") {
    show = kFanBadgeTag;
  } else if (status == "free") {
    show = kFreeBadgeTag;
  } else if (status == "new") {
    show = kNewBadgeTag;
  }
  if (show == 0) return;
  if (CCNode* badge = tile->getChildByTag(show)) badge->setVisible(true);
}

void QFCollect::onClosePanel(CCObject*) { CCLog("QFCollect: panel close pressed"); }

// The sender's tag tells get from later in the log, and it is 0 when the sender is not a node.
void QFCollect::onPushBarButton(CCObject* sender) {
  auto* node = dynamic_cast<CCNode*>(sender);
  CCLog("QFCollect: promoted-message bar button %d pressed", node ? node->getTag() : 0);
}
