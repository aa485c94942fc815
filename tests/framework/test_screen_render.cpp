// Each framework screen drawn offscreen over the game's white root screen and read back at the
// pixels that matter: the dimmed root around a dialog, a key, a card, the store sheet. Set
// PAWCLINIC_SCREEN_SHOTS to a folder to keep each picture as a PNG.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "PixelCheck.h"
#include "ScreenFixture.h"
#include "framework/BundleStoreViewController.h"
#include "framework/GDPRPromptViewController.h"
#include "framework/MakerConstants.h"

namespace {

using testsupport::Rgba;

class ScreenRender : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    const host::DeviceProfile& device = host::DeviceProfile::current();
    surface = host::createOffscreenSurface(device.pixelWidth, device.pixelHeight);
    ASSERT_TRUE(surface && surface->makeCurrent());
  }

  // Draws the window over a black GL frame, keeping a PNG when asked to.
  void draw(const std::string& name) {
    const host::DeviceProfile& device = host::DeviceProfile::current();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(renderer.draw(*window, device.pixelWidth, device.pixelHeight));
    if (const char* folder = std::getenv("PAWCLINIC_SCREEN_SHOTS"))
      save(std::string(folder) + "/" + name + ".png");
  }

  void save(const std::string& path) {
    int w = host::DeviceProfile::current().pixelWidth, h = host::DeviceProfile::current().pixelHeight;
    std::vector<std::uint8_t> rows;
    ASSERT_TRUE(surface->readPixels(0, 0, w, h, rows));
    std::vector<std::uint8_t> flipped(rows.size());
    for (int y = 0; y < h; ++y)
      std::copy_n(&rows[std::size_t(h - 1 - y) * w * 4], w * 4, &flipped[std::size_t(y) * w * 4]);
    std::string png;
    ASSERT_TRUE(host::ImageCodec::encodePng(flipped.data(), w, h, 4, png));
    std::ofstream(path, std::ios::binary) << png;
  }

  // The pixel at a window point (top-left origin).
  ::testing::AssertionResult at(host::Point p, Rgba expected) {
    const host::DeviceProfile& device = host::DeviceProfile::current();
    int x = int(p.x * device.scale), y = device.pixelHeight - 1 - int(p.y * device.scale);
    return testsupport::pixelNear(*surface, x, y, expected);
  }
  // A point just inside the top-left corner of a view, in window points.
  host::Point inside(const std::string& identifier) {
    auto view = find(identifier);
    EXPECT_TRUE(view) << identifier;
    return view ? view->convertPointToView(host::Point{4, 4}, nullptr) : host::Point{};
  }

  static Rgba dimmedWhite(float alpha) {
    int v = int(255 * (1 - alpha) + 0.5f);
    return {v, v, v, 255};
  }

  std::unique_ptr<host::Surface> surface;
  host::ViewRenderer renderer;
  const host::Point corner{6, 6};  // outside every dialog card
};

}  // namespace

TEST_F(ScreenRender, TheGateOverTheDimmedRoot) {
  host::sendMessage(manager(), "showParentalGate");
  settle();
  press("key2");
  draw("parental_gate");
  EXPECT_TRUE(at(corner, dimmedWhite(0.45f)));
  EXPECT_TRUE(at(inside("key5"), {70, 110, 200, 255}));
  EXPECT_TRUE(at(inside("gateCard"), {255, 250, 240, 255}));
  EXPECT_TRUE(at(inside("numberTwo"), {255, 255, 255, 255}));
}

TEST_F(ScreenRender, TheBundlePageAndItsGate) {
  host::sendMessage(manager(), "showBundleStore");
  settle();
  draw("bundle_page");
  EXPECT_TRUE(at(inside("bundle_card_trovella"), {240, 150, 40, 255}));
  EXPECT_TRUE(at(corner, {46, 139, 87, 255}));  // the header
  press("bundle_card_trovella");
  settle();
  draw("bundle_page_gate");
  EXPECT_TRUE(at(corner, {25, 76, 48, 255}));  // the header under the gate's 0.45
}

TEST_F(ScreenRender, ThePromptsOverTheDimmedRoot) {
  host::sendMessage(manager(), "showLadlewickAdvert");
  settle();
  draw("ladlewick_advert");
  EXPECT_TRUE(at(corner, dimmedWhite(0.55f)));
  EXPECT_TRUE(at(inside("tryButton"), {46, 139, 87, 255}));
  press("dismissButton");
  settle();

  host::sendMessage(manager(), "showVoteHelpPrompt");
  settle();
  draw("vote_help");
  EXPECT_TRUE(at(corner, dimmedWhite(0.45f)));
  EXPECT_TRUE(at(inside("voteHelpDialog"), {255, 250, 240, 255}));
  press("acceptButton");
  settle();

  root->present(std::make_shared<GDPRPromptViewController>(), true);
  settle();
  draw("consent");
  EXPECT_TRUE(at(corner, dimmedWhite(0.45f)));
  EXPECT_TRUE(at(inside("acceptButton"), {46, 139, 87, 255}));
}

TEST_F(ScreenRender, TheStoreSheet) {
  host::sendMessage(manager(), "openStoreProductWithiTunesItemIdentifierWithIdentifier:viewController:",
                    {host::Value(MakerConstants::kCompanionStoreItemIdentifier), host::Value()});
  settle();
  draw("store_sheet");
  EXPECT_TRUE(at(corner, {242, 242, 247, 255}));
  EXPECT_TRUE(at(host::Point{6, 300}, {255, 255, 255, 255}));
}

namespace {
class TabletScreenRender : public ScreenRender {
 protected:
  TabletScreenRender() { tablet = true; }
};
}  // namespace

TEST_F(TabletScreenRender, TheGateIsDrawnLargerOverTheDimmedRoot) {
  host::sendMessage(manager(), "showParentalGate");
  settle();
  draw("parental_gate_tablet");
  EXPECT_TRUE(at(corner, dimmedWhite(0.45f)));
  // The card is 300 x 420 points drawn 1.3 times larger around the screen's centre.
  host::Point middle{384, 512};
  EXPECT_TRUE(at(host::Point{middle.x - 150 * 1.3f + 3, middle.y - 210 * 1.3f + 3}, {255, 250, 240, 255}));
  EXPECT_TRUE(at(host::Point{middle.x - 150 - 3, middle.y}, {255, 250, 240, 255}));
  EXPECT_TRUE(at(host::Point{middle.x - 150 * 1.3f - 3, middle.y}, dimmedWhite(0.45f)));
  EXPECT_TRUE(at(inside("key5"), {70, 110, 200, 255}));
}
