// Sounds go to the bundle root: effects are played by their bare names.
#include "assetgen/SoundGenerator.h"

#include "assetgen/SoundCatalogue.h"
#include "assetgen/SoundSynth.h"
#include "assetgen/SoundWriter.h"

namespace assetgen {

bool writeSounds(BundleOutput& bundle) {
  bool ok = true;
  for (const SoundEntry& s : soundCatalogue()) {
    const std::string bytes = encodeSound(s.name, synthesise(s), kSoundRate);
    ok = !bytes.empty() && bundle.write(s.name, bytes) && ok;
  }
  return ok;
}

}  // namespace assetgen
