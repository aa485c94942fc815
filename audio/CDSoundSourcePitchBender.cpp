// CDSoundSourcePitchBender: the target is a CDSoundSource (a target of another class is left alone).
#include "audio/CDSoundSourcePitchBender.h"

#include "audio/CDSoundSource.h"

namespace Chime {

void CDSoundSourcePitchBender::_setTargetProperty(float value) {
  if (auto* t = dynamic_cast<CDSoundSource*>(target)) t->setPitch(value);
}

float CDSoundSourcePitchBender::_getTargetProperty() {
  auto* t = dynamic_cast<CDSoundSource*>(target);
  return t ? t->pitch() : 0.0f;
}

void CDSoundSourcePitchBender::_stopTarget() {
  if (auto* t = dynamic_cast<CDSoundSource*>(target)) t->stop();
}

const std::type_info& CDSoundSourcePitchBender::_allowableType() { return typeid(CDSoundSource); }

}  // namespace Chime
