// A property modifier that drives CDSoundEngine::setMasterGain and, when complete, sends stopAllSounds.
#pragma once

#include "audio/CDPropertyModifier.h"

namespace Chime {

class CDSoundEngineFader : public CDPropertyModifier {
 public:
  void _setTargetProperty(float value) override;
  float _getTargetProperty() override;
  void _stopTarget() override;
  const std::type_info& _allowableType() override;
};

}  // namespace Chime
