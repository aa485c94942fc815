// A property modifier that drives CDLongAudioSource::setVolume and, when complete, sends pause.
#pragma once

#include "audio/CDPropertyModifier.h"

namespace Chime {

class CDLongAudioSourceFader : public CDPropertyModifier {
 public:
  void _setTargetProperty(float value) override;
  float _getTargetProperty() override;
  void _stopTarget() override;
  const std::type_info& _allowableType() override;
};

}  // namespace Chime
