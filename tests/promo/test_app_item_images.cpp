// App-item images: found in the bundle without a request; downloaded once for two items with one
// URL (on the small-screen resources with "-sd" in the request only), written before anyone is
// told, shown on both tiles and found in the cache afterwards; failed, oversized, undecodable and
// unsafe downloads write nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "PromoFixture.h"
#include "TestHttpServer.h"
#include "host/image/ImageCodec.h"
#include "promo/QFAppItem.h"

using namespace canvas;
using canvas::extension::CCHttpClient;
using promotest::KitTest;
using promotest::Profile;
using testsupport::CannedResponse;
using testsupport::RecordedRequest;
using testsupport::TestHttpServer;

namespace {

// The tag under which the tile holds the placeholder. The fetched image sprite takes its place
// under the same tag.
const int kImageTag = 435345;

// Gives "(null)" for a null string, so comparisons print something readable.
std::string text(CCString* s) { return s ? s->text() : "(null)"; }

// A 16x16 picture in one colour, three bytes per pixel, encoded as a PNG.
std::string solidPng(uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> pixels;
  for (int i = 0; i < 16 * 16; ++i) pixels.insert(pixels.end(), {r, g, b});
  std::string png;
  host::ImageCodec::encodePng(pixels.data(), 16, 16, 3, png);
  return png;
}

// The query is cut off only for the three picture paths, so "/q/name.png?version=2" is served.
// Other paths must match exactly. The huge body is a real PNG padded with zero bytes to one byte
// over the image size limit. Anything else gets a 404.
CannedResponse serve(const RecordedRequest& request) {
  CannedResponse out;
  const std::string path = request.path.substr(0, request.path.find('?'));
  if (path == "/img/pic.png" || path == "/img/pic-sd.png" || path == "/q/name.png") {
    out.body = solidPng(255, 0, 0);
  } else if (request.path == "/img/garbage.png") {
    out.body = "these bytes are no image";
  } else if (request.path == "/img/huge.png") {
    out.body = solidPng(0, 0, 255);
    out.body.resize(QFAppItem::kMaxImageBytes + 1, '\0');
  } else {
    out.status = 404;
    out.reason = "Not Found";
  }
  return out;
}

// Counts the posts of a notification and whether the image file existed at each.
class PostWatcher : public CCObject {
 public:
  // Observes one notification by name. At each post it records whether the given file could be
  // read then.
  PostWatcher(const char* name, std::string file) : file_(std::move(file)) {
    CCNotificationCenter::sharedNotificationCenter()->addObserver(this, callfuncO_selector(PostWatcher::onPost), name,
                                                                  nullptr);
  }
  // Removes every observation this watcher holds before it goes away.
  ~PostWatcher() override { CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this); }
  void onPost(CCObject*) {
    ++posts;
    std::string bytes;
    fileThere.push_back(host::readWholeFile(file_, bytes));
  }
  int posts = 0;
  std::vector<bool> fileThere;

 private:
  std::string file_;
};

// Each test gets its own local server answering through serve. Items made by newItem are released
// when the test ends.
struct ImageTest : KitTest {
  explicit ImageTest(const Profile& profile = promotest::kPhone) : KitTest(profile) {}
  ~ImageTest() override {
    for (QFAppItem* item : items) item->release();
  }

  // An item with a tile (an icon holder) and the given image URL.
  QFAppItem* newItem(const std::string& url, const char* title = "An App") {
    // The tile is an icon holder with a placeholder image child under the image tag, which the
    // fetched image is expected to replace.
    auto* item = new QFAppItem();
    item->setImageurl(CCString::create(url));
    item->setTitle(CCString::create(title));
    CCSprite* holder = CCSprite::create("qfcollect/main/qfmg_blue_icon_holder.png");
    holder->addChild(CCSprite::create("qfcollect/main/qfmg_default_qf.jpg"), 1, kImageTag);
    item->setTileNode(holder);
    items.push_back(item);
    return item;
  }

  TestHttpServer server{serve};
  std::vector<QFAppItem*> items;  // owned
};

struct ImageProfileTest : ImageTest, ::testing::WithParamInterface<Profile> {
  ImageProfileTest() : ImageTest(GetParam()) {}
};

}  // namespace

// This URL's last path part names an image found in the bundle. The fetch succeeds at once: the
// sprite replaces the placeholder, leaving one child, and sits at 0.63 of the holder's height.
// Nothing is queued or requested.
TEST_F(ImageTest, ABundleImageIsShownWithoutARequest) {
  QFAppItem* item = newItem("https://storage.example.invalid/qfcollect/qfi_app_1.png");
  EXPECT_TRUE(item->fetchImage());
  EXPECT_TRUE(item->getImageShown());
  EXPECT_EQ(text(item->getImageFileName()), "qfi_app_1.png");
  ASSERT_NE(item->getImageSprite(), nullptr);
  EXPECT_EQ(item->getTileNode()->getChildByTag(kImageTag), item->getImageSprite());
  EXPECT_EQ(item->getTileNode()->getChildrenCount(), 1u);  // the placeholder went
  const CCExtent& holder = item->getTileNode()->getContentSize();
  EXPECT_FLOAT_EQ(item->getImageSprite()->getPosition().y, holder.height * 0.63f);
  EXPECT_EQ(CCHttpClient::sharedClient()->getPendingCount(), 0u);
  EXPECT_EQ(QFAppItem::sharedRequestList()->count(), 0u);
  EXPECT_TRUE(server.requests().empty());
}

