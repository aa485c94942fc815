// The menu advert: the singleton holder of the configuration's "menu_ad" section. It gives every
// item a hidden placeholder tile and starts the item images; it offers no advert sprite.
// Main thread only.
#pragma once

#include <cstdint>

#include "engine/base/CCGeometry.h"
#include "engine/layers/CCLayer.h"
#include "engine/sprites/CCSprite.h"
#include "promo/QFAppItem.h"
#include "promo/QFAppSection.h"
#include "promo/QFParentalGateDelegate.h"
#include "promo/QFProperty.h"

class QFMenuAd : public canvas::CCLayer, public QFParentalGateDelegate {
 public:
  // Created on first use, kept until the end of the run (QFSingleton.h).
  static QFMenuAd* sharedInstance();

  QFMenuAd() = default;
  ~QFMenuAd() override;

  // The gate was passed for the advert: opens what the current item's open mode names.
  void parentalGatePassed(int requestId) override;
  virtual QFAppSection* getSection() { return section; }
  virtual void setSection(QFAppSection* value) { qf::setRetained(section, value); }
  virtual canvas::CCObject* getSpareObject() { return spareObject; }
  virtual void setSpareObject(canvas::CCObject* value) { qf::setRetained(spareObject, value); }
  virtual int32_t getMenuCounter() { return menuCounter; }
  virtual void setMenuCounter(int32_t value) { menuCounter = value; }
  virtual int32_t getCurrentIndex() { return currentIndex; }
  virtual void setCurrentIndex(int32_t value) { currentIndex = value; }
  virtual QFAppItem* getCurrentItem() { return currentItem; }
  virtual void setCurrentItem(QFAppItem* value) { qf::setRetained(currentItem, value); }

  bool init() override;
  bool ccTouchBegan(canvas::CCTouch* touch, canvas::CCEvent* event) override;
  void ccTouchMoved(canvas::CCTouch* touch, canvas::CCEvent* event) override;
  void ccTouchEnded(canvas::CCTouch* touch, canvas::CCEvent* event) override;
  void ccTouchCancelled(canvas::CCTouch* touch, canvas::CCEvent* event) override;

  // Takes the section (releasing the previous one), gives each item its placeholder tile and
  // starts its image.
  void loadItems(QFAppSection* newSection);
  // No advert sprite is offered: null whatever the section holds.
  canvas::CCSprite* getAdSprite();

 private:
  canvas::CCExtent visibleSize;
  canvas::CCPoint visibleOrigin;
  QFAppSection* section = nullptr;
  canvas::CCObject* spareObject = nullptr;
  int32_t menuCounter = 0;
  int32_t currentIndex = 0;
  QFAppItem* currentItem = nullptr;
};
