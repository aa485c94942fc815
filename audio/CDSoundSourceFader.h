// A property modifier that drives CDSoundSource::setGain and, when complete, sends stop.
#pragma once

#include "audio/CDSoundSource.h"
#include "audio/CDTargetPropertyModifier.h"

namespace Chime {

class CDSoundSourceFader : public CDTargetPropertyModifier<CDSoundSource, &CDSoundSource::setGain,
                                                           &CDSoundSource::gain, &CDSoundSource::stop> {};

}  // namespace Chime
