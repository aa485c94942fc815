// A configuration section; it owns its strings and its items array.
#include "promo/QFAppSection.h"

#include <cstring>

QFAppSection::~QFAppSection() {
  // The retained members are the section's own references; releasing them is no behaviour of its
  // own, only the matching half of the setters.
  if (items) items->release();
  if (title) title->release();
  if (color) color->release();
  if (slideMode) slideMode->release();
  if (menuAdMode) menuAdMode->release();
  if (bigAdMode) bigAdMode->release();
}

bool QFAppSection::hasTitle(const char* text) { return title && std::strcmp(title->cString(), text) == 0; }
