// The more-games panel at the phone and tablet profiles: its frame, the content's tags and
// positions, pruning installed apps, the block limit, badges, a refill that keeps the offset,
// and the panel drawn offscreen with its background and the item images over the placeholders.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "ManagerFixture.h"
#include "TestHttpServer.h"
#include "host/image/ImageCodec.h"

using namespace canvas;
using namespace canvas::extension;
using promotest::ManagerTest;
using promotest::Profile;

namespace {

// Tags the panel gives its nodes; the tests find nodes by these values.
const int kBigAd = 76567, kSuggest = 77088, kMailingList = 77879, kHolder = 8778, kImage = 435345;
// Badge tags on each holder; the badge test expects exactly one of them, or none, visible per
// holder.
const int kInstalled = 889, kFan = 8767, kFree = 878892, kNew = 3241;

// Looks at direct children only, in child order. A node with no children array gives an empty
// list.
std::vector<CCNode*> childrenTagged(CCNode* parent, int tag) {
  std::vector<CCNode*> out;
  if (!parent->getChildren()) return out;
  for (CCObject* object : *parent->getChildren()) {
    auto* node = static_cast<CCNode*>(object);
    if (node->getTag() == tag) out.push_back(node);
  }
  return out;
}

// The container's untagged sprites (the feedback tiles) and colour layers (the block strips).
template <class T>
std::vector<T*> untagged(CCNode* parent) {
  std::vector<T*> out;
  for (CCObject* object : *parent->getChildren()) {
    auto* node = dynamic_cast<T*>(object);
    if (node && node->getTag() == -1) out.push_back(node);
  }
  return out;
}

// Returns the text of the first CCLabelTTF child, or empty when there is none. Holders and strips
// carry their titles this way.
std::string labelText(CCNode* node) {
  if (!node->getChildren()) return "";
  for (CCObject* object : *node->getChildren()) {
    if (auto* label = dynamic_cast<CCLabelTTF*>(object)) return label->getString();
  }
  return "";
}

// Content height, the measure every layout check is built on.
float height(CCNode* node) { return node->getContentSize().height; }

std::string item(const std::string& title, const std::string& extra = "") {
  return "<appitem><app_title>" + title + "</app_title>" + extra + "</appitem>";
}

// Unlike the configuration tests' helper, this one has no XML declaration and takes a mode
// element, which decides whether installed apps are pruned or counted.
std::string document(const std::string& timestamp, const std::string& mode, const std::string& sections) {
  return "<qfcollect><timestamp>" + timestamp + "</timestamp><mode>" + mode + "</mode>" + sections + "</qfcollect>";
}

// Each instance builds the fixture with one screen profile, phone or tablet, so every layout check
// runs at both.
struct PanelTest : ManagerTest, ::testing::WithParamInterface<Profile> {
  PanelTest() : ManagerTest(GetParam()) {}
  CCNode* container(QFCollect* m) { return m->getPanelContainer(); }
};

// Suite names made of phone_ or tablet_ plus the profile's name keep the two runs apart.
std::string profileName(const ::testing::TestParamInfo<Profile>& info) {
  std::string name = info.param.idiom == host::DeviceIdiom::Tablet ? "tablet_" : "phone_";
  return name + info.param.name;
}

}  // namespace

