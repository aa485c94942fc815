// The bundle's sounds as a player hears them: every listed sound decodes in the format of its
// ending, lasts as long as its kind should, is as loud as the others (the music about 6 dB
// under), never clips, has no offset, starts and ends in silence (one-shots) or runs into its
// own start without a click, decoded as the game decodes it (loops), and thumps keep their body
// where a small speaker plays; the music is a tune whose notes move on every beat.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>

#include <fftw3.h>
#include <sndfile.h>

#include "BundleFiles.h"
#include "assetgen/SoundCatalogue.h"
#include "audio/CDOpenALSupport.h"

using namespace bundletest;

namespace {

const std::string kMusic = "pc_looped_purchased_leveled.mp3";
constexpr double kEffectLoudness = -18, kLoudnessTolerance = 3;
constexpr double kMusicUnderEffects = 6, kMusicTolerance = 2;

struct Decoded {
  SF_INFO info{};
  std::vector<float> samples;  // interleaved
  size_t frames() const { return info.channels ? samples.size() / size_t(info.channels) : 0; }
  double seconds() const { return double(frames()) / info.samplerate; }
  std::vector<float> channel(int c) const {
    std::vector<float> out(frames());
    for (size_t i = 0; i < out.size(); ++i) out[i] = samples[i * size_t(info.channels) + size_t(c)];
    return out;
  }
  std::vector<float> mono() const {
    std::vector<float> out(frames(), 0.0f);
    for (size_t i = 0; i < out.size(); ++i) {
      for (int c = 0; c < info.channels; ++c) out[i] += samples[i * size_t(info.channels) + size_t(c)];
      out[i] /= float(info.channels);
    }
    return out;
  }
};

bool decode(const std::string& path, Decoded& out) {
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &out.info);
  if (!f) return false;
  out.samples.resize(size_t(out.info.frames) * size_t(out.info.channels));
  const sf_count_t got = sf_readf_float(f, out.samples.data(), out.info.frames);
  sf_close(f);
  out.samples.resize(size_t(got) * size_t(out.info.channels));
  return got > 0;
}

std::string extension(const std::string& name) { return name.substr(name.find_last_of('.') + 1); }

double db(double amplitude) { return 20 * std::log10(std::max(amplitude, 1e-10)); }

// RMS in dBFS over the loud part: the 10 ms windows within 20 dB of the loudest, all channels.
double loudness(const Decoded& d) {
  const size_t window = size_t(d.info.samplerate / 100), ch = size_t(d.info.channels);
  std::vector<double> energies;
  for (size_t first = 0; first < d.frames(); first += window) {
    const size_t last = std::min(d.frames(), first + window);
    double e = 0;
    for (size_t i = first * ch; i < last * ch; ++i) e += double(d.samples[i]) * d.samples[i];
    energies.push_back(e / double((last - first) * ch));
  }
  const double loudest = *std::max_element(energies.begin(), energies.end());
  double sum = 0;
  int count = 0;
  for (double e : energies)
    if (e >= loudest / 100) {
      sum += e;
      ++count;
    }
  return 10 * std::log10(sum / count);
}

// The step between neighbouring samples that is larger than 99.9 % of the sound's own steps.
float ordinaryStep(const std::vector<float>& s) {
  std::vector<float> steps;
  for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
  const size_t at = steps.size() * 999 / 1000;
  std::nth_element(steps.begin(), steps.begin() + long(at), steps.end());
  return steps[at];
}

struct KindRule {
  const char* kind;
  double shortest, longest;  // seconds
};
const KindRule kRules[] = {{"effect", 0.05, 2.0}, {"loop", 0.5, 5.0}, {"music", 30, 60}};

std::string kindOf(const ManifestRow& row) { return row.name == kMusic ? "music" : row.kind == "loop" ? "loop" : "effect"; }

std::vector<ManifestRow> soundRows() {
  std::vector<ManifestRow> rows;
  for (const auto& row : readManifest())
    if (row.kind == "sound" || row.kind == "loop") rows.push_back(row);
  return rows;
}

}  // namespace

