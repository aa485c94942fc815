// The promoted message: the state of one message that names an app of the "big_ad" section, kept
// in the settings store across launches (config ready, image ready, shown on the next scene
// change, viewed). Main thread only.
#pragma once

#include "engine/base/CCString.h"
#include "engine/nodes/CCNode.h"
#include "promo/QFProperty.h"

class QFPushNotification : public canvas::CCNode {
 public:
  // Created on first use (its state loaded from the settings store) and kept until the end of
  // the run (QFSingleton.h).
  static QFPushNotification* sharedInstance();

  QFPushNotification() = default;
  ~QFPushNotification() override;

  // Loads the stored state and observes "GOT_PUSH_IMAGE".
  bool init() override;

  virtual canvas::CCString* getLocalAppId() { return localAppId; }
  virtual void setLocalAppId(canvas::CCString* value) { qf::setRetained(localAppId, value); }
  virtual canvas::CCString* getPushType() { return pushType; }
  virtual void setPushType(canvas::CCString* value) { qf::setRetained(pushType, value); }
  virtual bool getHasBeenViewed() { return hasBeenViewed; }
  virtual void setHasBeenViewed(bool value) { hasBeenViewed = value; }
  virtual bool getPushConfigIsReady() { return pushConfigIsReady; }
  virtual void setPushConfigIsReady(bool value) { pushConfigIsReady = value; }
  virtual bool getPushImageIsReady() { return pushImageIsReady; }
  virtual void setPushImageIsReady(bool value) { pushImageIsReady = value; }
  virtual bool getFetchPushDataImmediately() { return fetchPushDataImmediately; }
  virtual void setFetchPushDataImmediately(bool value) { fetchPushDataImmediately = value; }
  virtual bool getShowPushOnNextSceneChange() { return showPushOnNextSceneChange; }
  virtual void setShowPushOnNextSceneChange(bool value) { showPushOnNextSceneChange = value; }

  // Writes the seven keys and flushes the settings store.
  void save();
  // Reads them back; fetchPushDataImmediately always reads as false.
  void load();
  // Observer of "GOT_PUSH_IMAGE": the image is ready.
  void onPushImage(canvas::CCObject* object);
  // Config and image both ready.
  bool isReadyToBeShown();
  // Whether to show the message at once; may defer it to the next scene change (and save).
  bool shouldShowNow();

 private:
  canvas::CCString* localAppId = nullptr;
  canvas::CCString* pushType = nullptr;
  bool hasBeenViewed = false;
  bool pushConfigIsReady = false;
  bool pushImageIsReady = false;
  bool fetchPushDataImmediately = false;
  bool showPushOnNextSceneChange = false;
};
