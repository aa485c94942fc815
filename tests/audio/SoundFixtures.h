// Sound files generated for audio tests with libsndfile: a sine tone in any format it writes.
#pragma once

#include <sndfile.h>

#include <cmath>
#include <string>
#include <vector>

namespace soundfixtures {

// Writes seconds of a 440 Hz tone (every channel alike) at half scale; false when libsndfile
// cannot write that format.
inline bool writeTone(const std::string& path, int format, int channels, int rate, double seconds) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = format;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!f) return false;
  const sf_count_t frames = static_cast<sf_count_t>(seconds * rate);
  std::vector<float> samples(static_cast<size_t>(frames) * channels);
  for (sf_count_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      samples[i * channels + c] = 0.5f * static_cast<float>(std::sin(2.0 * M_PI * 440.0 * i / rate));
  const sf_count_t written = sf_writef_float(f, samples.data(), frames);
  sf_close(f);
  return written == frames;
}

constexpr int kWav16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
constexpr int kWav8 = SF_FORMAT_WAV | SF_FORMAT_PCM_U8;
constexpr int kMp3 = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;

}  // namespace soundfixtures
