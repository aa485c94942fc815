// Sound file decoding on libsndfile: the plain reader (raw PCM bytes of uncompressed files) and
// the extended reader (anything libsndfile decodes, converted to 16-bit signed PCM).
#include "audio/CDOpenALSupport.h"

#include <sndfile.h>
#include <strings.h>

#include <cstdlib>
#include <cstring>

namespace Chime {

namespace {

// Closes the file on every way out of a reader.
struct SndFile {
  SNDFILE* file = nullptr;
  // sf_close runs for a file that opened, whichever return leaves the reader.
  ~SndFile() {
    if (file) sf_close(file);
  }
};

std::string extensionOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  // A dot before the last slash belongs to a directory: "dir.v2/sound" has no extension, "a/b.WAV"
  // gives "WAV".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return path.substr(dot + 1);
}

ALenum formatFor(int channels, int bits) {
  // Any bit depth but 16 is taken as 8-bit, and more than one channel as stereo; the readers pass
  // only 8 or 16 bits and 1 or 2 channels.
  if (bits == 16) return channels > 1 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  return channels > 1 ? AL_FORMAT_STEREO8 : AL_FORMAT_MONO8;
}

}  // namespace

void* cdReadOpenAlPcmData(const std::string& filePath, ALsizei* outDataSize, ALenum* outDataFormat,
                          ALsizei* outSampleRate) {
  const std::string ext = extensionOf(filePath);
  // The comparison ignores case; a WAV the plain reader refuses, such as one with float samples,
  // is not retried through the extended reader.
  if (ext.empty() || strcasecmp(ext.c_str(), "wav") == 0)
    return cdReadPcmViaAudioFile(filePath, outDataSize, outDataFormat, outSampleRate);
  return cdReadPcmViaExtAudioFile(filePath, outDataSize, outDataFormat, outSampleRate);
}

void* cdReadPcmViaAudioFile(const std::string& filePath, ALsizei* outDataSize, ALenum* outDataFormat,
                            ALsizei* outSampleRate) {
  SF_INFO info;
  // libsndfile wants a zeroed SF_INFO when a non-raw file is opened for reading.
  std::memset(&info, 0, sizeof info);
  SndFile f;
  f.file = sf_open(filePath.c_str(), SFM_READ, &info);
  if (!f.file) return nullptr;

  // Only little-endian 16-bit or unsigned 8-bit PCM can go to OpenAL as it is stored.
  const int subtype = info.format & SF_FORMAT_SUBMASK;
  int bits = 0;
  if (subtype == SF_FORMAT_PCM_16) bits = 16;
  else if (subtype == SF_FORMAT_PCM_U8) bits = 8;
  if (bits == 0 || info.channels < 1 || info.channels > 2) return nullptr;
  // The raw bytes go to OpenAL untouched, so a file whose byte order differs from this machine's
  // is refused.
  if (sf_command(f.file, SFC_RAW_DATA_NEEDS_ENDSWAP, nullptr, 0) == SF_TRUE) return nullptr;

  // Bytes are frames × channels × bytes per sample: 44100 frames of 16-bit stereo give 176400.
  const int64_t byteCount = static_cast<int64_t>(info.frames) * info.channels * (bits / 8);
  const uint32_t size = static_cast<uint32_t>(byteCount);
  // A file with no frames still gets a one-byte block, so an empty sound is not reported as a
  // failure.
  void* block = std::calloc(size ? size : 1, 1);
  if (!block) return nullptr;
  // The size handed back is what was actually read, which may be less than the block.
  const sf_count_t read = sf_read_raw(f.file, block, size);
  if (read < 0 || sf_error(f.file) != SF_ERR_NO_ERROR) {
    std::free(block);
    return nullptr;
  }
  *outDataSize = static_cast<ALsizei>(read);
  *outDataFormat = formatFor(info.channels, bits);
  *outSampleRate = static_cast<ALsizei>(info.samplerate);
  return block;
}

void* cdReadPcmViaExtAudioFile(const std::string& filePath, ALsizei* outDataSize,
                               ALenum* outDataFormat, ALsizei* outSampleRate) {
  SF_INFO info;
  std::memset(&info, 0, sizeof info);
  SndFile f;
  f.file = sf_open(filePath.c_str(), SFM_READ, &info);
  if (!f.file) return nullptr;
  if (info.channels < 1 || info.channels > 2 || info.frames < 0) return nullptr;

  const uint32_t bytesPerFrame = 2u * static_cast<uint32_t>(info.channels);
  // Each frame becomes two bytes per channel, so a stereo file of 1000 frames needs 4000 bytes.
  const uint32_t size = static_cast<uint32_t>(bytesPerFrame * static_cast<uint64_t>(info.frames));
  void* block = std::calloc(size ? size : 1, 1);
  if (!block) return nullptr;
  // The count of frames read is not checked; frames not read stay zero from calloc, and the full
  // size is reported.
  sf_readf_short(f.file, static_cast<short*>(block), size / bytesPerFrame);
  if (sf_error(f.file) != SF_ERR_NO_ERROR) {
    std::free(block);
    return nullptr;
  }
  *outDataSize = static_cast<ALsizei>(size);
  *outDataFormat = formatFor(info.channels, 16);
  *outSampleRate = static_cast<ALsizei>(info.samplerate);
  return block;
}

}  // namespace Chime
