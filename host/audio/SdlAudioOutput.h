// An AudioOutput on an SDL2 audio device (SDL_AUDIODRIVER chooses the back end; "dummy" in tests).
#pragma once

#include <SDL2/SDL.h>

#include "host/audio/AudioOutput.h"

namespace host {

class SdlAudioOutput : public AudioOutput {
 public:
  // Null (with one log line) when SDL audio cannot start or the device cannot be opened.
  static std::unique_ptr<AudioOutput> create(int sampleRate, int channels, Render render);
  ~SdlAudioOutput() override;
  bool start() override;
  void stop() override;

 private:
  SdlAudioOutput(Render render, int channels) : render_(std::move(render)), channels_(channels) {}
  static void callback(void* userdata, Uint8* stream, int len);

  Render render_;
  int channels_;
  SDL_AudioDeviceID device_ = 0;
};

}  // namespace host
