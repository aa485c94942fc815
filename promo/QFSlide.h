// The sliding advert: the singleton holder of the configuration's "sliding_ad" section. It gives
// every item a hidden placeholder tile, starts the item images, and selects the item to advertise
// by a rotation kept in the settings store and the advert mode the framework supplies. It never
// comes on screen: show only selects. Main thread only.
#pragma once

#include <cstdint>

#include "engine/base/CCGeometry.h"
#include "engine/layers/CCLayer.h"
#include "promo/QFAppItem.h"
#include "promo/QFAppSection.h"
#include "promo/QFParentalGateDelegate.h"
#include "promo/QFProperty.h"

class QFSlide : public canvas::CCLayer, public QFParentalGateDelegate {
 public:
  // Created on first use, kept until the end of the run (QFSingleton.h).
  static QFSlide* sharedInstance();

  QFSlide() = default;
  ~QFSlide() override;

  virtual QFAppSection* getSection() { return section; }
  virtual void setSection(QFAppSection* value) { qf::setRetained(section, value); }
  virtual canvas::CCObject* getSpareObject() { return spareObject; }
  virtual void setSpareObject(canvas::CCObject* value) { qf::setRetained(spareObject, value); }
  virtual int32_t getSlideCounter() { return slideCounter; }
  virtual void setSlideCounter(int32_t value) { slideCounter = value; }
  virtual int32_t getCurrentIndex() { return currentIndex; }
  virtual void setCurrentIndex(int32_t value) { currentIndex = value; }
  virtual QFAppItem* getCurrentItem() { return currentItem; }
  virtual void setCurrentItem(QFAppItem* value) { qf::setRetained(currentItem, value); }
  // The gate was passed for the banner: opens what the item's open mode names.
  void parentalGatePassed(int requestId) override;

  bool init() override;
  // A touch that begins and ends on the banner asks for the gate.
  bool ccTouchBegan(canvas::CCTouch* touch, canvas::CCEvent* event) override;
  void ccTouchMoved(canvas::CCTouch* touch, canvas::CCEvent* event) override;
  void ccTouchEnded(canvas::CCTouch* touch, canvas::CCEvent* event) override;
  void ccTouchCancelled(canvas::CCTouch* touch, canvas::CCEvent* event) override;
  // Targeted at priority 0, not swallowing.
  void registerWithTouchDispatcher() override;

  // Takes the section (releasing the previous one), gives each item its placeholder tile and
  // starts its image.
  void loadItems(QFAppSection* newSection);
  // Selects the item to show; with no item to offer (empty or all stealth) none is shown.
  void reload();
  // Selects an item; the banner is not attached to any scene.
  void show(canvas::CCNode* host = nullptr);

 private:
  canvas::CCExtent visibleSize;
  canvas::CCPoint visibleOrigin;
  bool touchOnBanner = false;
  canvas::CCNode* hostNode = nullptr;  // not retained; never set in this system
  canvas::CCNode* banner = nullptr;    // the current item's tile (held by the item)
  QFAppSection* section = nullptr;
  canvas::CCObject* spareObject = nullptr;
  int32_t slideCounter = 0;
  int32_t currentIndex = 0;
  QFAppItem* currentItem = nullptr;
};
