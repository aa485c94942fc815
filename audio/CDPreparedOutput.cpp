// The sound device and context made ahead on a thread of their own.
#include "audio/CDPreparedOutput.h"

#include <thread>

#include "host/audio/SoundLibraries.h"
#include "host/foundation/Threads.h"

namespace Chime {

namespace {

struct Prepared {
  std::thread worker;
  ALCdevice* device = nullptr;    // written by the worker, read after the join
  ALCcontext* context = nullptr;  // likewise
};

Prepared& prepared() {
  static Prepared p;
  return p;
}

void join() {
  Prepared& p = prepared();
  if (p.worker.joinable()) p.worker.join();
}

}  // namespace

void CDPreparedOutput::start() {
  Prepared& p = prepared();
  if (p.worker.joinable() || p.device) return;
  // On this thread: it may set the environment the library reads on the worker.
  host::quietSoundLibraries();
  // Without a thread nothing is made ahead, and the engine's set-up opens the device itself.
  host::startThread(p.worker, "the sound device made ahead",
                    "the sound device is opened when the sound starts", [&p] {
                      p.device = alcOpenDevice(nullptr);
                      if (p.device) p.context = alcCreateContext(p.device, nullptr);
                    });
}

bool CDPreparedOutput::pending() {
  const Prepared& p = prepared();
  return p.worker.joinable() || p.device;
}

void CDPreparedOutput::take(ALCdevice*& device, ALCcontext*& context) {
  join();
  Prepared& p = prepared();
  device = p.device;
  context = p.context;
  p.device = nullptr;
  p.context = nullptr;
}

void CDPreparedOutput::discard() {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  take(device, context);
  if (context) alcDestroyContext(context);
  if (device) alcCloseDevice(device);
}

}  // namespace Chime
