// The long-audio player: libsndfile streams the file into the output's render calls; the end of
// the file, loops and the finished callback are worked out on the output's thread and the
// callback is handed to the main run loop.
#include "host/audio/LongAudioPlayer.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "host/audio/AudioOutput.h"
#include "host/audio/AudioSession.h"
#include "host/foundation/Log.h"
#include "host/foundation/RunLoop.h"

namespace host {

// The state is shared so that the render thread and callbacks posted to the main loop can hold
// weak references that simply fail once the player and its state are gone.
struct LongAudioPlayer::State {
  std::mutex mutex;  // guards everything below that the render thread reads
  SNDFILE* file = nullptr;
  SF_INFO info{};
  sf_count_t position = 0;  // frames
  bool playing = false;
  float volume = 1.0f;
  long loops = 0;
  long loopsDone = 0;
  std::unique_ptr<AudioOutput> output;
  LongAudioPlayerDelegate* delegate = nullptr;  // main thread only; not retained
  LongAudioPlayer* owner = nullptr;             // main thread only

  ~State() {
    if (file) sf_close(file);
  }

  // Output thread: fills out with the next frames, or silence.
  void render(const std::weak_ptr<State>& self, float* out, int frames);
};

void LongAudioPlayer::State::render(const std::weak_ptr<State>& self, float* out, int frames) {
  const int channels = info.channels;
  // Zeroing first means any frames the loop below does not fill (paused, finished, empty file)
  // play as silence.
  std::memset(out, 0, sizeof(float) * static_cast<size_t>(frames) * channels);
  bool finished = false;
  {
    std::lock_guard<std::mutex> lock(mutex);
    int done = 0;
    while (playing && done < frames) {
      const sf_count_t got = sf_readf_float(file, out + static_cast<size_t>(done) * channels, frames - done);
      if (got > 0) {
        done += static_cast<int>(got);
        position += got;
        continue;
      }
      // End of the file: go round again or finish.
      if (loops < 0 || loopsDone < loops) {
        ++loopsDone;
        sf_seek(file, 0, SEEK_SET);
        position = 0;
        // A file with no frames would make sf_readf_float return 0 forever and spin here, so
        // rewinding stops the fill.
        if (info.frames == 0) break;
        continue;
      }
      playing = false;
      loopsDone = 0;
      sf_seek(file, 0, SEEK_SET);
      position = 0;
      finished = true;
    }
    // Only the frames actually read are scaled; the rest are already zero.
    for (int i = 0; i < done * channels; ++i) out[i] *= volume;
  }
  if (!finished) return;
  // The finished callback runs on the main loop, where the delegate lives; the weak pointer makes
  // it do nothing if the state is gone by then.
  RunLoop::main().post([self] {
    std::shared_ptr<State> s = self.lock();
    if (!s) return;
    std::unique_ptr<AudioOutput> output;
    {
      std::lock_guard<std::mutex> lock(s->mutex);
      // The output is dropped only if play() has not been called again between the post and now,
      // so a restart keeps its output.
      if (!s->playing) output = std::move(s->output);
    }
    output.reset();  // outside the lock: closing waits for a render in progress
    if (s->delegate && s->owner) s->delegate->audioPlayerDidFinishPlaying(s->owner, true);
  });
}

std::unique_ptr<LongAudioPlayer> LongAudioPlayer::createWithContentsOfFile(const std::string& path,
                                                                           std::string* error) {
  auto state = std::make_shared<State>();
  state->file = sf_open(path.c_str(), SFM_READ, &state->info);
  if (!state->file) {
    if (error) *error = "cannot open or decode " + path + ": " + sf_strerror(nullptr);
    return nullptr;
  }
  // Zero channels or sample rate are refused because buffer sizes use the channel count and every
  // time conversion divides by the rate.
  if (state->info.channels < 1 || state->info.samplerate <= 0) {
    if (error) *error = "no playable audio in " + path;
    return nullptr;
  }
  return std::unique_ptr<LongAudioPlayer>(new LongAudioPlayer(std::move(state)));
}

LongAudioPlayer::LongAudioPlayer(std::shared_ptr<State> state) : state_(std::move(state)) {
  state_->owner = this;
  // The platform pauses a player when its sound is taken away, then tells the delegate.
  AudioSession::shared().addInterruptionObserver(this, [this](bool began) {
    if (began) {
      pause();
      if (state_->delegate) state_->delegate->audioPlayerBeginInterruption(this);
    } else if (state_->delegate) {
      state_->delegate->audioPlayerEndInterruption(this);
    }
  });
}

LongAudioPlayer::~LongAudioPlayer() {
  AudioSession::shared().removeInterruptionObserver(this);
  // Clearing owner and delegate before stop keeps a finish callback already posted from calling
  // into a player being destroyed.
  state_->owner = nullptr;
  state_->delegate = nullptr;
  stop();
}

bool LongAudioPlayer::prepareToPlay() {
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    // Preparing twice is harmless: an existing output is kept and reported as ready.
    if (state_->output) return true;
  }
  std::weak_ptr<State> weak = state_;
  State* raw = state_.get();  // the output is closed before the state goes
  // The output is opened without holding the lock, then stored under it.
  auto output = AudioOutput::open(state_->info.samplerate, state_->info.channels,
                                  [raw, weak](float* out, int frames) { raw->render(weak, out, frames); });
  if (!output) return false;
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->output = std::move(output);
  return true;
}

