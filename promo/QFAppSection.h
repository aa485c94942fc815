// One section of the cross-promotion configuration: its promoted items in document order, its
// title (which says how the panel draws it), border colour, item limit and the advert modes.
#pragma once

#include <cstdint>

#include "engine/base/CCArray.h"
#include "engine/base/CCObject.h"
#include "engine/base/CCString.h"
#include "promo/QFProperty.h"

class QFAppSection : public canvas::CCObject {
 public:
  QFAppSection() = default;
  ~QFAppSection() override;

  virtual canvas::CCArray* getItems() { return items; }
  virtual void setItems(canvas::CCArray* value) { qf::setRetained(items, value); }
  virtual canvas::CCString* getTitle() { return title; }
  virtual void setTitle(canvas::CCString* value) { qf::setRetained(title, value); }
  virtual canvas::CCString* getColor() { return color; }
  virtual void setColor(canvas::CCString* value) { qf::setRetained(color, value); }
  virtual int32_t getMaxItems() { return maxItems; }
  virtual void setMaxItems(int32_t value) { maxItems = value; }
  virtual canvas::CCString* getSlideMode() { return slideMode; }
  virtual void setSlideMode(canvas::CCString* value) { qf::setRetained(slideMode, value); }
  virtual canvas::CCString* getMenuAdMode() { return menuAdMode; }
  virtual void setMenuAdMode(canvas::CCString* value) { qf::setRetained(menuAdMode, value); }
  virtual canvas::CCString* getBigAdMode() { return bigAdMode; }
  virtual void setBigAdMode(canvas::CCString* value) { qf::setRetained(bigAdMode, value); }

  // True when the title is exactly text.
  bool hasTitle(const char* text);

 private:
  canvas::CCArray* items = nullptr;  // of QFAppItem, retained
  canvas::CCString* title = nullptr;
  canvas::CCString* color = nullptr;
  int32_t maxItems = 0;
  canvas::CCString* slideMode = nullptr;
  canvas::CCString* menuAdMode = nullptr;
  canvas::CCString* bigAdMode = nullptr;
};
