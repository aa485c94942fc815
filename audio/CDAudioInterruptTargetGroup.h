// One mute and enable switch that drives many audio objects (other groups included).
#pragma once

#include <vector>

#include "audio/CDAudioInterruptProtocol.h"
#include "engine/base/CCObject.h"

namespace Chime {

class CDAudioInterruptTargetGroup : public canvas::CCObject, public CDAudioInterruptProtocol {
 public:
  CDAudioInterruptTargetGroup();
  // Releases the children.
  ~CDAudioInterruptTargetGroup() override;
  bool init();

  // Gives the target the group's current mute and enabled values, then keeps it (retained when
  // it is a reference-counted object).
  void addAudioInterruptTarget(CDAudioInterruptProtocol* target);
  // Removes that very object.
  void removeAudioInterruptTarget(CDAudioInterruptProtocol* target);

  bool mute() override { return mute_; }
  void setMute(bool mute) override;
  bool enabled() override { return enabled_; }
  void setEnabled(bool enabled) override;

 private:
  bool mute_ = false;
  bool enabled_ = true;
  std::vector<CDAudioInterruptProtocol*> children_;
};

}  // namespace Chime