// Lays out the bundle's configuration and checks geometry against measured sizes, so the same
// assertions hold at both profiles.
TEST_P(PanelTest, FrameAndContentOfTheSampleConfiguration) {
  QFCollect* manager = startManager();
  const CCExtent visible = director()->getVisibleSize();
  CCLayer* panel = manager->getPanelLayer();
  // Hidden until opened, and anchored at its top edge.
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(panel->getAnchorPoint().y, 1);

  CCSprite* top = manager->getTopBorder();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->getPosition().y, visible.height);
  EXPECT_EQ(top->getZOrder(), 1304);
  // The close button sits in the top border's first child, at 98% of the visible width and halfway
  // up the border.
  CCNode* close = static_cast<CCNode*>(top->getChildren()->objectAtIndex(0))->getChildByTag(3876);
  ASSERT_NE(close, nullptr);
  EXPECT_FLOAT_EQ(close->getPosition().x, visible.width * 0.98f);
  EXPECT_FLOAT_EQ(close->getPosition().y, height(top) * 0.5f);
  // A button of two copies of the kit's picture, the pressed one darkened.
  auto* closeItem = dynamic_cast<CCMenuItemSprite*>(close);
  ASSERT_NE(closeItem, nullptr);
  auto* normal = dynamic_cast<CCSprite*>(closeItem->getNormalImage());
  auto* pressed = dynamic_cast<CCSprite*>(closeItem->getSelectedImage());
  ASSERT_TRUE(normal && pressed && normal != pressed);
  // Normal and pressed are two separate sprites; the pressed one is tinted to 64 in each channel.
  EXPECT_TRUE(normal->getColor() == (ccColor3B{255, 255, 255}));
  EXPECT_TRUE(pressed->getColor() == (ccColor3B{64, 64, 64}));

  CCSprite* bar = manager->getPushSlideUp();
  ASSERT_NE(bar, nullptr);
  CCNode* barMenu = static_cast<CCNode*>(bar->getChildren()->objectAtIndex(0));
  CCNode* get = barMenu->getChildByTag(4349321);
  CCNode* later = barMenu->getChildByTag(42343);
  ASSERT_TRUE(get && later);
  // The later button is drawn at 85% scale and sits higher than get: three quarters of the bar's
  // height against one half.
  EXPECT_FLOAT_EQ(later->getScale(), 0.85f);
  // Both profiles use the iPad resource set.
  EXPECT_FLOAT_EQ(get->getPosition().y, height(bar) * 0.5f);
  EXPECT_FLOAT_EQ(later->getPosition().y, height(bar) * 0.75f);

  CCNode* content = container(manager);
  EXPECT_EQ(content->getTag(), 242343);
  const float cw = content->getContentSize().width;
  CCNode* bigAd = content->getChildByTag(kBigAd);
  CCNode* suggest = content->getChildByTag(kSuggest);
  CCNode* mailing = content->getChildByTag(kMailingList);
  ASSERT_TRUE(bigAd && suggest && mailing);
  EXPECT_FLOAT_EQ(bigAd->getPosition().x, cw * 0.5f);
  // The big advert is centred, one top-border height below the content's top. Each block below
  // steps down from the one above it: suggest by the big advert's height, the mailing list by 1.2
  // times the suggestion's height.
  EXPECT_NEAR(bigAd->getPosition().y, content->getContentSize().height - height(top), 1e-3);
  EXPECT_NEAR(suggest->getPosition().y, bigAd->getPosition().y - height(bigAd), 1e-3);
  EXPECT_NEAR(mailing->getPosition().y, suggest->getPosition().y - height(suggest) * 1.2f, 1e-3);
  // Measures the big advert's bottom from the content top. For a 200-high advert under a 60-high
  // border, that is 260.
  EXPECT_FLOAT_EQ(manager->getBigAdPosition().y, height(bigAd) + height(top));
  ASSERT_NE(manager->getCurrentBigAdItem(), nullptr);
  EXPECT_EQ(manager->getCurrentBigAdItem()->getTileNode(), bigAd);

  std::vector<CCSprite*> feedback = untagged<CCSprite>(content);
  ASSERT_EQ(feedback.size(), 3u);
  // Feedback tiles are spaced by 1.2 tile widths, floored, around the centre. j of 0, 1 and 2 give
  // offsets of minus one, zero and plus one step; tiles 100 wide give a step of 120.
  const float step = std::floor(feedback[0]->getContentSize().width * 1.2f);
  // The row drops 1.2 mailing-list heights below that block, then a further 13% of a tile's
  // height.
  const float feedbackY = mailing->getPosition().y - height(mailing) * 1.2f - height(feedback[0]) * 0.13f;
  for (int j = 0; j < 3; ++j) {
    EXPECT_FLOAT_EQ(feedback[j]->getPosition().x, cw * 0.5f + step * static_cast<float>(j - 1));
    EXPECT_NEAR(feedback[j]->getPosition().y, feedbackY, 1e-3);
  }

  std::vector<CCLayerColor*> strips = untagged<CCLayerColor>(content);
  ASSERT_EQ(strips.size(), 1u);
  // The single strip is the More games block, 1.2 tile heights below the feedback row. In
  // collection mode its label counts installed items, none of three here.
  EXPECT_NEAR(strips[0]->getPosition().y, feedbackY - height(feedback[0]) * 1.2f, 1e-3);
  EXPECT_EQ(labelText(strips[0]), "More games (0/3)");

  std::vector<CCNode*> holders = childrenTagged(content, kHolder);
  ASSERT_EQ(holders.size(), 3u);
  const float columns[] = {0.19f, 0.5f, 0.81f};
  for (int k = 0; k < 3; ++k) {
    // Three columns at 19%, 50% and 81% of the width; the row sits 2.5 strip heights below the
    // strip.
    EXPECT_FLOAT_EQ(holders[k]->getPosition().x, cw * columns[k]);
    EXPECT_NEAR(holders[k]->getPosition().y, strips[0]->getPosition().y - 2.5f * height(strips[0]), 1e-3);
    CCNode* image = holders[k]->getChildByTag(kImage);
    ASSERT_NE(image, nullptr);  // the bundle's item image took the placeholder's place
    // The image sits at 63% of the holder's height.
    EXPECT_FLOAT_EQ(image->getPosition().y, height(holders[k]) * 0.63f);
  }
  EXPECT_EQ(labelText(holders[0]), "Sample Game One");
  // The content ends 0.8 of a screen above the container's bottom.
  const float rowStep = height(holders[0]) * 0.7f + height(holders[0]->getChildByTag(kInstalled)) * 0.5f;
  EXPECT_NEAR(holders[0]->getPosition().y - 2 * rowStep, visible.height * 0.8f, 1e-3);
  // Records the height of the last fill, which the refill test compares against.
  EXPECT_FLOAT_EQ(manager->getLastContainerHeight(), content->getContentSize().height);
}