TEST(BundleSounds, EverySoundDecodesInTheFormatOfItsEnding) {
  const struct {
    const char* ext;
    int major, subtype;
  } formats[] = {{"wav", SF_FORMAT_WAV, SF_FORMAT_PCM_16},
                 {"caf", SF_FORMAT_CAF, SF_FORMAT_PCM_16},
                 {"mp3", SF_FORMAT_MPEG, SF_FORMAT_MPEG_LAYER_III}};
  std::set<std::vector<float>> seen;
  for (const auto& row : soundRows()) {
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
    // Effects are mono, so the game's pan places them; the music is stereo.
    EXPECT_EQ(d.info.channels, row.name == kMusic ? 2 : 1);
    EXPECT_EQ(d.info.samplerate, 44100);
    // Each name sounds different: no two files hold the same samples.
    EXPECT_TRUE(seen.insert(d.samples).second) << "sounds the same as another file";
  }
}

TEST(BundleSounds, ListNamesWhatTheGeneratorMakes) {
  // The checks here walk the list: a sound the generator makes but the list lacks goes unheard, one
  // the list names but the generator lacks is missing. The music is listed as a loop.
  std::set<std::string> listed, generated;
  for (const auto& row : soundRows()) listed.insert(row.kind + " " + row.name);
  for (const assetgen::SoundEntry& entry : assetgen::soundCatalogue())
    generated.insert((entry.kind == assetgen::SoundKind::Effect ? "sound " : "loop ") + entry.name);
  ASSERT_FALSE(listed.empty()) << "the list has no sounds";
  EXPECT_EQ(onlyIn(listed, generated), std::vector<std::string>{}) << "listed, not made (or of another kind)";
  EXPECT_EQ(onlyIn(generated, listed), std::vector<std::string>{}) << "made, not listed (or of another kind)";
}

TEST(BundleSounds, LengthLevelAndEdgesFitTheKind) {
  // The decoder drops the encoder's padding, so even compressed loops keep their exact length
  // and the join can be checked sample by sample.
  std::map<std::string, double> levels;
  for (const auto& row : soundRows()) {
    SCOPED_TRACE(row.name);
    Decoded d;
    ASSERT_TRUE(decode(kBundle + "/" + row.name, d));
    const std::string kind = kindOf(row);
    for (const KindRule& rule : kRules)
      if (kind == rule.kind) {
        EXPECT_GE(d.seconds(), rule.shortest);
        EXPECT_LE(d.seconds(), rule.longest);
      }

    float peak = 0;
    for (float v : d.samples) peak = std::max(peak, std::fabs(v));
    EXPECT_LE(db(peak), -1.0) << "peaks above -1 dBFS";
    const double level = loudness(d);
    levels[row.name] = level;
    if (kind != "music") {
      EXPECT_NEAR(level, kEffectLoudness, kLoudnessTolerance) << "loud part at " << level << " dBFS";
    }

    for (int c = 0; c < d.info.channels; ++c) {
      const std::vector<float> s = d.channel(c);
      double sum = 0;
      for (float v : s) sum += v;
      EXPECT_LT(std::fabs(sum / double(s.size())), 0.002) << "a DC offset";
      if (kind == "effect") {
        // Compression smears a little of the first sound into the first samples.
        const float quiet = extension(row.name) == "mp3" ? 0.005f : 0.002f;
        EXPECT_LT(std::fabs(s.front()), quiet) << "starts with a click";
        EXPECT_LT(std::fabs(s.back()), quiet) << "ends with a click";
      }
    }
  }
  ASSERT_TRUE(levels.count(kMusic));
  EXPECT_NEAR(levels[kMusic], kEffectLoudness - kMusicUnderEffects, kMusicTolerance);
}

