// The swipe record.
#include "app/QFSwipe.h"

QFSwipe* QFSwipe::create() {
  QFSwipe* swipe = new QFSwipe();
  swipe->autorelease();
  return swipe;
}
