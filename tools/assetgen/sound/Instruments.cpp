// FluidSynth, set up to give the same samples on every run: one thread, float output (so no
// dither noise), the chorus off, events applied at exact frame positions.
#include "assetgen/sound/Instruments.h"

#include <algorithm>
#include <iostream>
#include <mutex>

#include <fluidsynth.h>

namespace assetgen {
namespace {

struct Event {
  long frame;
  int order;  // releases before presses at the same frame, so a repeated key restarts cleanly
  int channel, key, velocity;
};

void quietLibraryLog() {
  static const bool once = [] {
    for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, nullptr, nullptr);
    return true;
  }();
  (void)once;
}

// Sounds are made on several threads, but FluidSynth's cache of loaded samples is shared by every
// synthesizer of the process and its dynamic loading is not safe across threads: with two scores
// rendered at once a sample could be freed under another synthesizer, and a run's sounds then
// differed from the last. One score is played at a time; the encoding stays parallel.
std::mutex& fluidMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

Sound Instruments::play(const Score& score) const {
  std::lock_guard<std::mutex> lock(fluidMutex());
  quietLibraryLog();
  fluid_settings_t* settings = new_fluid_settings();
  fluid_settings_setnum(settings, "synth.sample-rate", kRate);
  fluid_settings_setint(settings, "synth.cpu-cores", 1);
  fluid_settings_setint(settings, "synth.chorus.active", 0);
  fluid_settings_setint(settings, "synth.polyphony", 256);
  // Only the samples of the programs in use are read, which keeps a score's start cheap.
  fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
  fluid_synth_t* synth = new_fluid_synth(settings);
  Sound out;
  if (!synth || fluid_synth_sfload(synth, soundfont_.c_str(), 1) == FLUID_FAILED) {
    std::cerr << "assetgen: cannot load the soundfont " << soundfont_ << "\n";
    if (synth) delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return out;
  }
  for (const Voice& v : score.voices) {
    if (v.channel != gm::kDrums) fluid_synth_program_change(synth, v.channel, v.program);
    fluid_synth_cc(synth, v.channel, 7, v.volume);
    fluid_synth_cc(synth, v.channel, 10, v.pan);
    fluid_synth_cc(synth, v.channel, 91, v.reverb);
    fluid_synth_cc(synth, v.channel, 93, 0);
  }

  std::vector<Event> events;
  for (const Note& n : score.notes) {
    const long on = long(n.start * kRate + 0.5), off = long((n.start + n.length) * kRate + 0.5);
    events.push_back({on, 1, n.channel, n.key, n.velocity});
    events.push_back({std::max(on + 1, off), 0, n.channel, n.key, 0});
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& a, const Event& b) { return a.frame != b.frame ? a.frame < b.frame : a.order < b.order; });

  const long total = long(score.seconds * kRate + 0.5);
  std::vector<float> left(static_cast<size_t>(total), 0.0f), right(size_t(total), 0.0f);
  long at = 0;
  size_t next = 0;
  while (at < total) {
    while (next < events.size() && events[next].frame <= at) {
      const Event& e = events[next++];
      if (e.velocity > 0) fluid_synth_noteon(synth, e.channel, e.key, e.velocity);
      else fluid_synth_noteoff(synth, e.channel, e.key);
    }
    const long until = next < events.size() ? std::min(total, events[next].frame) : total;
    const int count = int(until - at);
    fluid_synth_write_float(synth, count, left.data(), int(at), 1, right.data(), int(at), 1);
    at = until;
  }
  delete_fluid_synth(synth);
  delete_fluid_settings(settings);

  out.channels = score.stereo ? 2 : 1;
  out.samples.resize(size_t(total) * size_t(out.channels));
  for (long i = 0; i < total; ++i) {
    if (score.stereo) {
      out.samples[size_t(2 * i)] = left[size_t(i)];
      out.samples[size_t(2 * i + 1)] = right[size_t(i)];
    } else {
      out.samples[size_t(i)] = 0.5f * (left[size_t(i)] + right[size_t(i)]);
    }
  }
  return out;
}

}  // namespace assetgen
