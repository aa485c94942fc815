// Shared set-up of the fuzz targets.
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/base/CCPoolStack.h"
#include "engine/textures/CCTextureCache.h"
#include "host/foundation/Log.h"
#include "host/foundation/RunLoop.h"
#include "host/gl/OffscreenSurface.h"

namespace fuzzsupport {

const std::string& scratchDir() {
  // The lambda runs once, on the first call, by the rule for function-local statics; later calls
  // return the same string. The process id in the folder name keeps parallel fuzzing processes
  // from sharing files.
  static const std::string dir = [] {
    const std::filesystem::path base = std::filesystem::exists("/dev/shm")
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    const std::filesystem::path own = base / ("pawclinic-fuzz-" + std::to_string(getpid()));
    // create_directories throws when the folder cannot be made, so the first call then ends in an
    // exception rather than an empty path.
    std::filesystem::create_directories(own);
    return own.string();
  }();
  return dir;
}

std::string writeInput(const std::uint8_t* data, std::size_t size, const std::string& name) {
  const std::string path = scratchDir() + "/" + name;
  // trunc replaces whatever an earlier input left under the same name. If the open fails, the
  // write does nothing and the path is still returned.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

void quietLogs() {
  host::setLogSink([](std::string_view) {});
}

bool startOffscreenGL() {
  // The software rasteriser draws on the calling thread: its worker threads, alive at exit, would
  // trouble the leak checker's walk of the threads.
  setenv("LP_NUM_THREADS", "0", 0);
  // Static, so the surface is made once, on the first call, and lives until exit; later calls only
  // make it current again.
  static std::unique_ptr<host::Surface> surface = host::createOffscreenSurface(64, 64);
  return surface && surface->makeCurrent();
}

void drain() {
  canvas::CCPoolStack::sharedPoolStack()->pop();
  canvas::CCTextureCache::sharedTextureCache()->removeUnusedTextures();
  // Loops until runOnce reports nothing run, so tasks that queue further tasks are run too.
  while (host::RunLoop::main().runOnce() > 0) {
  }
}

}  // namespace fuzzsupport
