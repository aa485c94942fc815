// Every sound of the asset list is at the bundle root, decodes with libsndfile in the format its
// ending names, is audible and differs from every other one; loops run into their own start.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include <sndfile.h>

#include "BundleFiles.h"

using namespace bundletest;

namespace {

struct Decoded {
  SF_INFO info{};
  std::vector<float> samples;  // first channel
};

bool decode(const std::string& path, Decoded& out) {
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &out.info);
  if (!f) return false;
  std::vector<float> frames(size_t(out.info.frames) * out.info.channels);
  const sf_count_t got = sf_readf_float(f, frames.data(), out.info.frames);
  sf_close(f);
  for (sf_count_t i = 0; i < got; ++i) out.samples.push_back(frames[size_t(i) * out.info.channels]);
  return got > 0;
}

std::string extension(const std::string& name) { return name.substr(name.find_last_of('.') + 1); }

}  // namespace

TEST(BundleSounds, EverySoundDecodesInTheFormatOfItsEnding) {
  const struct {
    const char* ext;
    int major, subtype;
  } formats[] = {{"wav", SF_FORMAT_WAV, SF_FORMAT_PCM_16},
                 {"caf", SF_FORMAT_CAF, SF_FORMAT_PCM_16},
                 {"mp3", SF_FORMAT_MPEG, SF_FORMAT_MPEG_LAYER_III}};
  int sounds = 0, loops = 0;
  std::set<std::vector<float>> seen;
  for (const auto& row : readManifest()) {
    if (row.kind != "sound" && row.kind != "loop") continue;
    ++(row.kind == "loop" ? loops : sounds);
    SCOPED_TRACE(row.name);
    Decoded d;
    ASSERT_TRUE(decode(kBundle + "/" + row.name, d)) << sf_strerror(nullptr);
    bool known = false;
    for (const auto& f : formats)
      if (extension(row.name) == f.ext) {
        known = true;
        EXPECT_EQ(d.info.format & SF_FORMAT_TYPEMASK, f.major);
        EXPECT_EQ(d.info.format & SF_FORMAT_SUBMASK, f.subtype);
      }
    EXPECT_TRUE(known);
    EXPECT_EQ(d.info.channels, 1);
    EXPECT_TRUE(d.info.samplerate == 22050 || d.info.samplerate == 44100);
    float peak = 0;
    for (float v : d.samples) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.3f) << "too quiet to hear";
    // Each name sounds different: no two files hold the same samples.
    EXPECT_TRUE(seen.insert(d.samples).second) << "sounds the same as another file";
  }
  EXPECT_EQ(sounds, 51);
  EXPECT_EQ(loops, 13);
}

TEST(BundleSounds, LoopsJoinAndEffectsStartAndEndInSilence) {
  // The decoder drops the encoder's padding, so even compressed loops keep their exact length
  // and the join can be checked sample by sample.
  for (const auto& row : readManifest()) {
    if (row.kind != "sound" && row.kind != "loop") continue;
    SCOPED_TRACE(row.name);
    Decoded d;
    ASSERT_TRUE(decode(kBundle + "/" + row.name, d));
    const std::vector<float>& s = d.samples;
    float largestStep = 0;
    for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
    if (row.kind == "loop") {
      EXPECT_LE(std::fabs(s.front() - s.back()), largestStep) << "the loop clicks where it repeats";
    } else {
      // Compression smears a little of a sharp click into the first samples.
      const float quiet = extension(row.name) == "mp3" ? 0.05f : 0.01f;
      EXPECT_LT(std::fabs(s.front()), quiet);
      EXPECT_LT(std::fabs(s.back()), quiet);
    }
  }
}