namespace {

// A looping effect as the game loads it into its sound buffer: through the sound engine's own
// reader, as 16-bit PCM in the reader's byte count (the tail a short decode leaves is zeros).
bool decodeAsTheGameLoadsEffects(const std::string& path, Decoded& out) {
  ALsizei size = 0, rate = 0;
  ALenum format = 0;
  void* pcm = Chime::cdReadOpenAlPcmData(path, &size, &format, &rate);
  if (!pcm) return false;
  const bool stereo = format == AL_FORMAT_STEREO16 || format == AL_FORMAT_STEREO8;
  const bool eightBit = format == AL_FORMAT_MONO8 || format == AL_FORMAT_STEREO8;
  out.info.channels = stereo ? 2 : 1;
  out.info.samplerate = rate;
  const size_t count = eightBit ? size_t(size) : size_t(size) / 2;
  out.samples.resize(count);
  for (size_t i = 0; i < count; ++i)
    out.samples[i] = eightBit ? (static_cast<const uint8_t*>(pcm)[i] - 128) / 128.0f
                              : static_cast<const int16_t*>(pcm)[i] / 32768.0f;
  std::free(pcm);
  out.info.frames = sf_count_t(out.frames());
  return count > 0;
}

// The root mean square of the steps between neighbouring samples: how far the sound moves from
// one sample to the next as a rule.
float typicalStep(const std::vector<float>& s) {
  double sum = 0;
  for (size_t i = 1; i < s.size(); ++i) sum += double(s[i] - s[i - 1]) * (s[i] - s[i - 1]);
  return float(std::sqrt(sum / double(std::max<size_t>(1, s.size() - 1))));
}

}  // namespace

// Every looping sound, decoded as the game plays it (effects through the sound engine's reader,
// the music as the long-audio player streams it), runs from its last sample into its first as it
// runs between any two of its own samples: no step beyond all but its sharpest thousandth, and the
// join cut where the sound moves at its usual pace (within three typical steps), not on one of its
// sharpest edges, where any shift of the decoder's alignment would be a click.
TEST(BundleSounds, LoopsRunIntoTheirOwnStartWithoutAStep) {
  for (const auto& row : soundRows()) {
    if (row.kind != "loop") continue;
    SCOPED_TRACE(row.name);
    Decoded d;
    const std::string path = kBundle + "/" + row.name;
    ASSERT_TRUE(row.name == kMusic ? decode(path, d) : decodeAsTheGameLoadsEffects(path, d));
    for (int c = 0; c < d.info.channels; ++c) {
      const std::vector<float> s = d.channel(c);
      ASSERT_GT(s.size(), 2u);
      const float join = std::fabs(s.front() - s.back()), ordinary = ordinaryStep(s),
                  typical = typicalStep(s);
      EXPECT_LE(join, ordinary) << "the loop clicks where it repeats: a step of " << join
                                << " against its own steps of at most " << ordinary;
      EXPECT_LE(join, 3 * typical) << "the loop repeats on a sharp edge: a step of " << join
                                   << " where the sound moves " << typical << " a sample as a rule";
    }
  }
}

namespace {

// The strongest note of the melody's register (C5 to C7) in each short window, as a MIDI key;
// -1 where nothing there stands out.
std::vector<int> melodyNotes(const std::vector<float>& s, int rate, int window, int hop) {
  double* in = fftw_alloc_real(size_t(window));
  fftw_complex* out = fftw_alloc_complex(size_t(window / 2 + 1));
  fftw_plan plan = fftw_plan_dft_r2c_1d(window, in, out, FFTW_ESTIMATE);
  std::vector<int> notes;
  for (size_t first = 0; first + size_t(window) <= s.size(); first += size_t(hop)) {
    for (int i = 0; i < window; ++i) in[i] = s[first + size_t(i)] * (0.5 - 0.5 * std::cos(2 * M_PI * i / (window - 1)));
    fftw_execute(plan);
    const int lo = int(500.0 * window / rate), hi = int(2200.0 * window / rate);
    int best = lo;
    double bestPower = 0, total = 0;
    for (int k = lo; k <= hi; ++k) {
      const double p = out[k][0] * out[k][0] + out[k][1] * out[k][1];
      total += p;
      if (p > bestPower) bestPower = p, best = k;
    }
    if (bestPower < total * 0.05 || best == lo || best == hi) {
      notes.push_back(-1);
      continue;
    }
    // The peak's place between bins from the parabola through its neighbours' log magnitudes.
    auto mag = [&](int k) { return std::log(std::hypot(out[k][0], out[k][1]) + 1e-12); };
    const double a = mag(best - 1), b = mag(best), c = mag(best + 1);
    const double offset = 0.5 * (a - c) / (a - 2 * b + c);
    const double hz = (best + offset) * rate / window;
    notes.push_back(int(std::lround(69 + 12 * std::log2(hz / 440))));
  }
  fftw_destroy_plan(plan);
  fftw_free(in);
  fftw_free(out);
  return notes;
}

}  // namespace

