// Where the treatment scene puts a problem or points a hint, the drawn dog must be: every point of
// the five body-problem pools (lowered with the problem layer), dog 3's own points, the x-ray
// breaks' casts, the ear the otoscope looks for and the syringe's hint and target (on the body, not
// on an eye). Each dog is drawn alone on a flat colour, once per screen at the screen's own pixel
// size, and every point is looked up in that one frame.
#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "bridge/ScreenFlags.h"
#include "test_work_scene_fixture.h"

using namespace canvas;
using worktest::WorkSceneTest;

namespace {

// The tablet as the launch sees it at its own pixel size (scale 2, 4 pixels a design point).
const gametest::DeviceScreen kTablet1536x2048{"1536x2048", 1536, 2048, 2,     host::DeviceIdiom::Tablet,
                                              2,           384,  512,  "ipad"};

struct Spot {
  std::string name;
  float x, y;               // fractions of the visible size
  bool lowered;             // in the problem layer, which set-up lowers
  bool offTheEyes = false;  // a needle goes in there
};

// Nearer than this to an eye's centre is on the eye (about the width of the eye whites).
constexpr float kEyeReach = 30;

// The points of one dog (1..8) on the current screen shape.
std::vector<Spot> spotsFor(int dog) {
  using Pool = std::vector<std::pair<float, float>>;
  Pool a{{0.72f, 0.79f}, {0.475f, 0.45f}, {0.58f, 0.45f}, {0.37f, 0.35f}, {0.42f, 0.36f},
         {0.75f, 0.37f}, {0.47f, 0.4f},   {0.65f, 0.42f}, {0.56f, 0.37f}, {0.74f, 0.26f}};
  Pool b{{0.4f, 0.6f},  {0.39f, 0.54f}, {0.48f, 0.53f}, {0.62f, 0.54f}, {0.74f, 0.54f},
         {0.4f, 0.43f}, {0.35f, 0.31f}, {0.78f, 0.3f},  {0.44f, 0.28f}, {0.65f, 0.26f}};
  Pool cd{{0.35f, 0.45f}, {0.74f, 0.48f}, {0.52f, 0.46f}, {0.69f, 0.39f},  {0.34f, 0.28f},
          {0.38f, 0.24f}, {0.61f, 0.25f}, {0.57f, 0.3f},  {0.71f, 0.275f}, {0.33f, 0.85f}};
  Pool e{{0.35f, 0.65f}, {0.7f, 0.6f},   {0.4f, 0.49f},  {0.64f, 0.46f}, {0.54f, 0.41f},
         {0.61f, 0.36f}, {0.49f, 0.29f}, {0.82f, 0.27f}, {0.72f, 0.44f}, {0.67f, 0.52f}};
  if (dog == 3) {
    a[0] = {0.5f, 0.5f};
    cd[9] = {0.5f, 0.5f};
  }
  std::vector<Spot> spots;
  const std::pair<const char*, const Pool*> pools[] = {
      {"splinters (A)", &a}, {"glass (B)", &b}, {"sore and flea spots (C, D)", &cd}, {"rash (E)", &e}};
  for (const auto& [name, pool] : pools)
    for (size_t i = 0; i < pool->size(); ++i)
      spots.push_back(
          {std::string(name) + " point " + std::to_string(i + 1), (*pool)[i].first, (*pool)[i].second, true});
  // The casts stand where the x-ray finds a break, in the problem layer too.
  const bool tall = isTallPhone;
  if (isTabletLayout) {
    spots.push_back({"cast on the right leg", 0.405f, 0.478f, true});
    spots.push_back({"cast on the left leg", 0.722f, 0.478f, true});
  } else {
    spots.push_back({"cast on the right leg", 0.375f, 0.478f, true});
    spots.push_back({"cast on the left leg", 0.76f, 0.479f, true});
  }
  spots.push_back({"the ear (otoscope)", 0.8f, 0.8f, false});
  spots.push_back({"the syringe's hint", 0.7f, 0.55f, false, true});
  if (isTabletLayout)
    spots.push_back({"the syringe's target", 0.72f, 0.545f, false, true});
  else
    spots.push_back({"the syringe's target", 0.75f, tall ? 0.53f : 0.51f, false, true});
  return spots;
}

class DogFit : public WorkSceneTest, public ::testing::WithParamInterface<gametest::DeviceScreen> {
 protected:
  static constexpr ccColor4B kBackdrop{255, 0, 255, 255};

