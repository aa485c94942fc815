// The memory run.
#include "clinic/MemoryBench.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Script.h"
#include "audio/SimpleAudioEngine.h"
#include "bridge/ScreenFlags.h"
#include "clinic/GameStage.h"
#include "engine/canvas.h"
#include "extensions/skeleton/CCSkeletonAnimation.h"
#include "game/ChooseScene.h"
#include "game/EarScopeScene.h"
#include "game/GameState.h"
#include "game/IntroScene.h"
#include "game/WorkScene.h"
#include "host/foundation/Bundle.h"
#include "support/BenchReport.h"
#include "support/ChildProcess.h"
#include "support/ProcStatus.h"

using namespace canvas;
namespace fs = std::filesystem;

namespace bench {
namespace {

// The files of a folder (not below it) with one of the extensions, sorted by name.
std::vector<fs::path> filesIn(const fs::path& folder, const std::vector<std::string>& extensions) {
  std::vector<fs::path> found;
  std::error_code error;
  // The error_code overload makes a missing or unreadable folder yield an empty list instead of
  // throwing.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    if (!entry.is_regular_file()) continue;
    // Extensions compare exactly, dot and case included, so ".PNG" does not match ".png".
    for (const std::string& extension : extensions)
      if (entry.path().extension() == extension) found.push_back(entry.path());
  }
  // Sorting gives a fixed load order from run to run, whatever order the directory lists in.
  std::sort(found.begin(), found.end());
  return found;
}

// With the stage's clock, 60 frames are one second of game time.
void frames(GameStage& stage, int count) {
  for (int i = 0; i < count; ++i) stage.frame();
}

void printMemory(const std::string& name, const MemoryStatus& m, bool details) {
  printFigure(name + "/rss", m.rssMb, "MB");
  // The summary lines show resident size only. The full set adds peak, anonymous and file-backed
  // memory.
  if (!details) return;
  printFigure(name + "/peak_rss", m.peakRssMb, "MB");
  printFigure(name + "/rss_anon", m.anonMb, "MB", "the process's own");
  printFigure(name + "/rss_file", m.fileMb, "MB", "mapped files, mostly libraries");
}

// The scenes of one visit, as a player goes through them; the treatment scene stays on the stack.
void runVisitScenes(GameStage& stage, const BenchOptions& options) {
  stage.show(IntroScene::scene());
  frames(stage, 60);
  CCScene* choose = ChooseScene::scene();
  stage.show(choose);
  // The scene's first child is expected to be the choose layer. The dynamic_cast skips the dog
  // set-up when it is some other node. Dogs 0 to 7 are then created.
  if (choose && choose->getChildrenCount() > 0)
    if (auto* layer =
            dynamic_cast<ChooseScene*>(static_cast<CCNode*>(choose->getChildren()->objectAtIndex(0))))
      for (int i = 0; i < 8; ++i) layer->createStandingDog(i);
  frames(stage, 60);
  // These globals are set before the treatment scene is built, from the dog and problem the
  // options chose.
  selectedDogIndex = options.dog;
  selectedProblemKind = options.problem;
  CCScene* treatment = WorkScene::scene();
  stage.show(treatment);
  frames(stage, 60);
  if (treatment && treatment->getChildrenCount() > 0)
    if (auto* work =
            dynamic_cast<WorkScene*>(static_cast<CCNode*>(treatment->getChildren()->objectAtIndex(0))))
      work->endFirstProblem();
  frames(stage, 60);
  // pushScene keeps the treatment scene under the ear scope. The next frames draw the pushed
  // scene.
  CCDirector::sharedDirector()->pushScene(EarScopeScene::scene());
  frames(stage, 60);
}

// The program itself through the stored whole visit (title, dog 1, the opening rash, all twelve
// tasks with the ear game, a present, a food and the photo) on the phone it was recorded on; its
// peak resident memory is at least what it holds once the visit's assets are loaded.
bool measureProgramVisit(const BenchOptions& options) {
  Script script;
  std::string error;
  if (!Script::load(PAWCLINIC_VISIT_SCRIPT, script, error)) {
    std::fprintf(stderr, "bench: %s\n", error.c_str());
    return false;
  }
  // One second past the last touch; the smoke run only starts it.
  const int frames = options.smoke ? 30 : static_cast<int>(std::ceil((script.duration() + 1) * 60));
  // The process id in the folder name keeps runs started at the same time from sharing a home.
  const fs::path home = fs::temp_directory_path() / ("pawclinic-bench-visit-" + std::to_string(getpid()));
  const ChildRun run = runChild(
      {PAWCLINIC_PROGRAM, "--headless", "--device=phone", "--frame=320x480", "--scale=1", "--seed=7",
       "--home=" + home.string(), "--script=" PAWCLINIC_VISIT_SCRIPT, "--frames=" + std::to_string(frames)},
      true);
  std::error_code ignored;
  // The home folder is removed whatever the exit status, before that status is checked.
  fs::remove_all(home, ignored);
  if (run.exitStatus != 0) {
    std::fprintf(stderr, "bench: the program's whole visit exited with %d\n", run.exitStatus);
    return false;
  }
  printFigure("memory/phone-320x480/program_whole_visit/peak_rss", run.peakRssMb, "MB",
              std::to_string(frames) + " frames, pawclinic --headless --script");
  return true;
}

}  // namespace