// One of five items is installed. Prune mode drops it and the stealth item, leaving Two, Three and
// Four, and titles the strip without a count. Collection mode keeps the installed item, still
// drops the stealth one, and counts 1 of 4.
TEST_P(PanelTest, InstalledAppsArePrunedOrCountedAndBadged) {
  installApps({"qfsampleone"});
  const std::string block = "<section><title>More games</title>" +
                            item("One", "<local_app_id>qfsampleone</local_app_id><app_status>fan</app_status>") +
                            item("Two", "<local_app_id>qfsampletwo</local_app_id><app_status>free</app_status>") +
                            item("Three", "<app_status>new</app_status>") + item("Four", "<app_status>other</app_status>") +
                            item("Hidden", "<stealth_mode>true</stealth_mode>") + "</section>";
  writeDocument("qfcollect_remote.xml", document("10", "prune", block));
  QFCollect* pruned = startManager();
  std::vector<CCNode*> holders = childrenTagged(container(pruned), kHolder);
  ASSERT_EQ(holders.size(), 3u);
  EXPECT_EQ(labelText(holders[0]), "Two");
  EXPECT_EQ(labelText(untagged<CCLayerColor>(container(pruned))[0]), "More games");

  writeDocument("qfcollect_remote.xml", document("11", "collection", block));
  QFCollect* collection = startManager();
  holders = childrenTagged(container(collection), kHolder);
  ASSERT_EQ(holders.size(), 4u);
  EXPECT_EQ(labelText(untagged<CCLayerColor>(container(collection))[0]), "More games (1/4)");
  // The fourth holder starts a second row at the left column, so a row holds three.
  EXPECT_FLOAT_EQ(holders[3]->getPosition().x, container(collection)->getContentSize().width * 0.19f);
  EXPECT_LT(holders[3]->getPosition().y, holders[0]->getPosition().y);  // the second row

  // refreshItems sets badge visibility on the holders already laid out, which are checked here.
  collection->refreshItems();
  // One is installed, so the installed badge shows instead of its fan status. Two and Three show
  // free and new. Four's status other matches no badge, and 0 matches no tag, so all four of its
  // badges stay hidden.
  const int expected[] = {kInstalled, kFree, kNew, 0};
  for (int i = 0; i < 4; ++i) {
    for (int tag : {kInstalled, kFan, kFree, kNew}) {
      EXPECT_EQ(holders[i]->getChildByTag(tag)->isVisible(), tag == expected[i]) << i << " badge " << tag;
    }
  }
}

