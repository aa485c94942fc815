// Decoding of sound files into PCM blocks that OpenAL buffers take (libsndfile underneath).
// WAV files and files without an extension go through the plain reader, which hands over the
// file's own little-endian 8- or 16-bit PCM bytes untouched; every other format goes through
// the extended reader, which converts to 16-bit PCM at the file's own rate.
#pragma once

#include <AL/al.h>

#include <string>

namespace Chime {

// Each returns a malloc'd block the caller frees with free(), or null when the file could not be
// decoded (the out values are then untouched or meaningless). Format is one of AL_FORMAT_MONO8,
// AL_FORMAT_MONO16, AL_FORMAT_STEREO8, AL_FORMAT_STEREO16; the rate is the file's, truncated.
void* cdReadOpenAlPcmData(const std::string& filePath, ALsizei* outDataSize, ALenum* outDataFormat,
                          ALsizei* outSampleRate);
void* cdReadPcmViaAudioFile(const std::string& filePath, ALsizei* outDataSize, ALenum* outDataFormat,
                            ALsizei* outSampleRate);
void* cdReadPcmViaExtAudioFile(const std::string& filePath, ALsizei* outDataSize,
                               ALenum* outDataFormat, ALsizei* outSampleRate);

}  // namespace Chime