bool runMemoryBench(const BenchOptions& options, const char* self) {
  // The program's visit is measured first. Its failure marks the run failed but does not stop the
  // per-device runs.
  bool ok = measureProgramVisit(options);
  for (const std::string& device : options.devices) {
    // Each device runs in a fresh child of this binary with --memory-here. Its baseline therefore
    // starts from a new process, not one that earlier devices have already filled.
    std::vector<std::string> command{self,        "--memory-here",
                                     "--scenes",  "memory",
                                     "--devices", device,
                                     "--dog",     std::to_string(options.dog),
                                     "--problem", std::to_string(options.problem),
                                     "--seed",    std::to_string(options.seed)};
    // The log option is passed on only when one was given.
    if (!options.log.empty()) command.insert(command.end(), {"--log", options.log});
    const ChildRun run = runChild(command, false);
    if (run.exitStatus != 0) {
      std::fprintf(stderr, "bench: the memory run for the %s failed\n", device.c_str());
      ok = false;
    }
  }
  return ok;
}

bool measureMemoryHere(const BenchOptions& options) {
  // Only the first device is measured here. runMemoryBench passes one device per child.
  if (options.devices.empty()) return false;
  const std::string device = options.devices.front();
  std::unique_ptr<GameStage> stage = GameStage::create(SurfaceKind::Offscreen, device, options.seed);
  if (!stage) return false;
  // The base name joins the device and the stage's pixel size, for example
  // "memory/phone-640x1136".
  const std::string base = "memory/" + device + "-" + stage->pixelSize();
  // An empty scene is shown first, so the baseline covers the engine's set-up with no game assets
  // loaded.
  stage->show(CCScene::create());
  printMemory(base + "/baseline", readMemoryStatus(), false);

  runVisitScenes(*stage, options);
  printMemory(base + "/visit_scenes", readMemoryStatus(), false);

  // Everything else the device's resources hold.
  const fs::path bundle = host::Bundle::mainPath();
  const fs::path resources = bundle / resourceDirectory;
  int sheets = 0, images = 0, skeletons = 0, sounds = 0;
  for (const fs::path& plist : filesIn(resources, {".plist"})) {
    const std::string name = plist.filename().string();
    // Each plist is loaded by its bare file name, so the lookup goes through the file utilities'
    // search paths, not through the folder it was found in.
    CCDictionary* dictionary = CCDictionary::createWithContentsOfFile(name.c_str());
    // A plist without "frames" is skipped and not counted as a sheet.
    if (!dictionary || !dictionary->objectForKey("frames")) continue;  // a particle system, not a sheet
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(name.c_str());
    ++sheets;
  }
  double textureMb = 0;  // what the images' textures hold, one copy each
  for (const fs::path& png : filesIn(resources, {".png"})) {
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(png.filename().string().c_str());
    if (!texture) continue;
    ++images;
    // Width times height times bits per pixel, in bytes and then in MB. A 1024×1024 texture at 32
    // bits per pixel gives 1024·1024·32/8/1048576 = 4 MB.
    textureMb += static_cast<double>(texture->getPixelsWide()) * texture->getPixelsHigh() *
                 CCTexture2D::bitsPerPixelForFormat(texture->getPixelFormat()) / 8 / (1024 * 1024);
  }
  // kept is retained, so the skeleton nodes stay alive through the memory reading and are freed
  // only by the release at the end.
  CCArray* kept = CCArray::create();
  kept->retain();
  for (const fs::path& skeleton : filesIn(bundle / "qf9", {".qf9"})) {
    const std::string stem = skeleton.stem().string();
    CCNode* node = extension::CCSkeletonAnimation::create(("qf9/" + stem + ".qf9").c_str(),
                                                          (stem + ".atlas").c_str(), 0.5f);
    if (!node) continue;
    kept->addObject(node);
    ++skeletons;
  }
  // Sounds are taken from the bundle root, not the resource folder. They are passed by file name
  // to the facade, which resolves the full path before preloading.
  for (const fs::path& sound : filesIn(bundle, {".mp3", ".wav", ".caf", ".aiff", ".ogg"})) {
    Chime::SimpleAudioEngine::sharedEngine()->preloadEffect(sound.filename().string().c_str());
    ++sounds;
  }
  // Two frames run with every asset held before memory is read.
  frames(*stage, 2);
  const MemoryStatus all = readMemoryStatus();
  printFigure(base + "/all_assets/sheets", sheets, "files");
  printFigure(base + "/all_assets/images", images, "files");
  printFigure(base + "/all_assets/image_textures", textureMb, "MB", "their pixels as uploaded");
  printFigure(base + "/all_assets/skeletons", skeletons, "files");
  printFigure(base + "/all_assets/sounds", sounds, "files");
  printMemory(base + "/all_assets", all, true);
  kept->release();
  // The result depends only on whether the final memory status could be read. Failed loads above
  // only lower the counts.
  return all.ok;
}

}  // namespace bench