// limited keeps 4 of its 6 items, and open, whose max_items is 0, keeps all 6: 10 holders in all.
// The feedback block makes tiles rather than holders and has no strip, so the strips are limited,
// open and empty.
TEST_P(PanelTest, ABlockStopsAtItsLimitAndFeedbackRowsHoldThree) {
  std::string many;
  for (int i = 1; i <= 6; ++i) many += item("App " + std::to_string(i));
  const std::string sections = "<section><title>limited</title><max_items>4</max_items>" + many +
                               "</section><section><title>open</title><max_items>0</max_items><color>no such colour!</color>" +
                               many + "</section><section><title>feedback</title>" + item("facebook") + item("rate") +
                               item("feedback") + item("extra") + "</section><section><title>empty</title></section>";
  writeDocument("qfcollect_remote.xml", document("12", "normal", sections));
  QFCollect* manager = startManager();
  CCNode* content = container(manager);
  EXPECT_EQ(childrenTagged(content, kHolder).size(), 10u);
  std::vector<CCLayerColor*> strips = untagged<CCLayerColor>(content);
  ASSERT_EQ(strips.size(), 3u);  // an empty block still has its strip
  // An unknown colour name does not stop the open block from being laid out.
  EXPECT_EQ(labelText(strips[1]), "open");
  EXPECT_EQ(labelText(strips[2]), "empty");

  // The fourth feedback item has a tile, placed nowhere in particular.
  QFAppItem* extra = manager->findItemByIndex(16);
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(extra->getTitle()->text(), "extra");
  ASSERT_NE(extra->getTileNode(), nullptr);
  // Only three feedback tiles are placed in the row; the fourth keeps x at 0, unlike item 13.
  EXPECT_EQ(extra->getTileNode()->getPosition().x, 0);
  EXPECT_NE(manager->findItemByIndex(13)->getTileNode()->getPosition().x, 0);
}

// Scrolls the panel, then refills it from a different document. The big advert must stay at the
// same screen height although the container height changed, so the refill moves the offset by the
// change.
TEST_P(PanelTest, ARefillKeepsTheSameContentInView) {
  QFCollect* manager = startManager();
  CCScrollView* view = manager->getScrollView();
  const CCExtent visible = director()->getVisibleSize();
  // Scrolled part-way down the content.
  const float height0 = manager->getLastContainerHeight();
  // An offset of visible height minus content height shows the content's top, as the pixel test
  // sets it; adding 120 scrolls that much further down.
  view->setContentOffset(CCPoint(0, visible.height - height0 + 120), false);
  auto bigAdOnScreen = [&]() {
    CCNode* bigAd = container(manager)->getChildByTag(kBigAd);
    return container(manager)->convertToWorldSpace(bigAd->getPosition()).y;
  };
  const float before = bigAdOnScreen();

  std::string more;
  for (int i = 1; i <= 9; ++i) more += item("More " + std::to_string(i));
  // Timestamp 1800000000 exceeds the bundle's, so the later reading is accepted.
  writeDocument("qfcollect_remote.xml", document("1800000000", "collection",
                                                 "<section><title>big_ad</title>" + item("big_ad") +
                                                     "</section><section><title>More games</title>" + more + "</section>"));
  ASSERT_TRUE(manager->parseConfig(false));
  manager->fillPanel();
  EXPECT_NE(manager->getLastContainerHeight(), height0);
  EXPECT_NEAR(bigAdOnScreen(), before, 1e-3);
}

// Runs every PanelTest at the phone and tablet profiles.
INSTANTIATE_TEST_SUITE_P(Profiles, PanelTest, ::testing::Values(promotest::kPhone, promotest::kTablet), profileName);

namespace {

// Handler for the test server. The red, green and blue paths get an 80 by 80 PNG of that one
// colour, three channels per pixel; any other path gets 404 with no body.
testsupport::CannedResponse solid(const testsupport::RecordedRequest& request) {
  testsupport::CannedResponse out;
  uint8_t rgb[3] = {0, 0, 0};
  if (request.path == "/red.png") rgb[0] = 255;
  else if (request.path == "/green.png") rgb[1] = 255;
  else if (request.path == "/blue.png") rgb[2] = 255;
  else {
    out.status = 404;
    return out;
  }
  std::vector<uint8_t> pixels;
  for (int i = 0; i < 80 * 80; ++i) pixels.insert(pixels.end(), rgb, rgb + 3);
  host::ImageCodec::encodePng(pixels.data(), 80, 80, 3, out.body);
  return out;
}

struct PanelPixelsTest : PanelTest {};

}  // namespace

