// CDSoundEngineFader: the target is a CDSoundEngine (a target of another class is left alone).
#include "audio/CDSoundEngineFader.h"

#include "audio/CDSoundEngine.h"

namespace Chime {

void CDSoundEngineFader::_setTargetProperty(float value) {
  if (auto* t = dynamic_cast<CDSoundEngine*>(target)) t->setMasterGain(value);
}

float CDSoundEngineFader::_getTargetProperty() {
  auto* t = dynamic_cast<CDSoundEngine*>(target);
  return t ? t->masterGain() : 0.0f;
}

void CDSoundEngineFader::_stopTarget() {
  if (auto* t = dynamic_cast<CDSoundEngine*>(target)) t->stopAllSounds();
}

const std::type_info& CDSoundEngineFader::_allowableType() { return typeid(CDSoundEngine); }

}  // namespace Chime