// Both fetches return false while the download is pending, and they share a single entry in the
// request list. On profiles without HD images, the request alone gets "-sd" before ".png".
TEST_P(ImageProfileTest, TwoItemsWithOneUrlShareOneDownloadAndTheCache) {
  ASSERT_TRUE(server.started());
  const std::string url = server.url("/img/pic.png");
  PostWatcher missing("GOT_MISSING_QFAPPITEM_IMAGE", documents() + "pic.png");
  QFAppItem* first = newItem(url);
  QFAppItem* second = newItem(url);
  first->setNotifyObservers(true);
  PostWatcher push("GOT_PUSH_IMAGE", documents() + "pic.png");

  EXPECT_FALSE(first->fetchImage());
  EXPECT_FALSE(second->fetchImage());
  EXPECT_EQ(QFAppItem::sharedRequestList()->count(), 1u);
  ASSERT_TRUE(frameUntilDownloadsDone());

  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].path, useHdImages ? "/img/pic.png" : "/img/pic-sd.png");
  EXPECT_EQ(text(first->getImageurl()), url);  // "-sd" goes into the request only
  EXPECT_TRUE(first->getImageShown());
  EXPECT_TRUE(second->getImageShown());
  EXPECT_EQ(QFAppItem::sharedRequestList()->count(), 0u);
  EXPECT_TRUE(documentExists("pic.png"));
  // The one missing-image post already saw the file, so it was written before the post.
  EXPECT_EQ(missing.fileThere, std::vector<bool>{true});  // written before waiting items are told
  EXPECT_EQ(push.posts, 1);
  // Only the first item asked to notify. It posts the push once and then has its flag cleared.
  EXPECT_FALSE(first->getNotifyObservers());

  // Later items find the cached file: no further request.
  QFAppItem* third = newItem(url);
  // The file now in the documents folder is used at once, and the extra frame shows no new
  // request.
  EXPECT_TRUE(third->fetchImage());
  frame();
  EXPECT_EQ(server.requests().size(), 1u);
}

// Runs the shared-download test on the 2x phone and the 1x phone, named after each profile.
INSTANTIATE_TEST_SUITE_P(Profiles, ImageProfileTest, ::testing::Values(promotest::kPhone, promotest::kSmallPhone),
                         [](const ::testing::TestParamInfo<Profile>& info) { return std::string(info.param.name); });

// The 404 writes no file. The waiting items get the missing post but no push. The request list is
// emptied, so the next fetch sends a second request.
TEST_F(ImageTest, AFailedDownloadLeavesNoFileAndTellsTheWaitingItems) {
  PostWatcher missing("GOT_MISSING_QFAPPITEM_IMAGE", documents() + "absent.png");
  QFAppItem* item = newItem(server.url("/img/absent.png"));
  item->setNotifyObservers(true);
  PostWatcher push("GOT_PUSH_IMAGE", "");
  EXPECT_FALSE(item->fetchImage());
  ASSERT_TRUE(frameUntilDownloadsDone());
  EXPECT_EQ(server.requests().size(), 1u);
  EXPECT_FALSE(documentExists("absent.png"));
  EXPECT_FALSE(item->getImageShown());
  EXPECT_EQ(missing.posts, 1);
  EXPECT_EQ(push.posts, 0);
  EXPECT_EQ(QFAppItem::sharedRequestList()->count(), 0u);
  // The next fetch tries again.
  EXPECT_FALSE(item->fetchImage());
  ASSERT_TRUE(frameUntilDownloadsDone());
  EXPECT_EQ(server.requests().size(), 2u);
}

// One body does not decode and the other is over the size limit. Both are fetched, and neither is
// written or shown.
TEST_F(ImageTest, BodiesThatAreNoGoodImageAreNotKept) {
  QFAppItem* garbage = newItem(server.url("/img/garbage.png"));
  QFAppItem* huge = newItem(server.url("/img/huge.png"));
  garbage->fetchImage();
  huge->fetchImage();
  ASSERT_TRUE(frameUntilDownloadsDone());
  EXPECT_EQ(server.requests().size(), 2u);
  EXPECT_FALSE(documentExists("garbage.png"));
  EXPECT_FALSE(documentExists("huge.png"));
  EXPECT_FALSE(garbage->getImageShown());
  EXPECT_FALSE(huge->getImageShown());
}

