// CDLongAudioSourceFader: the target is a CDLongAudioSource (a target of another class is left alone).
#include "audio/CDLongAudioSourceFader.h"

#include "audio/CDLongAudioSource.h"

namespace Chime {

void CDLongAudioSourceFader::_setTargetProperty(float value) {
  if (auto* t = dynamic_cast<CDLongAudioSource*>(target)) t->setVolume(value);
}

float CDLongAudioSourceFader::_getTargetProperty() {
  auto* t = dynamic_cast<CDLongAudioSource*>(target);
  return t ? t->volume() : 0.0f;
}

void CDLongAudioSourceFader::_stopTarget() {
  if (auto* t = dynamic_cast<CDLongAudioSource*>(target)) t->pause();
}

const std::type_info& CDLongAudioSourceFader::_allowableType() { return typeid(CDLongAudioSource); }

}  // namespace Chime