bool LongAudioPlayer::play() {
  if (!prepareToPlay()) return false;
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    // playing is set before start so the first render already reads the file.
    state_->playing = true;
  }
  return state_->output->start();
}

void LongAudioPlayer::pause() {
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->playing = false;
  }
  // Pausing keeps the output and the position, so play() continues where it stopped.
  if (state_->output) state_->output->stop();
}

void LongAudioPlayer::stop() {
  std::unique_ptr<AudioOutput> output;
  {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->playing = false;
    // Stopping closes the output but does not rewind; position is kept.
    output = std::move(state_->output);
  }
  output.reset();  // outside the lock: closing waits for a render in progress
}

bool LongAudioPlayer::isPlaying() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->playing;
}

double LongAudioPlayer::currentTime() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  // Frames over rate, e.g. 44100 frames at 44100 Hz give 1.0 second.
  return static_cast<double>(state_->position) / state_->info.samplerate;
}

void LongAudioPlayer::setCurrentTime(double seconds) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  // Negative times clamp to 0 and times past the end to the last frame; 2.5 s at 48000 Hz is frame
  // 120000, and position changes only if the seek succeeds.
  sf_count_t frame = static_cast<sf_count_t>(std::max(0.0, seconds) * state_->info.samplerate);
  frame = std::min(frame, state_->info.frames);
  if (sf_seek(state_->file, frame, SEEK_SET) >= 0) state_->position = frame;
}

double LongAudioPlayer::duration() const {
  return static_cast<double>(state_->info.frames) / state_->info.samplerate;
}

int LongAudioPlayer::sampleRate() const { return state_->info.samplerate; }
int LongAudioPlayer::channels() const { return state_->info.channels; }

float LongAudioPlayer::volume() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->volume;
}

void LongAudioPlayer::setVolume(float volume) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->volume = volume;
}

long LongAudioPlayer::numberOfLoops() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->loops;
}

void LongAudioPlayer::setNumberOfLoops(long loops) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->loops = loops;
  // A new count starts from zero loops done, also when set mid-play.
  state_->loopsDone = 0;
}

// The delegate is read and written without the lock, so only the main thread may touch it.
void LongAudioPlayer::setDelegate(LongAudioPlayerDelegate* delegate) { state_->delegate = delegate; }
LongAudioPlayerDelegate* LongAudioPlayer::delegate() const { return state_->delegate; }

}  // namespace host
