// Placeholder tiles for the adverts' items.
#include "promo/QFAdvertTiles.h"

#include "engine/sprites/CCSprite.h"
#include "promo/QFAppItem.h"
#include "promo/QFAppSection.h"
#include "promo/QFProperty.h"

using namespace canvas;

namespace qf {

void loadAdvertSection(QFAppSection*& held, QFAppSection* newSection, const char* placeholder, float visibleWidth,
                       CCNode* parent) {
  // The old section's items are emptied only when a different section arrives, so passing the held
  // section again keeps its items.
  if (held && held != newSection && held->getItems()) held->getItems()->removeAllObjects();
  setRetained(held, newSection);
  if (!held || !held->getItems()) return;
  for (CCObject* object : *held->getItems()) {
    auto* item = static_cast<QFAppItem*>(object);
    CCSprite* tile = CCSprite::create(placeholder);
    if (tile) {
      if (parent) parent->addChild(tile, 100, 435345);
      tile->setAnchorPoint(CCPoint(0.5f, 1));
      tile->setPosition(CCPoint(visibleWidth * 0.5f, 0));
      tile->setVisible(false);
    }
    // An item whose tile could not be created still gets a null tile and starts its image;
    // showImage then returns early because there is no tile.
    item->setTileNode(tile);
    item->fetchImage();
  }
}

}  // namespace qf
