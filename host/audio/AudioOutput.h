// Where a long-audio player's samples go: an output pulls interleaved float frames at the
// player's rate and channel count through a render function, on a thread of its own. The real
// output is an SDL2 audio device (SDL converts to what the hardware takes); tests install a
// factory whose output they pull by hand, so time passes only when they render.
#pragma once

#include <functional>
#include <memory>

namespace host {

class AudioOutput {
 public:
  // Fills out with frames * channels samples.
  using Render = std::function<void(float* out, int frames)>;
  virtual ~AudioOutput() = default;
  // Starts or resumes pulling; false when the output cannot run.
  virtual bool start() = 0;
  // Stops pulling (the render function is not called afterwards until start).
  virtual void stop() = 0;

  using Factory = std::function<std::unique_ptr<AudioOutput>(int sampleRate, int channels, Render render)>;
  // A new output, or null (with one log line) when none can be opened.
  static std::unique_ptr<AudioOutput> open(int sampleRate, int channels, Render render);
  // Replaces how outputs are made (tests); an empty factory goes back to SDL audio.
  static void setFactory(Factory factory);
};

}  // namespace host
