// An audio output that tests pull by hand: installed as the host's output factory, it keeps the
// last output made so a test can render frames and so let playback time pass.
#pragma once

#include <vector>

#include "host/audio/AudioOutput.h"

namespace soundfixtures {

class ManualAudioOutput : public host::AudioOutput {
 public:
  ManualAudioOutput(int rate, int channels, Render render) : rate(rate), channels(channels), render_(std::move(render)) {
    last() = this;
  }
  ~ManualAudioOutput() override {
    if (last() == this) last() = nullptr;
  }
  bool start() override {
    running = true;
    return true;
  }
  void stop() override { running = false; }

  // Pulls frames when running; returns what was rendered (silence when stopped).
  std::vector<float> pull(int frames) {
    std::vector<float> out(static_cast<size_t>(frames) * channels, 0.0f);
    if (running) render_(out.data(), frames);
    return out;
  }

  static ManualAudioOutput*& last() {
    static ManualAudioOutput* output = nullptr;
    return output;
  }
  // Installs the manual factory for the life of the object.
  struct Install {
    Install() {
      host::AudioOutput::setFactory([](int rate, int channels, Render render) {
        return std::unique_ptr<host::AudioOutput>(new ManualAudioOutput(rate, channels, std::move(render)));
      });
    }
    ~Install() { host::AudioOutput::setFactory(nullptr); }
  };

  int rate;
  int channels;
  bool running = false;

 private:
  Render render_;
};

}  // namespace soundfixtures
