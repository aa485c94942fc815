// The facade's test listener (see SimpleAudioEngineListener.h).
#include "audio/SimpleAudioEngineListener.h"

#include <utility>

namespace Chime {

namespace {
SimpleAudioEngineListener& installed() {
  // The listener is a function-local static, so it exists on first use from any caller and starts
  // empty, which makes notify do nothing until one is set.
  static SimpleAudioEngineListener listener;
  return listener;
}
}  // namespace

void setSimpleAudioEngineListener(SimpleAudioEngineListener listener) { installed() = std::move(listener); }

void notifySimpleAudioEngineListener(const SimpleAudioEngineCall& call) {
  // The std::function's bool test is true only when a target is installed.
  if (installed()) installed()(call);
}

}  // namespace Chime
