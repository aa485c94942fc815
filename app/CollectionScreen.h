// The more-apps screen: a view layer over the game's view that lists the maker's family of apps as
// a grid of icon buttons in a vertical scroll view, a star over each app that turns gold when the
// app is installed, a line counting them, and buttons to rate the app, follow the maker, write
// feedback and close the screen. It slides up from the bottom edge and back down. The list is the
// built-in one until a downloaded items list (over https, verified) replaces it. Every outward
// action (review page, follow page, mail, icon presses) waits for a parental gate asked for as the
// platform bridge asks, and acts once, after that gate has closed. The app controller reaches it by
// messages to the runtime class "CollectionScreen". Layout: CollectionScreenLayout.cpp.
// Main thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/MoreAppsList.h"
#include "bridge/IOSWrapper.h"
#include "host/foundation/RunLoop.h"
#include "host/runtime/Value.h"
#include "host/ui/Geometry.h"

namespace host {
class Button;
class Image;
class ImageView;
class ScrollView;
class View;
class ViewController;
}  // namespace host
class AppItem;
class InternetImage;
class MyLabel;

class CollectionScreen : public host::Object, public iOSBridge::Callbacks::BridgeCallback {
 public:
  CollectionScreen() = default;
  ~CollectionScreen() override;
  std::string runtimeClassName() const override { return "CollectionScreen"; }

  // Keeps the runtime class in a program that reaches the screen only by its name.
  static void registerRuntimeClasses();

  // Fields, in order.
  int ipadYOffset = 0;  // never set; read by loadContentsAlternate
  host::Size size;      // the screen in points at init
  double timeOfLastLoadContents = 0;
  double timeOfLoad = 0;
  double timeOfLastRefresh = 0;
  float oldOffset = 0;  // the hidden screen's vertical offset (the screen height)
  std::vector<std::shared_ptr<host::Button>> starButtons;
  std::shared_ptr<host::View> collectionView;
  std::vector<std::shared_ptr<host::Button>> addIconButtons;
  std::vector<std::shared_ptr<AppItem>> iconArray;
  bool canAnimate = false;
  std::weak_ptr<host::Object> delegate;  // the app controller (not retained)
  std::weak_ptr<host::ScrollView> sV;    // not retained: the root view holds it
  std::string receivedData;
  std::shared_ptr<MyLabel> tmpLabel2;
  std::shared_ptr<InternetImage> asynchImage;
  std::shared_ptr<host::ImageView> iV2;
  bool isTopRateButton = false;
  std::vector<std::shared_ptr<host::Image>> downloadedImages;
  bool shownFirstTime = false;

  void init();
  // Builds the hidden screen in view.
  void addToView(const std::shared_ptr<host::View>& view);
  // Shows the built-in list, then fetches the items list when the network is reachable.
  void getAppItems();
  void didReceiveData(const std::string& bytes);
  void connectionDidFinishLoading();
  // Rebuilds the scroll view's content from iconArray.
  void loadContents() { layOut(false); }
  void loadContentsAlternate() { layOut(true); }
  void doOfflineVersion();
  void updateStars();
  // Shows the hidden screen or hides the shown one; ignored until 0.4 s after the last press.
  void redButtonPressed(const host::Value& sender);
  void setCanAnimate(bool value);
  void animationDidStop(bool finished);
  void shownFirstTimeScroll();
  void refreshCollectionScreen();
  void rateButton(const host::Value& sender);
  void alertViewDidDismiss(const host::Value& alert, int buttonIndex);
  void followButton(const host::Value& sender);
  void displayComposerSheet();
  void displayCobbitComposerSheet();
  void mailComposeControllerDidFinish(const std::shared_ptr<host::ViewController>& composer, int result,
                                      const host::Value& error);
  void removeFromView(const std::shared_ptr<host::View>& view);
  void refresh();
  void customeLoaderTest(const host::Value& list);
  void downloadImageFromInternet(const std::string& address, int index);
  void internetImageReady(const std::shared_ptr<InternetImage>& loader, int tag);

  // Asks for the parental gate as the bridge does; action runs once, after this gate's pass and
  // once the gate has closed. A later request replaces a waiting one; a gate closed without a
  // pass drops it.
  void actBehindGate(std::function<void()> action);
  void gatePassed() override;
  void promptCancelled() override;

  // The store's review page of this app (the "APP_ID" user default).
  static std::string reviewPageURL();

  static constexpr double kShowDuration = 0.6;
  static constexpr double kHideDuration = 0.4;
  static constexpr double kPressPause = 0.4;
  static constexpr double kFirstScrollDuration = 0.8;
  static constexpr int kRateAlertTag = 99;

 private:
  void layOut(bool alternate);
  void layOutFooter(float bottom, bool alternate);
  void publishList(std::vector<std::shared_ptr<AppItem>> items);
  std::shared_ptr<AppItem> makeItem(const MoreAppsList::Entry& entry);
  void presentMail(const std::string& subjectFormat);
  std::shared_ptr<host::ViewController> appViewController() const;
  void send(const char* selector);
  void afterGateClosed(std::function<void()> action);

  std::function<void()> pendingGateAction_;
  // Counts gates closed without a pass: a released action runs only if none came since.
  unsigned gateCancels_ = 0;
  // Entry of each star (the index into iconArray).
  std::vector<std::size_t> starEntries_;
};
