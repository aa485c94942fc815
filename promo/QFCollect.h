// The cross-promotion manager: reads the promotion XML (bundle file or the override copies in the
// writable folder), owns the loaded sections and the more-games panel built from them (never put
// on screen), hands the advert sections to the sliding and menu adverts, answers the title
// scene's more-games buttons and a due promoted message by opening the framework's bundle page,
// and logs its update state every 30 s. Its code is split by concern:
//   QFCollect.cpp       the manager, notifications, promoted messages, toggle and rotation
//   QFCollectConfig.cpp reading the XML and the stealth swap
//   QFCollectPanel.cpp  the panel's frame, its fill and the badges
// Depends on the engine, the scroll view and HTTP client and the bridge; nothing of the game.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CCArray.h"
#include "engine/base/CCGeometry.h"
#include "engine/base/CCObject.h"
#include "engine/base/CCString.h"
#include "engine/touch/CCTouchDelegate.h"
#include "extensions/scroll/CCScrollViewDelegate.h"
#include "promo/QFAppItem.h"
#include "promo/QFAppSection.h"
#include "promo/QFParentalGateDelegate.h"
#include "promo/QFProperty.h"

namespace canvas {
class CCLayer;
class CCLayerColor;
class CCMenu;
class CCNode;
class CCRenderTexture;
class CCSprite;
namespace extension {
class CCScrollView;
}
}  // namespace canvas

class QFPushNotification;

