// A promoted item: its record, its paid scheme, and its image (bundle, cache or download).
#include "promo/QFAppItem.h"

#include <strings.h>

#include <cstring>
#include <vector>

#include "bridge/ScreenFlags.h"
#include "engine/base/CCLog.h"
#include "engine/base/CCProtocols.h"
#include "engine/director/CCDirector.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/platform/CCImage.h"
#include "engine/scheduler/CCScheduler.h"
#include "engine/support/CCNotificationCenter.h"
#include "engine/textures/CCTexture2D.h"
#include "extensions/network/CCHttpClient.h"
#include "extensions/network/CCHttpRequest.h"
#include "extensions/network/CCHttpResponse.h"
#include "host/foundation/AtomicFile.h"
#include "host/foundation/Printable.h"
#include "promo/QFSingleton.h"

using namespace canvas;
using namespace canvas::extension;

namespace {

const int kImageTag = 435345;
const char kMissingImageNotification[] = "GOT_MISSING_QFAPPITEM_IMAGE";
const char kPushImageNotification[] = "GOT_PUSH_IMAGE";

// URLs with a download in flight, shared by all items, so each URL is requested only once at a
// time.
CCArray* requestList = nullptr;  // retained until the end of a run (qf::SharedInstancesEnd)

// Tiles that are a picture of their own (not an app icon in a holder).
const char* const kTileTitles[] = {"big_ad", "suggest_review", "suggest_mail", "facebook", "rate",
                                   "feedback", "sliding_ad", "menu_ad", "subscribe"};

bool isTileTitle(CCString* title) {
  if (!title) return false;
  for (const char* name : kTileTitles) {
    if (std::strcmp(title->cString(), name) == 0) return true;
  }
  return false;
}

bool hasWebScheme(const std::string& url) {
  auto startsWith = [&url](const char* prefix) {
    size_t n = std::strlen(prefix);
    return url.size() > n && strncasecmp(url.c_str(), prefix, n) == 0;
  };
  return startsWith("http://") || startsWith("https://");
}

bool bundleFileExists(const std::string& name) {
  CCFileUtils* files = CCFileUtils::sharedFileUtils();
  const std::string full = files->fullPathForFilename(name);
  // A name counts as present only when it resolves to an absolute path that exists.
  return files->isAbsolutePath(full) && files->isFileExist(full);
}

// The bundle folders an image may ship in, in the order the availability check tries them.
const char* const kAvailabilityFolders[] = {"qfcollect/", "qfcollect/qfslide/", "qfcollect/qfmenuad/", "",
                                            "qfcollect/main/", "qfcollect/qfmenuad/td/"};
// ... and the order the sprite is made from them.
const char* const kSpriteFolders[] = {"qfcollect/", "qfcollect/qfmenuad/", "qfcollect/qfmenuad/td/",
                                      "qfcollect/qfslide/", "qfcollect/main/", ""};

}  // namespace

// Scheduled calls and observers are removed before the members are released, so no callback
// reaches an item that is being torn down.
QFAppItem::~QFAppItem() {
  CCDirector::sharedDirector()->getScheduler()->unscheduleAllForTarget(this);
  CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
  if (tileNode) {
    imageShown = false;
    tileNode->removeAllChildrenWithCleanup(true);
    tileNode->removeFromParentAndCleanup(true);
    tileNode->release();
    tileNode = nullptr;
  }
  CCLogDebug("QFAppItem:: dealloc deallocating qfappitem notifyObservers %d", notifyObservers ? 1 : 0);
  for (CCObject* member : {static_cast<CCObject*>(imageFileName), static_cast<CCObject*>(imageurl),
                           static_cast<CCObject*>(appstoreUrl), static_cast<CCObject*>(spareUrl),
                           static_cast<CCObject*>(androidUrl), static_cast<CCObject*>(appstoreAmazon),
                           static_cast<CCObject*>(appId), static_cast<CCObject*>(title), spareObject,
                           static_cast<CCObject*>(localAppIdentifier), static_cast<CCObject*>(appStatus),
                           static_cast<CCObject*>(openMode), static_cast<CCObject*>(imageSprite)}) {
    if (member) member->release();
  }
}

CCString* QFAppItem::getPaidScheme() {
  // Example: the identifier "abc" gives "abcPaid". Without an identifier, the result is an empty
  // string.
  if (!localAppIdentifier) return CCString::create("");
  return CCString::create(localAppIdentifier->text() + "Paid");
}

// Cuts off the query and fragment, then keeps the last segment after "/" or "\". Example:
// "a/b/icon.png?v=2" gives "icon.png", and "a/b/" gives "". Empty, ".", "..", names over 255
// bytes, and names with control characters all give "".
std::string QFAppItem::cacheFileNameForUrl(const std::string& url) {
  std::string path = url.substr(0, url.find_first_of("?#"));
  size_t slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty() || name == "." || name == ".." || name.size() > 255) return "";
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7f) return "";
  }
  return name;
}

