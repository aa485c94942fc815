// A property modifier that drives CDSoundSource::setGain and, when complete, sends stop.
#pragma once

#include "audio/CDPropertyModifier.h"

namespace Chime {

class CDSoundSourceFader : public CDPropertyModifier {
 public:
  void _setTargetProperty(float value) override;
  float _getTargetProperty() override;
  void _stopTarget() override;
  const std::type_info& _allowableType() override;
};

}  // namespace Chime
