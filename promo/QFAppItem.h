// One promoted app or panel tile of the cross-promotion configuration, and its image: found in
// the app bundle or the writable folder, or downloaded once through the engine's HTTP client into
// the writable folder, then put on the item's tile. A process-wide list of the URLs being
// downloaded keeps two items from fetching the same image at once. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CCArray.h"
#include "engine/base/CCObject.h"
#include "engine/base/CCString.h"
#include "engine/nodes/CCNode.h"
#include "engine/sprites/CCSprite.h"
#include "promo/QFProperty.h"

namespace canvas {
namespace extension {
class CCHttpClient;
class CCHttpResponse;
}  // namespace extension
}  // namespace canvas

class QFAppItem : public canvas::CCObject {
 public:
  QFAppItem() = default;
  ~QFAppItem() override;

  virtual bool getImageShown() { return imageShown; }
  virtual void setImageShown(bool value) { imageShown = value; }
  virtual int32_t getIndex() { return index; }
  virtual void setIndex(int32_t value) { index = value; }
  virtual bool getNotifyObservers() { return notifyObservers; }
  virtual void setNotifyObservers(bool value) { notifyObservers = value; }
  virtual canvas::CCString* getImageFileName() { return imageFileName; }
  virtual void setImageFileName(canvas::CCString* value) { qf::setRetained(imageFileName, value); }
  virtual canvas::CCString* getImageurl() { return imageurl; }
  virtual void setImageurl(canvas::CCString* value) { qf::setRetained(imageurl, value); }
  virtual canvas::CCString* getAppstoreUrl() { return appstoreUrl; }
  virtual void setAppstoreUrl(canvas::CCString* value) { qf::setRetained(appstoreUrl, value); }
  virtual canvas::CCString* getSpareUrl() { return spareUrl; }
  virtual void setSpareUrl(canvas::CCString* value) { qf::setRetained(spareUrl, value); }
  virtual canvas::CCString* getAndroidUrl() { return androidUrl; }
  virtual void setAndroidUrl(canvas::CCString* value) { qf::setRetained(androidUrl, value); }
  virtual canvas::CCString* getAppstoreAmazon() { return appstoreAmazon; }
  virtual void setAppstoreAmazon(canvas::CCString* value) { qf::setRetained(appstoreAmazon, value); }
  virtual canvas::CCString* getAppId() { return appId; }
  virtual void setAppId(canvas::CCString* value) { qf::setRetained(appId, value); }
  virtual canvas::CCString* getTitle() { return title; }
  virtual void setTitle(canvas::CCString* value) { qf::setRetained(title, value); }
  virtual canvas::CCObject* getSpareObject() { return spareObject; }
  virtual void setSpareObject(canvas::CCObject* value) { qf::setRetained(spareObject, value); }
  virtual canvas::CCNode* getTileNode() { return tileNode; }
  virtual void setTileNode(canvas::CCNode* value) { qf::setRetained(tileNode, value); }
  virtual canvas::CCString* getLocalAppIdentifier() { return localAppIdentifier; }
  virtual void setLocalAppIdentifier(canvas::CCString* value) { qf::setRetained(localAppIdentifier, value); }
  virtual canvas::CCString* getAppStatus() { return appStatus; }
  virtual void setAppStatus(canvas::CCString* value) { qf::setRetained(appStatus, value); }
  virtual canvas::CCString* getOpenMode() { return openMode; }
  virtual void setOpenMode(canvas::CCString* value) { qf::setRetained(openMode, value); }
  virtual bool getStealthMode() { return stealthMode; }
  virtual void setStealthMode(bool value) { stealthMode = value; }
  virtual canvas::CCSprite* getImageSprite() { return imageSprite; }

  // The paid edition's URL scheme: localAppIdentifier + "Paid", or "" without one. Autoreleased.
  canvas::CCString* getPaidScheme();

  // True when the image is available and has been put on the tile. False without an image URL,
  // for a URL that is not http(s) or gives no safe file name (nothing is fetched), or when a
  // download was started or is awaited.
  bool fetchImage();
  // Puts the available image on the tile (not for stealth items, tiles already shown, or the
  // sign-up tile). No image: the tile keeps its placeholder.
  void showImage();
  // Shows the image again, for an item whose image URL changed.
  void reloadImage();
  // The HTTP client's completion: a good image (status 200, at most 10 MB, decodable) is written
  // atomically and shown; then waiting items are told, whatever the outcome.
  void onHttpRequestCompleted(canvas::extension::CCHttpClient* client, canvas::extension::CCHttpResponse* response);
  // Observer of "GOT_MISSING_QFAPPITEM_IMAGE": stops observing and fetches again.
  void onMissingImage(canvas::CCObject* object);

  // The URLs being downloaded (CCString), created on first use, kept until the end of the run
  // (QFSingleton.h).
  static canvas::CCArray* sharedRequestList();
  // Whether an equal URL is being downloaded; false before the list exists.
  static bool sharedRequestListContainsURL(canvas::CCString* url);
  // Removes every entry equal to url.
  static void removeFromSharedRequestList(canvas::CCString* url);

  // The cache file name for an image URL: its last path segment without query or fragment; ""
  // when that is empty, ".", "..", longer than 255 bytes or holds control characters.
  static std::string cacheFileNameForUrl(const std::string& url);
  // The download URL: on the small-screen resource set "-sd" goes before the last four
  // characters (unless present already or the URL is shorter than four characters).
  static std::string requestUrlFor(const std::string& imageUrl, bool hdImages);
  // The largest image body kept.
  static const size_t kMaxImageBytes = 10 * 1024 * 1024;

 private:
  // The full path of the image in the bundle folders or the writable folder; "" when none.
  std::string findAvailableImage(const std::string& name);
  // A sprite of the cached or bundled image; null when there is none that decodes.
  canvas::CCSprite* createImageSprite(const std::string& name);

  bool imageShown = false;
  int32_t index = 0;
  bool notifyObservers = false;
  canvas::CCString* imageFileName = nullptr;
  canvas::CCString* imageurl = nullptr;
  canvas::CCString* appstoreUrl = nullptr;
  canvas::CCString* spareUrl = nullptr;
  canvas::CCString* androidUrl = nullptr;
  canvas::CCString* appstoreAmazon = nullptr;
  canvas::CCString* appId = nullptr;
  canvas::CCString* title = nullptr;
  canvas::CCObject* spareObject = nullptr;
  canvas::CCNode* tileNode = nullptr;
  canvas::CCString* localAppIdentifier = nullptr;
  canvas::CCString* appStatus = nullptr;
  canvas::CCString* openMode = nullptr;
  bool stealthMode = false;
  canvas::CCSprite* imageSprite = nullptr;  // retained; a child of the tile while shown
};
