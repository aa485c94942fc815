// Moves a node by a delta. Position actions stack: each update first takes over whatever moved
// the node since its previous update, so several moves (or game code) add up.
#pragma once

#include "engine/actions/CCActionInterval.h"
#include "engine/base/CCGeometry.h"

namespace canvas {

class CCMoveBy : public CCActionInterval {
 public:
  static CCMoveBy* create(float duration, const CCPoint& deltaPosition);
  bool initWithDuration(float duration, const CCPoint& deltaPosition);

  CCObject* copyWithTarget(CCCopyTarget* copyTarget) override;
  void startWithTarget(CCNode* node) override;
  void update(float t) override;
  CCMoveBy* reverse() override;

 protected:
  CCPoint positionDelta_;
  CCPoint startPosition_;
  CCPoint previousPosition_;
};

}  // namespace canvas