std::string QFAppItem::requestUrlFor(const std::string& imageUrl, bool hdImages) {
  // Inserts "-sd" before the last four characters. Example: "a/icon.png" becomes "a/icon-sd.png".
  // The URL is kept unchanged for HD, for URLs shorter than 4, or when it already contains "-sd".
  // The download is still stored under imageFileName, the name from the unchanged URL.
  if (hdImages || imageUrl.size() < 4 || imageUrl.find("-sd") != std::string::npos) return imageUrl;
  std::string url = imageUrl;
  url.insert(url.size() - 4, "-sd");
  return url;
}

// Bundle folders are tried in kAvailabilityFolders order, then the writable folder. The result is
// "" when the name is found nowhere.
std::string QFAppItem::findAvailableImage(const std::string& name) {
  CCFileUtils* files = CCFileUtils::sharedFileUtils();
  for (const char* folder : kAvailabilityFolders) {
    const std::string candidate = folder + name;
    if (bundleFileExists(candidate)) return files->fullPathForFilename(candidate);
  }
  const std::string cached = files->getWritablePath() + name;
  return files->isFileExist(cached) ? cached : "";
}

// Returns true only when the image is already on disk and showImage has been called; every pending
// or refused path returns false. imageFileName is set even when it is empty, and showImage then
// refuses an empty name.
bool QFAppItem::fetchImage() {
  if (!imageurl) return false;
  const std::string name = cacheFileNameForUrl(imageurl->text());
  setImageFileName(CCString::create(name));
  if (name.empty()) {
    CCLog("QFAppItem: no safe file name in image url %s; nothing fetched",
          host::printable(imageurl->text()).c_str());
    return false;
  }
  if (!findAvailableImage(name).empty()) {
    showImage();
    return true;
  }

  const std::string url = requestUrlFor(imageurl->text(), useHdImages);
  if (!hasWebScheme(url)) {
    CCLog("QFAppItem: image url %s is not http or https; nothing fetched", host::printable(url).c_str());
    return false;
  }
  CCString* requestUrl = CCString::create(url);
  // When the URL is already in flight, no second request is sent. The item waits for the
  // missing-image notification and then runs fetchImage again.
  if (sharedRequestListContainsURL(requestUrl)) {
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(QFAppItem::onMissingImage), kMissingImageNotification, nullptr);
    return false;
  }
  sharedRequestList()->addObject(requestUrl);
  auto* request = new CCHttpRequest();
  request->setRequestType(CCHttpRequest::kHttpGet);
  request->setUrl(url.c_str());
  request->setResponseCallback(this, httpresponse_selector(QFAppItem::onHttpRequestCompleted));
  CCHttpClient::sharedClient()->send(request);
  request->release();
  return false;
}

CCSprite* QFAppItem::createImageSprite(const std::string& name) {
  CCFileUtils* files = CCFileUtils::sharedFileUtils();
  const std::string cached = files->getWritablePath() + name;
  std::string bytes;
  // Only a regular file no larger than a download may be is read (anything else in the writable
  // folder is refused with a log line).
  if (files->isFileExist(cached) && host::readWholeFile(cached, bytes, kMaxImageBytes)) {
    // A downloaded image is not kept in the texture cache: a later download of the same name
    // must not show the old picture.
    auto* image = new CCImage();
    CCSprite* sprite = nullptr;
    if (!image->initWithImageData(bytes.data(), static_cast<long>(bytes.size()))) {
      CCLog("QFAppItem: the cached image %s cannot be read", host::printable(cached).c_str());
    } else {
      auto* texture = new CCTexture2D();
      if (texture->initWithImage(image)) sprite = CCSprite::createWithTexture(texture);
      texture->release();
    }
    image->release();
    if (sprite) return sprite;
  }
  for (const char* folder : kSpriteFolders) {
    const std::string candidate = folder + name;
    if (!bundleFileExists(candidate)) continue;
    if (CCSprite* sprite = CCSprite::create(candidate.c_str())) return sprite;
  }
  return nullptr;
}

