// Constants shared by the sound engine, its buffer manager and the facade: table sizes, the
// default mixer rate and the two failure ids that playback answers instead of a source name.
#pragma once

#include <cstdint>

namespace Chime {

// Buffer records made when the engine starts, and how many more each growth adds.
constexpr int CD_BUFFERS_START = 64;
constexpr int CD_BUFFERS_INCREMENT = 16;
// At most this many OpenAL sources are generated.
constexpr int CD_SOURCE_LIMIT = 32;
constexpr float CD_SAMPLE_RATE_DEFAULT = 44100.0f;
// Written to and read back from a source to learn whether the gain can be read back.
constexpr float CD_GAIN_TEST_VALUE = 0.7f;

// The sound was not played (no buffer, engine disabled or not working, group blocked).
constexpr uint32_t CD_SOUND_NOT_PLAYED = 0xFEEDBAB;
// No source could be had, or OpenAL failed to start it.
constexpr uint32_t CD_SOUND_NO_SOURCE = 0xFEEDFAC;

// Buffer record states.
constexpr int CD_BS_EMPTY = 0;
constexpr int CD_BS_LOADED = 1;
constexpr int CD_BS_FAILED = 2;

// Interpolation curves of CDFloatInterpolator.
constexpr int kIT_Linear = 0;
constexpr int kIT_SCurve = 1;
constexpr int kIT_Exponential = 2;

// Notification names posted on the host's platform notification centre.
constexpr const char* kCDN_BadAlContext = "kCDN_BadAlContext";
constexpr const char* kCDN_AsynchLoadComplete = "kCDN_AsynchLoadComplete";
constexpr const char* kCDN_AudioManagerInitialised = "kCDN_AudioManagerInitialised";

}  // namespace Chime
