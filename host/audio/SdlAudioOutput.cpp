// SDL2 audio output: one device per output, float samples, SDL converting rate and channels.
#include "host/audio/SdlAudioOutput.h"

#include <cstring>
#include <mutex>

#include "host/audio/SoundLibraries.h"

namespace host {

namespace {
std::mutex gFactoryMutex;
AudioOutput::Factory gFactory;

// About 10 ms of frames, a power of two (512 at 44.1 and 48 kHz). Closing a device waits for the
// period in progress and then two more while SDL lets the device drain, so the period bounds how
// long the program's exit waits for the music's thread: with SDL's usual 2048 frames that was
// 0.14 s. The silent driver of a run without sound hears nothing and cannot run short, so there
// the period is 128 frames and the close takes under 10 ms instead of about 35.
Uint16 periodFrames(int sampleRate) {
  const char* driver = SDL_GetCurrentAudioDriver();
  if (driver && std::strcmp(driver, "dummy") == 0) return 128;
  int frames = 64;
  while (frames < 4096 && frames * 100 < sampleRate) frames *= 2;
  return static_cast<Uint16>(frames);
}
}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::open(int sampleRate, int channels, Render render) {
  Factory factory;
  {
    std::lock_guard<std::mutex> lock(gFactoryMutex);
    factory = gFactory;
  }
  if (factory) return factory(sampleRate, channels, std::move(render));
  return SdlAudioOutput::create(sampleRate, channels, std::move(render));
}

void AudioOutput::setFactory(Factory factory) {
  std::lock_guard<std::mutex> lock(gFactoryMutex);
  gFactory = std::move(factory);
}

std::unique_ptr<AudioOutput> SdlAudioOutput::create(int sampleRate, int channels, Render render) {
  quietSoundLibraries();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    reportNoSoundDevice("AudioOutput", std::string("no audio output: ") + SDL_GetError());
    return nullptr;
  }
  std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput(std::move(render), channels));
  SDL_AudioSpec want{};
  want.freq = sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = static_cast<Uint8>(channels);
  want.samples = periodFrames(sampleRate);
  want.callback = &SdlAudioOutput::callback;
  want.userdata = out.get();
  SDL_AudioSpec have{};
  out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (out->device_ == 0) {
    reportNoSoundDevice("AudioOutput", std::string("cannot open an audio device: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return out;
}

SdlAudioOutput::~SdlAudioOutput() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);  // waits for a running callback
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool SdlAudioOutput::start() {
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioOutput::stop() { SDL_PauseAudioDevice(device_, 1); }

void SdlAudioOutput::callback(void* userdata, Uint8* stream, int len) {
  auto* self = static_cast<SdlAudioOutput*>(userdata);
  const int frames = len / static_cast<int>(sizeof(float)) / self->channels_;
  self->render_(reinterpret_cast<float*>(stream), frames);
}

}  // namespace host
