// Every dog loads the way the game loads it - the atlas through the search path of each device
// folder, the enciphered skeleton through the skeleton reader - and plays every named animation
// to its end on the runtime's animation state.
#include <gtest/gtest.h>

#include <string>

#include "BundleFiles.h"
#include "engine/base/CCPoolStack.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/support/ZipUtils.h"
#include "extensions/rig/RigAnimationState.h"
#include "extensions/rig/RigAtlas.h"
#include "extensions/rig/RigExtension.h"
#include "extensions/rig/RigSkeleton.h"
#include "extensions/rig/RigSkeletonData.h"
#include "extensions/rig/RigSkeletonJson.h"
#include "host/foundation/Bundle.h"
#include "pawclinic/AssetKey.h"

using namespace bundletest;

// A page texture only needs its pixel size here, read from the page image the engine would load.
// Weak, so that the engine's own texture hooks take precedence wherever they are linked in.
__attribute__((weak)) void rigAtlasPageCreateTexture(RigAtlasPage* page, const char* path) {
  // The name is resolved through the search paths, so the device folder added in SetUp decides
  // which page image is measured. load() then asserts the width is positive.
  const ImageSize size = imageFileSize(canvas::CCFileUtils::sharedFileUtils()->fullPathForFilename(path));
  page->width = size.width;
  page->height = size.height;
}
// No texture is created, so there is nothing to free.
__attribute__((weak)) void rigAtlasPageDisposeTexture(RigAtlasPage*) {}

namespace {

// These names must match the skeletons' animation names exactly, including case and spaces. A
// missing name makes playsToItsEnd return false.
const char* const kTreatmentAnimations[] = {"Blinking", "Blinking_twice", "Barking", "Barking_twice", "Sad",
                                            "sleepy", "sleepy idle", "Tongue out", "Tickles", "present reaction"};

// The listener is a plain function pointer with no user data, so the count lives in a global.
// playsToItsEnd resets it before each animation.
int endEvents = 0;
void countEnds(RigAnimationState*, int, RigEventType type, RigEvent*, int) {
  if (type == RIG_ANIMATION_END) ++endEvents;
}

// The destructor disposes in the reverse of creation order: the skeleton is built from the data,
// the data is read by the reader, and the reader is built on the atlas. Null members are skipped,
// so a load stopped by a failed assertion still cleans up what it made.
struct Loaded {
  RigAtlas* atlas = nullptr;
  RigSkeletonJson* json = nullptr;
  RigSkeletonData* data = nullptr;
  RigSkeleton* skeleton = nullptr;
  ~Loaded() {
    if (skeleton) rigSkeletonDispose(skeleton);
    if (data) rigSkeletonDataDispose(data);
    if (json) rigSkeletonJsonDispose(json);
    if (atlas) rigAtlasDispose(atlas);
  }
};

class SkeletonRuntime : public ::testing::TestWithParam<const char*> {
 protected:
  // The bundle path, the four key parts and the device search path must all be in place before any
  // atlas or skeleton file is read. TearDown undoes each of them, so the next parameter starts
  // from a clean file setup.
  void SetUp() override {
    canvas::CCPoolStack::sharedPoolStack()->push();
    host::Bundle::setMainPath(kBundle);
    for (int i = 0; i < 4; ++i) canvas::ccSetCCZKeyPart(i, pawclinic::kAssetKey[i]);
    canvas::CCFileUtils::sharedFileUtils()->addSearchPath(GetParam());
  }
  void TearDown() override {
    canvas::CCFileUtils::purgeFileUtils();
    canvas::CCPoolStack::purgePoolStack();
    host::Bundle::setMainPath("");
    // Zeroing the key parts leaves no key behind for later tests.
    for (int i = 0; i < 4; ++i) canvas::ccSetCCZKeyPart(i, 0);
  }
  // Loads "qf9/<name>.qf9" with "<name>.atlas" at the game's scale; failures are test failures.
  static void load(const std::string& name, float scale, Loaded& out) {
    // The atlas is read first because the skeleton reader is created from it.
    out.atlas = rigAtlasReadFile((name + ".atlas").c_str());
    ASSERT_NE(out.atlas, nullptr) << name << ".atlas";
    // The width is filled in by rigAtlasPageCreateTexture above, so 0 means the page image could
    // not be measured.
    ASSERT_GT(out.atlas->pages->width, 0) << "page image not found";
    out.json = rigSkeletonJsonCreateWithAtlas(out.atlas);
    // Treatment dogs load at 0.5 and selection dogs at 0.25.
    out.json->scale = scale;
    out.data = rigSkeletonJsonReadFile(out.json, ("qf9/" + name + ".qf9").c_str());
    // The reader's error text may be null, hence the fallback message.
    ASSERT_NE(out.data, nullptr) << (out.json->error ? out.json->error : "no error text");
    out.skeleton = rigSkeletonCreate(out.data);
    ASSERT_NE(out.skeleton, nullptr);
  }
  // Plays one animation once; true when it ends (its end event) within its duration and a second.
  static bool playsToItsEnd(Loaded& dog, const char* animation) {
    RigAnimation* a = rigSkeletonDataFindAnimation(dog.data, animation);
    if (!a) return false;
    RigAnimationStateData* stateData = rigAnimationStateDataCreate(dog.data);
    RigAnimationState* state = rigAnimationStateCreate(stateData);
    state->listener = countEnds;
    endEvents = 0;
    rigAnimationStateSetAnimation(state, 0, a, 0);
    // The frame limit is the duration plus one second at 60 updates a second. For example, a 2.5 s
    // animation gets int(3.5 * 60) = 210 frames. The loop stops at the first end event.
    for (int frame = 0; frame < int((a->duration + 1) * 60) && endEvents == 0; ++frame) {
      rigAnimationStateUpdate(state, 1.0f / 60);
      rigAnimationStateApply(state, dog.skeleton);
      rigSkeletonUpdateWorldTransform(dog.skeleton);
    }
    // Passing needs exactly one end event and a positive duration, so a zero-length animation
    // fails.
    const bool ended = endEvents == 1 && a->duration > 0;
    rigAnimationStateDispose(state);
    rigAnimationStateDataDispose(stateData);
    return ended;
  }
};

}  // namespace

