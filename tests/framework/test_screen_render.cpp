// Each framework screen drawn offscreen over the game's white root screen and read back at the
// pixels that matter: the dimmed root around a dialog, a key, a card, the store sheet. Set
// PAWCLINIC_SCREEN_SHOTS to a folder to keep each picture as a PNG.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "PixelCheck.h"
#include "RenderFixture.h"
#include "ScreenFixture.h"
#include "framework/BundleStoreViewController.h"
#include "framework/GDPRPromptViewController.h"
#include "framework/MakerConstants.h"

namespace {

using testsupport::Rgba;
using ScreenRender = RenderTest<ScreenTest>;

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
