// Encodes samples with libsndfile in the format the name's ending asks for: ".wav" 16-bit PCM,
// ".caf" 16-bit PCM, ".mp3" MPEG layer III.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

// The file's bytes, or empty (with a line on stderr) when encoding fails. `samples` are
// interleaved when `channels` is more than one.
std::string encodeSound(const std::string& name, const std::vector<float>& samples, int rate, int channels);

}  // namespace assetgen
