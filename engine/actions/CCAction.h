// The base of every timed change applied to a node: its targets, its tag and the step protocol
// the action manager drives (startWithTarget once, step every frame, stop once isDone answers).
#pragma once

#include <cstdint>

#include "engine/base/CCObject.h"

namespace canvas {

class CCNode;

class CCAction : public CCObject {
 public:
  CCAction();
  ~CCAction() override;

  // Copies the tag only: a copy never carries a target.
  CCObject* copyWithTarget(CCCopyTarget* copyTarget) override;
  void update(float t) override;

  virtual bool isDone();
  virtual void startWithTarget(CCNode* node);
  virtual void stop();
  virtual void step(float dt);

  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  CCNode* getTarget() { return target_; }
  void setTarget(CCNode* target) { target_ = target; }
  CCNode* getOriginalTarget() { return originalTarget_; }
  void setOriginalTarget(CCNode* originalTarget) { originalTarget_ = originalTarget; }

 protected:
  // The object a copy fills in: the one a subclass already made, or a new T wrapped in local.
  template <class T>
  static T* copyObject(CCCopyTarget*& copyTarget, CCCopyTarget& local) {
    if (copyTarget && copyTarget->object) return static_cast<T*>(copyTarget->object);
    T* object = new T();
    local.object = object;
    copyTarget = &local;
    return object;
  }

  CCNode* originalTarget_;  // not retained; stays after stop, the manager finds the entry by it
  CCNode* target_;          // not retained; null while not running
  int tag_;                 // -1: no tag
};

}  // namespace canvas