TEST_P(SkeletonRuntime, TreatmentDogsLoadAndPlayEveryAnimation) {
  for (const auto& row : readManifest()) {
    // Only skeleton rows whose name contains "X.qf9" (the treatment dogs) are tested here; the
    // selection test takes the rest.
    if (row.kind != "skeleton" || row.name.find("X.qf9") == std::string::npos) continue;
    // Strips the 4-character "qf9/" prefix and the 4-character ".qf9" suffix. For example,
    // "qf9/DoggyX.qf9" has 14 characters, and substr(4, 6) gives "DoggyX".
    const std::string name = row.name.substr(4, row.name.size() - 8);
    SCOPED_TRACE(name);
    Loaded dog;
    load(name, 0.5f, dog);
    // A failed ASSERT inside load only returns from load. This check stops the test before it uses
    // null members.
    if (HasFatalFailure()) return;
    EXPECT_NE(rigSkeletonFindBone(dog.skeleton, "Left pupil"), nullptr);
    EXPECT_NE(rigSkeletonFindBone(dog.skeleton, "Right pupil"), nullptr);
    // rigSkeletonSetAttachment returns 1 when both the slot and the attachment are found.
    EXPECT_EQ(rigSkeletonSetAttachment(dog.skeleton, "L white area", "Left eye/Sick white area"), 1);
    EXPECT_EQ(rigSkeletonSetAttachment(dog.skeleton, "R white area", "Right eye/Sick white area"), 1);
    for (const char* animation : kTreatmentAnimations) EXPECT_TRUE(playsToItsEnd(dog, animation)) << animation;
  }
}

TEST_P(SkeletonRuntime, SelectionDogsLoadWearTheirSkinsAndPlay) {
  for (const auto& row : readManifest()) {
    if (row.kind != "skeleton" || row.name.find("X.qf9") != std::string::npos) continue;
    const std::string name = row.name.substr(4, row.name.size() - 8);
    SCOPED_TRACE(name);
    Loaded dog;
    load(name, 0.25f, dog);
    if (HasFatalFailure()) return;
    // Each skin is set in turn and must return 1, so both skins have to exist on every selection
    // dog.
    for (const char* skin : {"paw", "neck"}) {
      EXPECT_EQ(rigSkeletonSetSkinByName(dog.skeleton, skin), 1) << skin;
      rigSkeletonSetSlotsToSetupPose(dog.skeleton);
    }
    for (const char* animation : {"Blinking", "Angry", "Tongue out"})
      EXPECT_TRUE(playsToItsEnd(dog, animation)) << animation;
  }
}

// Every test runs twice, once with the "iphone" search path and once with "ipad".
INSTANTIATE_TEST_SUITE_P(DeviceFolders, SkeletonRuntime, ::testing::Values("iphone", "ipad"));
