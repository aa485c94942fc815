// libsndfile writes into memory through its virtual I/O, so the bundle writer can compare and
// replace the file whole.
#include "assetgen/SoundWriter.h"

#include <algorithm>
#include <cstring>
#include <iostream>

#include <sndfile.h>

namespace assetgen {
namespace {

// The file libsndfile writes into, kept in memory: `bytes` holds what has been written so far and
// `at` is the read/write position, which a seek may move past the end of `bytes`.
struct Memory {
  std::string bytes;
  sf_count_t at = 0;
};

sf_count_t length(void* m) { return sf_count_t(static_cast<Memory*>(m)->bytes.size()); }

// Resolves `whence` to a base (the start, the current position or the end) and clamps the result
// at zero. For example, SEEK_END with offset -4 on 44 bytes puts `at` at 40.
sf_count_t seek(sf_count_t offset, int whence, void* m) {
  auto* mem = static_cast<Memory*>(m);
  sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? mem->at : sf_count_t(mem->bytes.size());
  mem->at = std::max<sf_count_t>(0, base + offset);
  return mem->at;
}

// Copies no more than the bytes left after `at`; when `at` lies past the end, the count clamps to
// zero and nothing is copied.
sf_count_t read(void* ptr, sf_count_t count, void* m) {
  auto* mem = static_cast<Memory*>(m);
  const sf_count_t n = std::max<sf_count_t>(0, std::min<sf_count_t>(count, sf_count_t(mem->bytes.size()) - mem->at));
  std::memcpy(ptr, mem->bytes.data() + mem->at, size_t(n));
  mem->at += n;
  return n;
}

// Grows the string to reach the end of the write. If a seek left `at` beyond the end, resize pads
// the gap with zero bytes.
sf_count_t write(const void* ptr, sf_count_t count, void* m) {
  auto* mem = static_cast<Memory*>(m);
  if (mem->at + count > sf_count_t(mem->bytes.size())) mem->bytes.resize(size_t(mem->at + count));
  std::memcpy(mem->bytes.data() + mem->at, ptr, size_t(count));
  mem->at += count;
  return count;
}

sf_count_t tell(void* m) { return static_cast<Memory*>(m)->at; }

// Takes the text after the last dot, so "bark.wav" gives "wav". A name with no dot yields npos + 1
// = 0, so the whole name is compared. Any other ending gives 0.
int formatFor(const std::string& name) {
  const std::string ext = name.substr(name.find_last_of('.') + 1);
  if (ext == "wav") return SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  if (ext == "caf") return SF_FORMAT_CAF | SF_FORMAT_PCM_16;
  if (ext == "mp3") return SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
  return 0;
}

}  // namespace

std::string encodeSound(const std::string& name, const std::vector<float>& samples, int rate, int channels) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = formatFor(name);
  if (info.format == 0 || !sf_format_check(&info)) {
    std::cerr << "assetgen: no sound format for " << name << "\n";
    return {};
  }
  SF_VIRTUAL_IO io{length, seek, read, write, tell};
  Memory memory;
  SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &memory);
  if (!file) {
    std::cerr << "assetgen: cannot encode " << name << ": " << sf_strerror(nullptr) << "\n";
    return {};
  }
  // Keep a full-scale sample from wrapping round when it is turned into integers.
  sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  // Whole frames only: 10 samples at 2 channels make 5 frames.
  const sf_count_t frames = sf_count_t(samples.size()) / channels;
  const sf_count_t done = sf_writef_float(file, samples.data(), frames);
  // Closed before the bytes are returned, because libsndfile finishes the header on close through
  // the seek and write callbacks above.
  sf_close(file);
  if (done != frames) {
    std::cerr << "assetgen: short write while encoding " << name << "\n";
    return {};
  }
  return memory.bytes;
}

}  // namespace assetgen
