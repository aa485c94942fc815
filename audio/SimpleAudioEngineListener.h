// A test hook on the simple audio facade: a listener told of every facade call after it ran,
// with what it was asked and, for playEffect, the sound id it answered. Tests install one to
// see which sounds a scene asked for; the product never sets it. Main thread only.
#pragma once

#include <functional>
#include <string>

namespace Chime {

struct SimpleAudioEngineCall {
  std::string operation;  // the facade operation's name, e.g. "playEffect"
  std::string path;       // the file name as given (empty when the operation takes none)
  bool loop = false;
  float value = 0;  // the music volume for setBackgroundMusicVolume
  float pitch = 1, pan = 0, gain = 1;
  unsigned int soundId = 0;  // the id playEffect answered, or the id given to stopEffect
};

using SimpleAudioEngineListener = std::function<void(const SimpleAudioEngineCall&)>;

// Installs the listener; an empty one removes it.
void setSimpleAudioEngineListener(SimpleAudioEngineListener listener);
// Tells the installed listener, if any.
void notifySimpleAudioEngineListener(const SimpleAudioEngineCall& call);

}  // namespace Chime
