// A property modifier that drives CDSoundSource::setPitch and, when complete, sends stop.
#pragma once

#include "audio/CDSoundSource.h"
#include "audio/CDTargetPropertyModifier.h"

namespace Chime {

class CDSoundSourcePitchBender
    : public CDTargetPropertyModifier<CDSoundSource, &CDSoundSource::setPitch, &CDSoundSource::pitch,
                                      &CDSoundSource::stop> {};

}  // namespace Chime
