// The root of one screen: a window-sized node that announces every entry on the notification
// centre as "QFCOLLECT_SCENE_CHANGE" (after its children have entered).
#pragma once

#include "engine/nodes/CCNode.h"

namespace canvas {

class CCScene : public CCNode {
 public:
  CCScene();
  ~CCScene() override;

  // A new autoreleased scene; null when init fails.
  static CCScene* create();
  // Takes the director's window size; false without a director.
  bool init() override;
  void onEnter() override;
};

}  // namespace canvas
