// CDSoundSourceFader: the target is a CDSoundSource (a target of another class is left alone).
#include "audio/CDSoundSourceFader.h"

#include "audio/CDSoundSource.h"

namespace Chime {

void CDSoundSourceFader::_setTargetProperty(float value) {
  if (auto* t = dynamic_cast<CDSoundSource*>(target)) t->setGain(value);
}

float CDSoundSourceFader::_getTargetProperty() {
  auto* t = dynamic_cast<CDSoundSource*>(target);
  return t ? t->gain() : 0.0f;
}

void CDSoundSourceFader::_stopTarget() {
  if (auto* t = dynamic_cast<CDSoundSource*>(target)) t->stop();
}

const std::type_info& CDSoundSourceFader::_allowableType() { return typeid(CDSoundSource); }

}  // namespace Chime
