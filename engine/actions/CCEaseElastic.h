// Elastic eases: a decaying sine spring of a given period, exact at 0 and 1.
#pragma once

#include "engine/actions/CCActionEase.h"

namespace canvas {

class CCEaseElastic : public CCActionEase {
 public:
  CCEaseElastic() : period_(0.3f) {}

  CCObject* copyWithTarget(CCCopyTarget* copyTarget) override;

  float getPeriod() const { return period_; }
  void setPeriod(float period) { period_ = period; }

 protected:
  float period_;
};

class CCEaseElasticIn : public CCEaseElastic {
 public:
  static CCEaseElasticIn* create(CCActionInterval* action);  // period 0.3
  static CCEaseElasticIn* create(CCActionInterval* action, float period);
  CCObject* copyWithTarget(CCCopyTarget* copyTarget) override;
  void update(float t) override;
  CCActionEase* reverse() override;
};

class CCEaseElasticOut : public CCEaseElastic {
 public:
  static CCEaseElasticOut* create(CCActionInterval* action);  // period 0.3
  static CCEaseElasticOut* create(CCActionInterval* action, float period);
  CCObject* copyWithTarget(CCCopyTarget* copyTarget) override;
  void update(float t) override;
  CCActionEase* reverse() override;
};

// A period of 0 becomes 0.45 at the first update away from the ends, and stays so.
class CCEaseElasticInOut : public CCEaseElastic {
 public:
  static CCEaseElasticInOut* create(CCActionInterval* action, float period);
  CCObject* copyWithTarget(CCCopyTarget* copyTarget) override;
  void update(float t) override;
  CCActionEase* reverse() override;
};

}  // namespace canvas
