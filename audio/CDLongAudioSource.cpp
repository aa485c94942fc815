// Long-audio sources over host::LongAudioPlayer.
#include "audio/CDLongAudioSource.h"

#include "audio/CDAudioManager.h"
#include "audio/CDUtilities.h"

namespace Chime {

CDLongAudioSource::~CDLongAudioSource() {
  // Detaches from the player before the unique_ptr destroys it, so the player keeps no pointer to
  // this source while it is torn down.
  if (audioSourcePlayer_) audioSourcePlayer_->setDelegate(nullptr);
}

bool CDLongAudioSource::init() {
  volume_ = 1.0f;
  mute_ = false;
  enabled_ = true;
  paused_ = false;
  state_ = 0;
  return true;
}

void CDLongAudioSource::load(const std::string& filePath) {
  // Reloading the current file keeps its player: it is paused and rewound, and the delegate hears
  // no file change.
  if (state_ == 1 && filePath == audioSourceFilePath_) {
    pause();
    rewind();
  } else {
    if (state_ == 1) audioSourcePlayer_.reset();  // a player is never reused for another file
    audioSourceFilePath_ = filePath;
    const std::string path = CDUtilities::fullPathFromRelativePath(filePath);
    audioSourcePlayer_ = host::LongAudioPlayer::createWithContentsOfFile(path);
    // On failure the channel keeps the new path but has no player, and state_ still becomes 1
    // below.
    if (!audioSourcePlayer_) cdLogUnplayableFile(filePath, path);
    if (audioSourcePlayer_) {
      audioSourcePlayer_->prepareToPlay();
      audioSourcePlayer_->setDelegate(this);
      if (delegate_) delegate_->cdAudioSourceFileDidChange(this);
    }
  }
  if (audioSourcePlayer_) {
    // A muted source stays silent when it loads a file.
    audioSourcePlayer_->setVolume(mute_ ? 0.0f : volume_);
    // A new player starts with its own settings, so the stored loop count is applied after every
    // load.
    audioSourcePlayer_->setNumberOfLoops(static_cast<long>(numberOfLoops_));
  }
  state_ = 1;
}

void CDLongAudioSource::play() {
  if (!enabled_) return;
  // A disabled source ignores play; playing clears both the user and the system pause flags.
  systemPaused_ = false;
  paused_ = false;
  if (audioSourcePlayer_) audioSourcePlayer_->play();
}

void CDLongAudioSource::stop() {
  paused_ = false;
  if (audioSourcePlayer_) audioSourcePlayer_->stop();
}

void CDLongAudioSource::pause() {
  paused_ = true;
  if (audioSourcePlayer_) audioSourcePlayer_->pause();
}

void CDLongAudioSource::resume() {
  paused_ = false;
  if (audioSourcePlayer_) audioSourcePlayer_->play();
}

void CDLongAudioSource::rewind() {
  paused_ = false;
  if (audioSourcePlayer_) audioSourcePlayer_->setCurrentTime(0.0);
}

bool CDLongAudioSource::isPlaying() {
  if (state_ == 0 || !audioSourcePlayer_) return false;
  return audioSourcePlayer_->isPlaying();
}

void CDLongAudioSource::setVolume(float volume) {
  volume_ = volume;
  // While muted only the stored volume changes, and unmuting applies it.
  if (audioSourcePlayer_ && !mute_) audioSourcePlayer_->setVolume(volume);
}

void CDLongAudioSource::setMute(bool mute) {
  if (mute == mute_) return;
  // Mute is player volume 0; volume_ is kept for the unmute.
  if (audioSourcePlayer_) audioSourcePlayer_->setVolume(mute ? 0.0f : volume_);
  mute_ = mute;
}

void CDLongAudioSource::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (!enabled_) {
    // Disabling stops at the start; enabling again does not restart playback.
    pause();
    rewind();
  }
}

void CDLongAudioSource::setNumberOfLoops(int64_t loops) {
  if (audioSourcePlayer_) audioSourcePlayer_->setNumberOfLoops(static_cast<long>(loops));
  numberOfLoops_ = loops;
}

void CDLongAudioSource::audioPlayerDidFinishPlaying(host::LongAudioPlayer*, bool) {
  if (delegate_) delegate_->cdAudioSourceDidFinishPlaying(this);
}

void CDLongAudioSource::audioPlayerBeginInterruption(host::LongAudioPlayer*) {}

void CDLongAudioSource::audioPlayerEndInterruption(host::LongAudioPlayer* player) {
  // Music stays quiet when the manager's mode does not allow it now.
  if (backgroundMusic_) {
    // The state is checked first because sharedManager() would create the manager on first use;
    // background music resumes only when the manager exists and allows music, while other channels
    // always resume.
    const bool managerAllows = CDAudioManager::sharedManagerState() == kAMStateInitialised &&
                               CDAudioManager::sharedManager()->willPlayBackgroundMusic();
    if (!managerAllows) return;
  }
  if (player) player->play();
}

}  // namespace Chime
