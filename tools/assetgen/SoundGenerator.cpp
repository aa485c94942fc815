// Sounds go to the bundle root: effects are played by their bare names. Each sound is made by
// its recipe (or the tune's renderer), finished to the common loudness and encoded. The sounds
// are independent, so they are made on a few threads; each thread's result depends only on its
// sound, so the files are the same whatever the order.
#include "assetgen/SoundGenerator.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iostream>
#include <iterator>
#include <mutex>
#include <thread>

#include "assetgen/SoundCatalogue.h"
#include "assetgen/SoundWriter.h"
#include "assetgen/sound/Loudness.h"
#include "assetgen/sound/Spectrogram.h"
#include "assetgen/sound/Tune.h"

namespace assetgen {
namespace {

Sound make(const SoundEntry& entry, const Instruments& instruments) {
  if (entry.kind == SoundKind::Music) {
    Sound tune = renderTune(instruments);
    finish(tune, Finish::Loop, kMusicLoudness);
    return tune;
  }
  Sound s = entry.make(RecipeInput{instruments, entry.variant});
  finish(s, entry.kind == SoundKind::Loop ? Finish::Loop : Finish::OneShot, kEffectLoudness);
  return s;
}

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return in ? std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) : std::string();
}

}  // namespace

SoundfontFiles buildSoundfont() { return {PAWCLINIC_SOUNDFONT, PAWCLINIC_SOUNDFONT_LICENCE}; }

bool writeSounds(BundleOutput& bundle, const std::string& previews, const LabelFont& font) {
  const SoundfontFiles files = buildSoundfont();
  const Instruments instruments(files.soundfont);
  const std::vector<SoundEntry>& list = soundCatalogue();
  std::vector<Sound> sounds(list.size());
  std::vector<std::string> encoded(list.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < list.size(); i = next++) {
      sounds[i] = make(list[i], instruments);
      if (!sounds[i].samples.empty())
        encoded[i] = encodeSound(list[i].name, sounds[i].samples, kRate, sounds[i].channels);
    }
  };
  std::vector<std::thread> threads;
  const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  for (unsigned t = 0; t < count; ++t) threads.emplace_back(work);
  for (std::thread& t : threads) t.join();

  bool ok = true;
  for (size_t i = 0; i < list.size(); ++i) {
    if (encoded[i].empty()) std::cerr << "assetgen: no sound made for " << list[i].name << "\n";
    ok = !encoded[i].empty() && bundle.write(list[i].name, encoded[i]) && ok;
  }
  const std::string licence = readAll(files.licence);
  if (licence.empty()) std::cerr << "assetgen: cannot read the soundfont licence " << files.licence << "\n";
  ok = !licence.empty() && bundle.write("licences/fluid-soundfont-gm.txt", licence) && ok;

  if (!previews.empty()) {
    std::vector<std::pair<std::string, Sound>> named;
    for (size_t i = 0; i < list.size(); ++i) named.emplace_back(list[i].name, std::move(sounds[i]));
    BundleOutput out(previews);
    ok = writeSpectrogramSheet(out, named, font) && ok;
  }
  return ok;
}

}  // namespace assetgen
