// A property modifier that drives CDSoundSource::setPan and, when complete, sends stop.
#pragma once

#include "audio/CDSoundSource.h"
#include "audio/CDTargetPropertyModifier.h"

namespace Chime {

class CDSoundSourcePanner : public CDTargetPropertyModifier<CDSoundSource, &CDSoundSource::setPan,
                                                            &CDSoundSource::pan, &CDSoundSource::stop> {};

}  // namespace Chime