class QFCollect : public canvas::CCObject,
                  public canvas::extension::CCScrollViewDelegate,
                  public QFParentalGateDelegate,
                  public canvas::CCTouchDelegate {
 public:
  // Created (and initialised) by the first call, kept until the end of the run (QFSingleton.h).
  static QFCollect* sharedInstance();

  QFCollect();
  ~QFCollect() override;

  // Observers, URL patterns, the first reading, the panel, the 30 s timer. Always true.
  virtual bool init();
  // The panel's scroll view moved: isScrolling for the next 0.1 s.
  void scrollViewDidScroll(canvas::extension::CCScrollView* view) override;
  void scrollViewDidZoom(canvas::extension::CCScrollView* view) override;
  // A spare flag kept for the kit's interface; nothing reads it.
  virtual bool getSpareFlag() { return spareFlag; }
  virtual void setSpareFlag(bool value) { spareFlag = value; }
  // The panel's touches (it never comes on screen): nothing is claimed.
  bool ccTouchBegan(canvas::CCTouch* touch, canvas::CCEvent* event) override;
  void ccTouchMoved(canvas::CCTouch* touch, canvas::CCEvent* event) override;
  void ccTouchEnded(canvas::CCTouch* touch, canvas::CCEvent* event) override;
  void ccTouchCancelled(canvas::CCTouch* touch, canvas::CCEvent* event) override;
  virtual canvas::CCRenderTexture* getSnapshot();
  virtual void setSnapshot(canvas::CCRenderTexture* value);
  // Kept for the kit's interface: does nothing.
  virtual void spareOperation() {}
  // The gate was passed for a panel tile: opens the store page of the item with that index.
  void parentalGatePassed(int requestId) override;

  virtual canvas::CCString* getConfigUrl() { return configUrl; }
  virtual void setConfigUrl(canvas::CCString* value) { qf::setRetained(configUrl, value); }
  virtual canvas::CCString* getStealthConfigUrl() { return stealthConfigUrl; }
  virtual void setStealthConfigUrl(canvas::CCString* value) { qf::setRetained(stealthConfigUrl, value); }
  virtual canvas::CCString* getRemoteConfigUrl() { return remoteConfigUrl; }
  virtual void setRemoteConfigUrl(canvas::CCString* value) { qf::setRetained(remoteConfigUrl, value); }
  virtual canvas::CCString* getRemoteStealthConfigUrl() { return remoteStealthConfigUrl; }
  virtual void setRemoteStealthConfigUrl(canvas::CCString* value) { qf::setRetained(remoteStealthConfigUrl, value); }
  virtual QFAppSection* getSlidingAdSection() { return slidingAdSection; }
  virtual void setSlidingAdSection(QFAppSection* value) { qf::setRetained(slidingAdSection, value); }
  virtual QFAppSection* getMenuAdSection() { return menuAdSection; }
  virtual void setMenuAdSection(QFAppSection* value) { qf::setRetained(menuAdSection, value); }
  virtual canvas::CCString* getMode() { return mode; }
  virtual void setMode(canvas::CCString* value) { qf::setRetained(mode, value); }
  // Three spare flags (init sets the first two); nothing reads them.
  virtual bool getSpareFlagOne() { return spareFlagOne; }
  virtual void setSpareFlagOne(bool value) { spareFlagOne = value; }
  virtual bool getSpareFlagTwo() { return spareFlagTwo; }
  virtual void setSpareFlagTwo(bool value) { spareFlagTwo = value; }
  virtual bool getSpareFlagThree() { return spareFlagThree; }
  virtual void setSpareFlagThree(bool value) { spareFlagThree = value; }
  virtual bool getPushLookupPending() { return pushLookupPending; }
  virtual void setPushLookupPending(bool value) { pushLookupPending = value; }
  // A spare object slot (retained); nothing reads it.
  virtual canvas::CCObject* getSpareObject() { return spareObject; }
  virtual void setSpareObject(canvas::CCObject* value) { qf::setRetained(spareObject, value); }
  virtual QFAppItem* getCurrentBigAdItem() { return currentBigAdItem; }
  virtual void setCurrentBigAdItem(QFAppItem* value) { qf::setRetained(currentBigAdItem, value); }
  virtual int32_t getBigAdCounter() { return bigAdCounter; }
  virtual void setBigAdCounter(int32_t value) { bigAdCounter = value; }

  // --- configuration (QFCollectConfig.cpp) ---
  // Reads the override copy (or the stealth copy), else the bundle file. True when a document was
  // read and taken; false when nothing could be read, the timestamp is not newer on a later
  // reading of the run, or a stealth copy is not newer than the last one.
  bool parseConfig(bool stealth);
  // Moves a newer stealth copy over the override copy (written atomically; the stealth copy is
  // deleted only after the write succeeded). True when the swap was made.
  bool swapStealthConfig();

  // --- manager (QFCollect.cpp) ---
  // The 30 s timer: logs the URLs being downloaded and the time of the last reading.
  void updateCheckTimer(float dt);
  void onSceneChange(canvas::CCObject* object);
  void onSubscribeComplete(canvas::CCObject* object);
  // A promoted message arrived (a QFPushNotification, or null for the shared one).
  void onPushNotification(canvas::CCObject* object);
  // Opens the bundle page for the message (null: the shared one) and marks it viewed.
  void showPromotedMessage(QFPushNotification* message = nullptr);
  QFAppItem* findItemByIndex(int32_t index);
  bool isBigAdImageReady(canvas::CCString* localAppId);
  bool isPanelVisible();
  void prefetchImages();
  // Opens the framework's bundle page; the arguments are not used.
  void togglePanel(canvas::CCNode* host = nullptr, bool initialScroll = false, canvas::CCString* bigAdWish = nullptr);
  // The big-advert rotation over a "big_ad" section: the item for the slot, or null when the
  // section has none to offer (empty, or every item stealth).
  QFAppItem* nextBigAdItem(QFAppSection* section);
  // Whether the app (its own scheme, or also its paid scheme) opens on this device.
  static bool isInstalled(QFAppItem* item, bool includePaidScheme);

  // --- panel (QFCollectPanel.cpp) ---
  void buildPanelFrame();
  void fillPanel();
  void refreshItems();
  void updateBadge(QFAppItem* item);
  // The close button and the promoted-message bar's buttons: the panel never comes on screen,
  // so they only log.
  void onClosePanel(canvas::CCObject* sender);
  void onPushBarButton(canvas::CCObject* sender);

  canvas::CCArray* getSections() { return sections; }
  bool isConfigParsed() const { return configParsed; }
  bool isPanelScrolling() const { return isScrolling; }
  const std::string& getConfigFileName() const { return configFileName; }
  canvas::CCLayer* getPanelLayer() { return panelLayer; }
  canvas::extension::CCScrollView* getScrollView() { return scrollView; }
  canvas::CCNode* getPanelContainer();
  canvas::CCSprite* getTopBorder() { return topBorder; }
  canvas::CCSprite* getPushSlideUp() { return pushSlideUp; }
  canvas::CCPoint getBigAdPosition() const { return bigAdPosition; }
  float getLastContainerHeight() const { return lastContainerHeight; }

 private:
  void clearScrolling();
  // Lays out one collection block at the cursor y; returns the new cursor.
  float fillCollectionBlock(QFAppSection* section, float y);

  std::string configFileName;
  canvas::CCLayer* panelLayer;  // retained
  bool isScrolling;
  canvas::CCExtent visibleSize;
  canvas::CCPoint visibleOrigin;
  canvas::CCRenderTexture* snapshot;  // retained, null
  canvas::CCSprite* subscribeTile;    // in the container
  canvas::CCSprite* pushSlideUp;      // a child of panelLayer
  canvas::CCMenu* pushMenu;           // a child of pushSlideUp
  canvas::CCArray* sections;          // of QFAppSection, retained
  bool configParsed;
  canvas::CCString* configUrl;
  canvas::CCString* stealthConfigUrl;
  canvas::CCString* remoteConfigUrl;
  canvas::CCString* remoteStealthConfigUrl;
  QFAppSection* slidingAdSection;
  QFAppSection* menuAdSection;
  canvas::CCString* mode;
  bool spareFlag;
  bool spareFlagOne;
  bool spareFlagTwo;
  bool spareFlagThree;
  bool pushLookupPending;
  canvas::CCObject* spareObject;  // retained
  QFAppItem* currentBigAdItem;  // retained
  int32_t bigAdCounter;

  // The panel's nodes (children of panelLayer unless said otherwise).
  canvas::CCLayerColor* backdrop;
  canvas::CCSprite* topBorder;
  canvas::CCMenu* closeMenu;  // a child of topBorder
  canvas::extension::CCScrollView* scrollView;
  canvas::CCLayerColor* container;  // retained; the scroll view's container
  canvas::CCPoint bigAdPosition;
  float lastContainerHeight;
};
