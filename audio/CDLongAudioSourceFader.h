// A property modifier that drives CDLongAudioSource::setVolume and, when complete, sends pause.
#pragma once

#include "audio/CDLongAudioSource.h"
#include "audio/CDTargetPropertyModifier.h"

namespace Chime {

class CDLongAudioSourceFader
    : public CDTargetPropertyModifier<CDLongAudioSource, &CDLongAudioSource::setVolume,
                                      &CDLongAudioSource::volume, &CDLongAudioSource::pause> {};

}  // namespace Chime