TEST(BundleSounds, MusicIsATuneThatMovesOnEveryBeat) {
  Decoded d;
  ASSERT_TRUE(decode(kBundle + "/" + kMusic, d));
  EXPECT_GE(d.seconds(), 30);
  EXPECT_LE(d.seconds(), 60);
  const int rate = d.info.samplerate, window = 2048, hop = 1024;
  const std::vector<int> notes = melodyNotes(d.mono(), rate, window, hop);

  // Distinct notes: each heard in at least three windows, so a passing sound does not count.
  std::map<int, int> heard;
  for (int n : notes)
    if (n >= 0) ++heard[n];
  int distinct = 0;
  for (const auto& [note, windows] : heard) distinct += windows >= 3;
  EXPECT_GE(distinct, 8);

  // The melody moves on at least once a beat at the slowest tempo a cheerful tune has here
  // (110 a minute), allowing one window for the note's edges.
  const double beat = 60.0 / 110, windowSeconds = double(hop) / rate;
  int run = 1, longest = 1, silent = 0;
  for (size_t i = 1; i < notes.size(); ++i) {
    silent += notes[i] < 0;
    run = notes[i] == notes[i - 1] ? run + 1 : 1;
    longest = std::max(longest, run);
  }
  EXPECT_LE(longest * windowSeconds, beat + double(window) / rate) << "a note held " << longest * windowSeconds << " s";
  EXPECT_LT(silent, int(notes.size()) / 10) << "the melody is missing from much of the tune";
}

namespace {

// The sound through a fourth-order Butterworth high-pass at `hz` (two RBJ sections): about what a
// small speaker, which cannot move much air, gives back of it.
Decoded highPassed(const Decoded& d, double hz) {
  Decoded out;
  out.info = d.info;
  out.info.channels = 1;
  out.samples = d.mono();
  for (const double q : {0.5412, 1.3066}) {
    const double w = 2 * M_PI * hz / d.info.samplerate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
    const double a0 = 1 + alpha, b0 = (1 + c) / 2 / a0, b1 = -(1 + c) / a0, a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (float& v : out.samples) {
      const double y = b0 * v + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
      x2 = x1, x1 = v, y2 = y1, y1 = y;
      v = float(y);
    }
  }
  return out;
}

}  // namespace

// Thumps and knocks keep most of their loud part above 200 Hz, where a tablet's or a laptop's
// speaker still plays: below that they would be felt on big speakers and lost on small ones.
TEST(BundleSounds, LowSoundsCarryOnASmallSpeaker) {
  constexpr double kMostLost = 3;  // dB
  for (const char* name : {"jm_heart_beat.mp3", "thud.wav", "pcsfx_pill_into_meat_better.mp3"}) {
    SCOPED_TRACE(name);
    Decoded d;
    ASSERT_TRUE(decode(kBundle + "/" + name, d));
    const double whole = loudness(d), above = loudness(highPassed(d, 200));
    EXPECT_LE(whole - above, kMostLost) << "loud part " << whole << " dBFS, above 200 Hz " << above << " dBFS";
  }
}
