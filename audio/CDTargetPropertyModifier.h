// The property modifiers of the audio engine, written once: a modifier whose target is an object
// of one class, whose property is set and read through two of that class's member functions, and
// which sends a third when it completes with stopTargetWhenComplete set. A target of another
// class is left alone (and reads 0). The named modifiers (faders, panner, pitch bender) are this
// over their target and accessors.
#pragma once

#include <typeinfo>

#include "audio/CDPropertyModifier.h"

namespace Chime {

template <typename Target, auto setProperty, auto getProperty, auto stopTarget>
class CDTargetPropertyModifier : public CDPropertyModifier {
 public:
  void _setTargetProperty(float value) override {
    if (auto* t = dynamic_cast<Target*>(target)) (t->*setProperty)(value);
  }
  float _getTargetProperty() override {
    auto* t = dynamic_cast<Target*>(target);
    return t ? (t->*getProperty)() : 0.0f;
  }
  void _stopTarget() override {
    if (auto* t = dynamic_cast<Target*>(target)) (t->*stopTarget)();
  }
  const std::type_info& _allowableType() override { return typeid(Target); }
};

}  // namespace Chime