// Downloads three icons from the local server, draws the open panel offscreen and samples its
// pixels. The big advert's image names another host, so only the three icon requests reach the
// server.
TEST_P(PanelPixelsTest, ThePanelShowsItsBackgroundAndTheItemImages) {
  testsupport::TestHttpServer server(solid);
  ASSERT_TRUE(server.started());
  std::string icons;
  for (const char* name : {"red", "green", "blue"}) {
    icons += item(name, "<image_url>" + server.url(std::string("/") + name + ".png") + "</image_url>");
  }
  writeDocument("qfcollect_remote.xml",
                document("20", "collection",
                         "<section><title>big_ad</title>" +
                             item("big_ad", "<image_url>https://storage.example.invalid/qfi_bigad_1.png</image_url>") +
                             "</section><section><title>More games</title>" + icons + "</section>"));
  QFCollect* manager = startManager();
  // Runs frames until the image downloads finish, so the icons have replaced their placeholders
  // before drawing.
  ASSERT_TRUE(frameUntilDownloadsDone());
  EXPECT_EQ(server.requests().size(), 3u);

  // Put the panel on screen as an open panel would be: filling the window, its top in view.
  const CCExtent visible = director()->getVisibleSize();
  const CCPoint origin = director()->getVisibleOrigin();
  CCLayer* panel = manager->getPanelLayer();
  panel->setVisible(true);
  // Anchored at its top edge, the panel placed at the top centre of the visible area fills the
  // window.
  panel->setPosition(CCPoint(origin.x + visible.width * 0.5f, origin.y + visible.height));
  manager->getScrollView()->setContentOffset(CCPoint(0, visible.height - manager->getLastContainerHeight()), false);
  runScene(panel);
  tick(2);
  // Frames are saved only when this environment variable is set, one file per profile.
  if (const char* dir = std::getenv("PAWCLINIC_FRAMES_DIR")) {
    savePng(std::string(dir) + "/panel_" + (GetParam().idiom == host::DeviceIdiom::Tablet ? "tablet" : "phone") + ".png");
  }

  // Each icon shows its downloaded colour where the placeholder was.
  const testsupport::Rgba colours[] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
  std::vector<CCNode*> holders = childrenTagged(container(manager), kHolder);
  ASSERT_EQ(holders.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    CCNode* image = holders[k]->getChildByTag(kImage);
    // Finds the image's centre in world space. Height serves for both coordinates because the
    // served icons are square, 80 by 80.
    CCPoint centre = image->convertToWorldSpace(CCPoint(height(image) * 0.5f, height(image) * 0.5f));
    testsupport::Rgba pixel = pixelAt(centre.x, centre.y);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(pixel[c], colours[k][c], testsupport::kPixelTolerance) << "icon " << k;
  }

  // The background shows beside the big advert: the same colour as its picture there.
  std::string bytes;
  ASSERT_TRUE(host::readWholeFile(CCFileUtils::sharedFileUtils()->fullPathForFilename("qfcollect/main/qfmg_off_white_bg_qf.png"), bytes));
  host::DecodedImage picture;
  ASSERT_TRUE(host::ImageCodec::decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), picture));
  const float x = 4, y = visible.height * 0.5f;
  // Maps the screen point onto the background picture stretched over the visible area. u scales x
  // by picture width over screen width, and v flips y because picture rows run top down. For a
  // 1024-wide picture on a 480-wide screen, u is 4 × 1024 / 480 = 8.53, truncated to 8; mid-screen
  // y gives the middle row.
  const int u = static_cast<int>(x / visible.width * static_cast<float>(picture.width));
  const int v = static_cast<int>((1 - y / visible.height) * static_cast<float>(picture.height));
  // Four bytes per texel in RGBA order, with rows of picture.width texels.
  const uint8_t* texel = &picture.rgba[(static_cast<size_t>(v) * picture.width + u) * 4];
  testsupport::Rgba pixel = pixelAt(x, y);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(pixel[c], texel[c], 3) << "background channel " << c;
}

INSTANTIATE_TEST_SUITE_P(Profiles, PanelPixelsTest, ::testing::Values(promotest::kPhone, promotest::kTablet), profileName);
