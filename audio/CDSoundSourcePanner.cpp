// CDSoundSourcePanner: the target is a CDSoundSource (a target of another class is left alone).
#include "audio/CDSoundSourcePanner.h"

#include "audio/CDSoundSource.h"

namespace Chime {

void CDSoundSourcePanner::_setTargetProperty(float value) {
  if (auto* t = dynamic_cast<CDSoundSource*>(target)) t->setPan(value);
}

float CDSoundSourcePanner::_getTargetProperty() {
  auto* t = dynamic_cast<CDSoundSource*>(target);
  return t ? t->pan() : 0.0f;
}

void CDSoundSourcePanner::_stopTarget() {
  if (auto* t = dynamic_cast<CDSoundSource*>(target)) t->stop();
}

const std::type_info& CDSoundSourcePanner::_allowableType() { return typeid(CDSoundSource); }

}  // namespace Chime
