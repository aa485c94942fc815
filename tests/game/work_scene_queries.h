// Node queries shared by the treatment scene's tests and the visit recorder: where a node is on
// the screen, where the finger goes so that a point of a carried tool lands on a target, and the
// children of a node with given tags. No test framework here, so the recorder can use it too.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/canvas.h"
#include "game/WorkScene.h"

namespace worktest {

// A node's position in world space.
inline canvas::CCPoint worldPosition(canvas::CCNode* node) {
  return node->getParent()->convertToWorldSpace(node->getPosition());
}

// The finger location that brings the node's point at fractions (fx, fy) of its content size to
// the world target, for a node that follows the finger (its position is the touch).
inline canvas::CCPoint fingerFor(canvas::CCNode* node, float fx, float fy, const canvas::CCPoint& target) {
  return target - (WorkScene::worldPoint(node, fx, fy) - worldPosition(node));
}

// The parent's children whose tag is one of the tags, in child order.
template <class T = canvas::CCSprite>
std::vector<T*> childrenTagged(canvas::CCNode* parent, std::initializer_list<int> tags) {
  std::vector<T*> found;
  canvas::CCArray* children = parent->getChildren();
  for (unsigned int i = 0; children && i < children->count(); ++i) {
    T* child = static_cast<T*>(children->objectAtIndex(i));
    for (int tag : tags)
      if (child->getTag() == tag) found.push_back(child);
  }
  return found;
}

}  // namespace worktest
