// A property modifier that drives CDSoundEngine::setMasterGain and, when complete, sends stopAllSounds.
#pragma once

#include "audio/CDSoundEngine.h"
#include "audio/CDTargetPropertyModifier.h"

namespace Chime {

class CDSoundEngineFader
    : public CDTargetPropertyModifier<CDSoundEngine, &CDSoundEngine::setMasterGain,
                                      &CDSoundEngine::masterGain, &CDSoundEngine::stopAllSounds> {};

}  // namespace Chime