// The cached big file decodes but is over the download limit. The cached pipe is a FIFO, not a
// regular file. Each is found in the cache, so no request is made. The fetch logs the path and
// "not read" and shows nothing.
TEST_F(ImageTest, ACachedFileLargerThanADownloadOrNoRegularFileIsNotRead) {
  // A picture that decodes, followed by more bytes than a download may have.
  std::string big = solidPng(0, 255, 0);
  big.resize(QFAppItem::kMaxImageBytes + 1, '\0');
  writeDocument("big.png", big);
  ASSERT_EQ(mkfifo((documents() + "pipe.png").c_str(), 0600), 0);
  for (const char* name : {"big.png", "pipe.png"}) {
    testsupport::LogCapture log;
    QFAppItem* item = newItem(server.url(std::string("/img/") + name));
    item->fetchImage();  // found in the cache, so shown at once or not at all
    EXPECT_FALSE(item->getImageShown()) << name;
    EXPECT_TRUE(log.contains(documents() + name)) << name << ": " << log.text();
    EXPECT_TRUE(log.contains("not read")) << name << ": " << log.text();
  }
  EXPECT_TRUE(server.requests().empty());
}

// The list covers empty and dot names, a control byte, a 256-character name, schemes other than
// http and plain paths. Each fetch fails, nothing is shown or requested, and the documents folder
// stays empty.
TEST_F(ImageTest, UnsafeUrlsFetchAndWriteNothing) {
  const std::string longName(256, 'a');
  const std::vector<std::string> urls = {
      server.url("/"),           server.url("/img/."),         server.url("/img/.."),
      server.url("/img/..?x=1"), server.url("/img/bad\x01.png"), server.url("/img/" + longName),
      "ftp://127.0.0.1/pic.png", "file:///etc/passwd.png",     "javascript:alert(1)//x.png",
      "",                        "/etc/hosts.png"};
  testsupport::LogCapture log;
  for (const std::string& url : urls) {
    QFAppItem* item = newItem(url);
    EXPECT_FALSE(item->fetchImage()) << url;
    EXPECT_FALSE(item->getImageShown()) << url;
  }
  frame();
  EXPECT_EQ(CCHttpClient::sharedClient()->getPendingCount(), 0u);
  EXPECT_TRUE(server.requests().empty());
  EXPECT_TRUE(std::filesystem::is_empty(host::AppHome::documentsPath()));
  // A query or fragment is not part of the cache name.
  EXPECT_EQ(QFAppItem::cacheFileNameForUrl("https://h/a/b/name.png?v=2#top"), "name.png");
  EXPECT_EQ(QFAppItem::cacheFileNameForUrl("https://h/a\\b.png"), "b.png");
  // Without HD images, "-sd" goes before the extension. A name already ending in "-sd" and a URL
  // with no dot are left as they are. With HD images the URL is unchanged.
  EXPECT_EQ(QFAppItem::requestUrlFor("abc", false), "abc");
  EXPECT_EQ(QFAppItem::requestUrlFor("https://h/x-sd.png", false), "https://h/x-sd.png");
  EXPECT_EQ(QFAppItem::requestUrlFor("https://h/icon.png", false), "https://h/icon-sd.png");
  EXPECT_EQ(QFAppItem::requestUrlFor("https://h/icon.png", true), "https://h/icon.png");
}

// The cache file takes its name from the path without "?version=2".
TEST_F(ImageTest, AQueryIsLeftOutOfTheCacheName) {
  QFAppItem* item = newItem(server.url("/q/name.png?version=2"));
  EXPECT_FALSE(item->fetchImage());
  ASSERT_TRUE(frameUntilDownloadsDone());
  EXPECT_TRUE(documentExists("name.png"));
  EXPECT_TRUE(item->getImageShown());
}

// A stealth item still downloads and writes the file, but is never shown. The later fetch returns
// true because the image is now cached.
TEST_F(ImageTest, AStealthItemDownloadsButNeverShows) {
  QFAppItem* item = newItem(server.url("/img/pic.png"));
  item->setStealthMode(true);
  EXPECT_FALSE(item->fetchImage());
  ASSERT_TRUE(frameUntilDownloadsDone());
  EXPECT_TRUE(documentExists("pic.png"));
  EXPECT_FALSE(item->getImageShown());
  EXPECT_TRUE(item->fetchImage());  // available now, still not shown
  EXPECT_FALSE(item->getImageShown());
}

// A "facebook" item makes its tile fully transparent and centres the image at half the tile's
// height. A "subscribe" item's fetch succeeds without showing the image.
TEST_F(ImageTest, TileKindsCentreTheirImageAndHideTheTile) {
  QFAppItem* item = newItem("https://storage.example.invalid/qfcollect/qfi_fb.png", "facebook");
  auto* tile = static_cast<CCSprite*>(item->getTileNode());
  EXPECT_TRUE(item->fetchImage());
  EXPECT_EQ(tile->getOpacity(), 0);
  EXPECT_FLOAT_EQ(item->getImageSprite()->getPosition().y, tile->getContentSize().height * 0.5f);

  QFAppItem* subscribe = newItem("https://storage.example.invalid/qfcollect/qfi_app_2.png", "subscribe");
  EXPECT_TRUE(subscribe->fetchImage());
  EXPECT_FALSE(subscribe->getImageShown());
}