void QFAppItem::showImage() {
  // A "subscribe" item never gets an image. Otherwise the image is shown once per item until
  // reloadImage clears imageShown. Only names that cacheFileNameForUrl leaves unchanged are used.
  if (title && std::strcmp(title->cString(), "subscribe") == 0) return;
  if (imageShown || !tileNode || stealthMode) return;
  const std::string name = imageFileName ? imageFileName->text() : "";
  if (cacheFileNameForUrl(name) != name || name.empty()) return;
  CCSprite* sprite = createImageSprite(name);
  if (!sprite) return;

  // Any earlier image child is replaced, so at most one image sits in the tile.
  tileNode->removeChildByTag(kImageTag, true);
  tileNode->addChild(sprite, 1, kImageTag);
  qf::setRetained(imageSprite, sprite);
  const CCExtent& size = tileNode->getContentSize();
  // Picture tiles are centred, and the tile's opacity is set to 0 when the tile supports it. App
  // icons sit higher. Example: a 200 x 100 tile puts an icon at (100, 63).
  if (isTileTitle(title)) {
    if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(tileNode)) rgba->setOpacity(0);
    sprite->setPosition(CCPoint(size.width * 0.5f, size.height * 0.5f));
  } else {
    sprite->setPosition(CCPoint(size.width * 0.5f, size.height * 0.63f));
  }
  imageShown = true;
}

void QFAppItem::reloadImage() {
  imageShown = false;
  // The URL may have changed: look the image up (or fetch it) under its new name.
  fetchImage();
}

void QFAppItem::onHttpRequestCompleted(CCHttpClient*, CCHttpResponse* response) {
  if (!response) return;
  CCString* url = CCString::create(response->getHttpRequest()->getUrl());
  CCLogDebug("QFAppItem: got onHttpRequestCompleted for url %s", host::printable(url->text()).c_str());
  // The URL leaves the shared list before any check, so after a failure a later fetchImage can
  // request it again.
  removeFromSharedRequestList(url);

  bool stored = false;
  const std::string name = imageFileName ? imageFileName->text() : "";
  std::vector<char>* body = response->getResponseData();
  // The checks run in order: HTTP failure, file name, size (1..kMaxImageBytes), then decoding.
  // Only a body that passes all of them is written, and it is written atomically.
  if (!response->isSucceed()) {
    CCLog("QFAppItem: download of %s failed (status %d) %s", host::printable(url->text()).c_str(),
          response->getResponseCode(), host::printable(response->getErrorBuffer()).c_str());
  } else if (name.empty() || cacheFileNameForUrl(name) != name) {
    CCLog("QFAppItem: no safe file name for %s; nothing written", host::printable(url->text()).c_str());
  } else if (body->empty() || body->size() > kMaxImageBytes) {
    CCLog("QFAppItem: image %s has %zu bytes; not kept", host::printable(url->text()).c_str(), body->size());
  } else {
    auto* image = new CCImage();
    const bool decodes = image->initWithImageData(body->data(), static_cast<long>(body->size()));
    image->release();
    if (!decodes) {
      CCLog("QFAppItem: image %s does not decode; not kept", host::printable(url->text()).c_str());
    } else {
      const std::string path = CCFileUtils::sharedFileUtils()->getWritablePath() + name;
      stored = host::writeFileAtomically(path, std::string(body->data(), body->size()));
    }
  }

  if (stored) showImage();
  // Waiting items look again only now, when the file is complete.
  CCNotificationCenter::sharedNotificationCenter()->postNotification(kMissingImageNotification, nullptr);
  // The push notification is posted at most once per item, on its first stored download.
  if (stored && notifyObservers) {
    notifyObservers = false;
    CCNotificationCenter::sharedNotificationCenter()->postNotification(kPushImageNotification, nullptr);
  }
}

void QFAppItem::onMissingImage(CCObject*) {
  // Observing stops before fetchImage, which adds the observer again if the URL is still in
  // flight.
  CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
  fetchImage();
}

// Created on first use and handed to releaseAtEnd. sharedRequestListContainsURL and
// removeFromSharedRequestList treat a list that was never created as empty.
CCArray* QFAppItem::sharedRequestList() {
  if (!requestList) {
    requestList = new CCArray();
    requestList->init();
    qf::releaseAtEnd(requestList);
  }
  return requestList;
}

bool QFAppItem::sharedRequestListContainsURL(CCString* url) {
  if (!requestList || !url) return false;
  for (CCObject* object : *requestList) {
    auto* entry = static_cast<CCString*>(object);
    CCLogDebug("sharedRequestListContainsURL iterationg --- tUrl is %s",
               host::printable(entry->text()).c_str());
    if (entry->text() == url->text()) return true;
  }
  return false;
}

void QFAppItem::removeFromSharedRequestList(CCString* url) {
  if (!requestList || !url) return;
  // The loop walks backwards, so a removal does not shift entries it has not reached yet. Every
  // copy of the URL is removed.
  for (unsigned int i = requestList->count(); i > 0; --i) {
    auto* entry = static_cast<CCString*>(requestList->objectAtIndex(i - 1));
    if (entry->text() == url->text()) requestList->removeObjectAtIndex(i - 1);
  }
}