  // Builds the visit as the game does, leaves only the dog on a flat colour, in the pose it holds
  // while the child plays (sunk into its sleepy breathing), and draws that one frame.
  void drawDogAlone(int dog) {
    selectedDogIndex = dog;
    selectedProblemKind = 1;
    CCScene* scene = WorkScene::scene();
    work = static_cast<WorkScene*>(scene->getChildren()->objectAtIndex(0));
    CCArray* children = work->getChildren();
    for (unsigned int i = 0; i < children->count(); ++i) {
      CCNode* child = static_cast<CCNode*>(children->objectAtIndex(i));
      if (child != work->dogSkeleton) child->setVisible(false);
    }
    if (CCArray* onDog = work->dogSkeleton->getChildren())
      for (unsigned int i = 0; i < onDog->count(); ++i)
        static_cast<CCNode*>(onDog->objectAtIndex(i))->setVisible(false);
    work->addChild(CCLayerColor::create(kBackdrop), -1000);
    work->dogSkeleton->update(1.6f);
    director()->replaceScene(scene);
    tick();
    const CCExtent size = visibleSize();
    width_ = screen().pixelWidth;
    height_ = screen().pixelHeight;
    ASSERT_TRUE(view()->context()->readPixels(0, 0, width_, height_, frame_));
    if (const char* folder = std::getenv("DOG_FIT_SHOTS"))
      savePng(std::string(folder) + "/dog" + std::to_string(dog) + "-" + screen().name + ".png");
    pixelsPerPoint_ = width_ / size.width;
  }

  // The dog covers the point when the pixel there and the pixels 3 points around it are opaque dog:
  // far from the backdrop's colour in some channel.
  bool onDog(const CCPoint& p) const {
    const float r = 3;
    const CCPoint around[] = {{0, 0}, {r, 0}, {-r, 0}, {0, r}, {0, -r}};
    for (const CCPoint& d : around) {
      const int x = static_cast<int>((p.x + d.x) * pixelsPerPoint_),
                y = static_cast<int>((p.y + d.y) * pixelsPerPoint_);
      if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
      const uint8_t* px = &frame_[(static_cast<size_t>(y) * width_ + x) * 4];
      const int distance = std::max(
          {std::abs(px[0] - kBackdrop.r), std::abs(px[1] - kBackdrop.g), std::abs(px[2] - kBackdrop.b)});
      if (distance < 96) return false;
    }
    return true;
  }

  // True when the point lies within kEyeReach of either eye as the dog holds them now.
  bool onAnEye(const CCPoint& p) const {
    for (const char* name : {"Left eye", "Right eye"}) {
      const RigBone* eye = work->dogSkeleton->findBone(name);
      if (!eye) continue;
      const CCPoint centre = work->dogSkeleton->convertToWorldSpace(CCPoint(eye->worldX, eye->worldY));
      if (centre.getDistance(p) < kEyeReach) return true;
    }
    return false;
  }

  std::vector<uint8_t> frame_;
  int width_ = 0, height_ = 0;
  float pixelsPerPoint_ = 1;
};

TEST_P(DogFit, EveryProblemAndHintPointLiesOnEveryDog) {
  openVisitScreen(GetParam());
  runScene(CCScene::create());
  std::ostringstream misses;
  int missed = 0;
  for (int dog = 1; dog <= 8; ++dog) {
    drawDogAlone(dog);
    const CCExtent size = visibleSize();
    const std::vector<Spot> spots = spotsFor(dog);
    int on = 0;
    std::ostringstream list;
    for (const Spot& s : spots) {
      CCPoint p(s.x * size.width, s.y * size.height);
      if (s.lowered) p = work->problemLayer->convertToWorldSpace(p);
      const bool eye = s.offTheEyes && onAnEye(p);
      if (onDog(p) && !eye) {
        ++on;
      } else {
        list << "\n  " << s.name << " (" << s.x << " W, " << s.y << " H) at (" << p.x << ", " << p.y << ")"
             << (eye ? " is on an eye" : "");
        ++missed;
      }
    }
    if (on != static_cast<int>(spots.size()))
      misses << "\ndog " << dog << " on " << GetParam().name << ": " << on << " of " << spots.size()
             << " points on the dog; off it:" << list.str();
  }
  EXPECT_EQ(missed, 0) << misses.str();
}

INSTANTIATE_TEST_SUITE_P(Screens, DogFit,
                         ::testing::Values(gametest::kPhone320x480, gametest::kPhone640x1136,
                                           kTablet1536x2048),
                         [](const auto& info) { return std::string("screen") + info.param.name; });

}  // namespace
