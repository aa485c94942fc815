// The more-apps screen: set-up, the items list, showing and hiding, and the outward actions
// behind the parental gate.
#include "app/CollectionScreen.h"

#include "app/AppItem.h"
#include "app/InternetImage.h"
#include "app/MyLabel.h"
#include "bridge/IOSWrapper_objc.h"
#include "bridge/MakerLinks.h"
#include "bridge/ScreenFlags.h"
#include "host/device/DeviceProfile.h"
#include "host/foundation/Clock.h"
#include "host/foundation/Log.h"
#include "host/foundation/PercentEncoding.h"
#include "host/foundation/Printable.h"
#include "host/foundation/Random.h"
#include "host/foundation/UserDefaults.h"
#include "host/net/Fetch.h"
#include "host/runtime/ClassRegistrar.h"
#include "host/runtime/Runtime.h"
#include "host/services/Reachability.h"
#include "host/ui/AlertView.h"
#include "host/ui/Application.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/ImageView.h"
#include "host/ui/MailComposer.h"
#include "host/ui/ScrollView.h"
#include "host/ui/ViewController.h"
#include "promo/QFConfigDefaults.h"

namespace {

// Seconds from the host clock. Used for the refresh stamp and the gate deadline.
double now() { return host::Clock::current().nowSeconds(); }

// How long an action waits for the gate to finish closing before it is dropped.
constexpr double kGateCloseLimit = 5.0;

}  // namespace

// The bridge's delegate is cleared only when this screen is the latest one registered, so a newer
// listener stays in place.
CollectionScreen::~CollectionScreen() {
  IOSWrapper_objc* bridge = IOSWrapper_objc::sharedInstance();
  if (bridge->latestBridgeCallback() == this) bridge->clearDelegate();
}

void CollectionScreen::init() {
  // The weak delegate is the application's delegate object, which AppController registers before
  // it calls addQF. size is the screen size in points.
  delegate = host::Application::shared()->delegate().object();
  const host::DeviceProfile& device = host::DeviceProfile::current();
  size = host::Size{device.pointWidth(), device.pointHeight()};
}

void CollectionScreen::send(const char* selector) {
  // When the delegate is gone, nothing is sent.
  if (auto controller = delegate.lock()) host::sendMessage(host::Value(controller), selector);
}

std::shared_ptr<host::ViewController> CollectionScreen::appViewController() const {
  // Asks the delegate for "viewController" by message. The result is null when the delegate is
  // gone or the reply is not a view controller.
  auto controller = delegate.lock();
  return controller
             ? host::sendMessage(host::Value(controller), "viewController").objectAs<host::ViewController>()
             : nullptr;
}

// --- the hidden screen -------------------------------------------------------------------------

void CollectionScreen::addToView(const std::shared_ptr<host::View>& view) {
  // Every call makes a new backdrop and scroll view. oldOffset becomes the screen height only the
  // first time, when collectionView is still null, so the screen starts below the visible area.
  // refresh sets oldOffset first, so a rebuild keeps the screen's place.
  downloadedImages.clear();
  timeOfLastRefresh = now();
  canAnimate = true;
  if (!collectionView) oldOffset = size.height;
  const char* background = isTabletLayout ? "qfcs_ipad_bgsilver.png"
                           : isTallPhone  ? "qfcs_bg_ip5t.png"
                                          : "qfsc_bgsilver.png";
  iV2 = std::make_shared<host::ImageView>(host::Image::named(background));
  // The backdrop is made for the screen; without it the screen still has its size.
  iV2->setFrame(host::Rect(0, 0, size.width, size.height));
  iV2->setTag(99999);
  iV2->setUserInteractionEnabled(true);
  // With a null view, the backdrop is built but not attached anywhere.
  if (view) view->addSubview(iV2);
  collectionView = iV2;

  // The scroll view is inset 5 points, and the tablet leaves 10 points at the bottom. A 320 x 480
  // phone gives 5,5,310,470.
  host::Rect frame = isTabletLayout ? host::Rect(5, 5, size.width - 10, size.height - 15)
                                    : host::Rect(5, 5, size.width - 10, size.height - 10);
  auto scroll = std::make_shared<host::ScrollView>(frame);
  scroll->setBackgroundColor(host::Color::clear());
  scroll->setScrollEnabled(true);
  // The content height is fixed at 1800 or 1200 whatever the number of items.
  scroll->setContentSize(host::Size{frame.size.width, isTabletLayout ? 1800.0f : 1200.0f});
  collectionView->addSubview(scroll);
  sV = scroll;

  collectionView->setTransform(host::Transform::translation(0, oldOffset));
  scroll->setContentOffset(host::Point{0, 0});
}

// --- the lists ---------------------------------------------------------------------------------

std::shared_ptr<AppItem> CollectionScreen::makeItem(const MoreAppsList::Entry& entry) {
  // Copies the entry's fields and points the item weakly back at this screen. shared_from_this
  // requires the screen to be owned by a shared_ptr.
  auto item = std::make_shared<AppItem>();
  item->fileName = entry.fileName;
  item->targetUrl = entry.targetUrl;
  item->imageUrl = entry.imageUrl;
  item->appIdentifier = entry.appIdentifier;
  item->isSuggestItem = entry.isSuggestItem;
  item->cS = std::static_pointer_cast<CollectionScreen>(shared_from_this());
  return item;
}

void CollectionScreen::doOfflineVersion() {
  std::vector<std::shared_ptr<AppItem>> items;
  // The built-in list replaces iconArray, and loadContents then shows it.
  for (const MoreAppsList::Entry& entry : MoreAppsList::builtIn()) items.push_back(makeItem(entry));
  iconArray = std::move(items);
  loadContents();
}

void CollectionScreen::getAppItems() {
  receivedData.clear();
  // The built-in list is shown first, so something is on screen while the fetch runs. When the
  // network is unreachable, it stays.
  doOfflineVersion();
  host::logWrite(host::LogLevel::Debug, "get App items called\n");
  if (host::Reachability::shared().currentReachabilityStatus() == host::Reachability::NotReachable) {
    doOfflineVersion();
    return;
  }
  host::FetchRequest request;
  // A random seedVar from 0 to 49999 is appended so that repeated requests differ.
  request.url = std::string(MoreAppsList::kItemsListURL) +
                "?seedVar=" + std::to_string(host::Random::shared().next() % 50000);
  request.timeoutSeconds = 60;
  host::logWrite(host::LogLevel::Debug, "trying to download collectionscreen\n");
  std::weak_ptr<host::Object> weak = weak_from_this();
  // If the screen is gone when the reply arrives, the reply is dropped. A failure logs the status
  // when there is no error text.
  host::fetchAsync(request, [weak](const host::FetchResponse& response) {
    auto self = std::static_pointer_cast<CollectionScreen>(weak.lock());
    if (!self) return;
    if (!response.ok) {
      // The built-in list stays.
      host::logWrite("CollectionScreen -- Connection failed: " +
                     (response.error.empty() ? "status " + std::to_string(response.status)
                                             : host::printable(response.error)) +
                     "\n");
      return;
    }
    // The whole body is handed over in one piece, then loading is finished.
    self->didReceiveData(response.body);
    self->connectionDidFinishLoading();
  });
}

void CollectionScreen::didReceiveData(const std::string& bytes) {
  receivedData += bytes;
  host::logWrite(host::LogLevel::Debug, "More data.\n");
}

void CollectionScreen::connectionDidFinishLoading() {
  host::logWrite(host::LogLevel::Debug,
                 "CollectionScreen -- Connection successful. " + std::to_string(receivedData.size()) + "\n");
  // The data is moved out and the buffer cleared, so the next fetch starts empty.
  std::string data = std::move(receivedData);
  receivedData.clear();
  std::weak_ptr<host::Object> weak = weak_from_this();
  // The list is read on the background queue and published on the main run loop, where the
  // screen reads it.
  host::RunLoop::main().postBackground([weak, data] {
    // Parsing runs off the main thread. The entries are copied by value into the task posted back
    // to the main run loop.
    std::vector<MoreAppsList::Entry> entries;
    bool read = MoreAppsList::parse(data, entries);
    for (const MoreAppsList::Entry& e : entries)
      host::logWrite(host::LogLevel::Debug, "imageUrlStr is " + host::printable(e.imageUrl) + "\n");
    host::RunLoop::main().post([weak, read, entries] {
      auto self = std::static_pointer_cast<CollectionScreen>(weak.lock());
      if (!self) return;
      // A parse failure or an empty list falls back to the built-in list.
      if (!read || entries.empty()) {
        self->doOfflineVersion();
        return;
      }
      std::vector<std::shared_ptr<AppItem>> items;
      for (const MoreAppsList::Entry& e : entries) items.push_back(self->makeItem(e));
      self->publishList(std::move(items));
    });
  });
}

// iconArray is replaced here but not displayed until the next loadContents.
void CollectionScreen::publishList(std::vector<std::shared_ptr<AppItem>> items) {
  // Shown at the next rebuild.
  iconArray = std::move(items);
  receivedData.clear();
}

void CollectionScreen::customeLoaderTest(const host::Value& list) {
  std::vector<std::shared_ptr<AppItem>> items;
  for (const host::Value& entry : list.list()) {
    if (entry.type() != host::Value::Type::Dictionary) continue;
    MoreAppsList::Entry e;
    e.imageUrl = entry["image_url"].text();
    e.fileName = MoreAppsList::fileNameFromImageURL(e.imageUrl);
    e.targetUrl = entry["item_link"].text();
    e.appIdentifier = entry["app_identifier"].text() + "://";
    e.isSuggestItem = e.fileName == MoreAppsList::kSuggestionFileName;
    auto item = makeItem(e);
    std::string icon = entry["iconImage"].text();
    // The named icon is set only when iconImage is given.
    if (!icon.empty()) item->image = host::Image::named(icon);
    items.push_back(item);
  }
  if (items.empty()) {
    doOfflineVersion();
    return;
  }
  iconArray = std::move(items);
}

// --- showing and hiding ------------------------------------------------------------------------

void CollectionScreen::redButtonPressed(const host::Value&) {
  host::logWrite(host::LogLevel::Debug, "red button pressed\n");
  // canAnimate blocks further presses until a slide has settled.
  if (!canAnimate || !collectionView) return;
  float t = collectionView->transform().ty;
  std::shared_ptr<host::View> root = collectionView;
  std::weak_ptr<host::Object> weak = weak_from_this();
  // Only the two resting positions act. A ty equal to the screen height means the screen is hidden
  // and slides in; a ty of 0 means it is shown and slides out.
  if (t == size.height) {
    // Contents are rebuilt before the screen slides in, and the engine is stopped while the screen
    // covers it.
    loadContents();
    send("stopEngine");
    host::View::animate(
        kShowDuration, 0, host::kAnimationCurveEaseInOut,
        [root] { root->setTransform(host::Transform::identity()); },
        [weak](bool finished) {
          if (auto self = std::static_pointer_cast<CollectionScreen>(weak.lock()))
            self->animationDidStop(finished);
        });
    // On the first showing, the scroll jumps to 1500 or 800, then scrolls back to 150 or 80 after
    // kPressPause.
    if (!shownFirstTime) {
      shownFirstTime = true;
      if (auto scroll = sV.lock())
        scroll->setContentOffset(host::Point{0, isTabletLayout ? 1500.0f : 800.0f});
      host::RunLoop::main().addTimer(kPressPause, false, [weak] {
        if (auto self = std::static_pointer_cast<CollectionScreen>(weak.lock())) self->shownFirstTimeScroll();
      });
    }
    canAnimate = false;
  } else if (t == 0) {
    float height = size.height;
    host::View::animate(kHideDuration,
                        [root, height] { root->setTransform(host::Transform::translation(0, height)); });
    canAnimate = false;
    // hideQF hides the delegate's two buttons.
    send("hideQF");
  }
  // Runs in both branches, and when neither ran. After kPressPause canAnimate is true again, and
  // setCanAnimate also sends startEngine.
  host::RunLoop::main().addTimer(kPressPause, false, [weak] {
    if (auto self = std::static_pointer_cast<CollectionScreen>(weak.lock())) self->setCanAnimate(true);
  });
}

void CollectionScreen::setCanAnimate(bool value) {
  // startEngine is sent whatever value is passed.
  canAnimate = value;
  send("startEngine");
}

// The finished flag is ignored.
void CollectionScreen::animationDidStop(bool) { canAnimate = true; }

// Does nothing once the scroll view is gone.
void CollectionScreen::shownFirstTimeScroll() {
  auto scroll = sV.lock();
  if (!scroll) return;
  float target = isTabletLayout ? 150.0f : 80.0f;
  std::weak_ptr<host::Object> weak = weak_from_this();
  host::View::animate(
      kFirstScrollDuration, 0, host::kAnimationCurveEaseInOut,
      [scroll, target] {
        scroll->setContentOffset(host::Point{0, target});
      },
      [weak](bool finished) {
        if (auto self = std::static_pointer_cast<CollectionScreen>(weak.lock()))
          self->animationDidStop(finished);
      });
}

void CollectionScreen::refreshCollectionScreen() {
  // Only logs.
  host::logWrite(host::LogLevel::Debug, "calling refreshCollectionscreen\n");
}

void CollectionScreen::removeFromView(const std::shared_ptr<host::View>&) {
  if (collectionView) collectionView->removeFromSuperview();
}

void CollectionScreen::refresh() {
  // The lists and views are cleared. oldOffset is taken from the current transform before the
  // screen is removed, so the rebuilt screen keeps its shown or hidden place under the
  // controller's view.
  if (auto scroll = sV.lock()) scroll->removeFromSuperview();
  iconArray.clear();
  addIconButtons.clear();
  starButtons.clear();
  starEntries_.clear();
  if (collectionView) {
    oldOffset = collectionView->transform().ty;
    collectionView->removeFromSuperview();
  }
  auto controller = appViewController();
  addToView(controller ? controller->view() : nullptr);
}

// --- outward actions ---------------------------------------------------------------------------

std::string CollectionScreen::reviewPageURL() {
  // The stored APP_ID is percent-encoded between the base and the query.
  return MoreAppsList::kReviewPageBase +
         host::percentEncode(host::UserDefaults::standard().stringForKey("APP_ID")) +
         MoreAppsList::kReviewPageQuery;
}

void CollectionScreen::actBehindGate(std::function<void()> action) {
  // One action waits at a time; a new call replaces one not yet passed. The screen registers for
  // the bridge's callback, then the gate is shown.
  pendingGateAction_ = std::move(action);
  iOSBridge::IOSWrapper* bridge = iOSBridge::IOSWrapper::getInstance();
  bridge->listenForSwipe(this);
  bridge->showParentalGate();
}

void CollectionScreen::gatePassed() {
  // The action is moved out and cleared before running, so a gate opened inside it starts fresh.
  // The bridge's delegate is cleared only if it is still this screen.
  std::function<void()> action = std::move(pendingGateAction_);
  pendingGateAction_ = nullptr;
  if (IOSWrapper_objc::sharedInstance()->latestBridgeCallback() == this)
    iOSBridge::IOSWrapper::getInstance()->clearDelegate();
  if (action) afterGateClosed(std::move(action));
}

void CollectionScreen::promptCancelled() {
  // The child closed the gate: the waiting action, or one released and waiting for the gate to
  // finish closing, is dropped.
  ++gateCancels_;
  pendingGateAction_ = nullptr;
  if (IOSWrapper_objc::sharedInstance()->latestBridgeCallback() == this)
    iOSBridge::IOSWrapper::getInstance()->clearDelegate();
}

void CollectionScreen::afterGateClosed(std::function<void()> action) {
  // The pass arrives as the gate starts to close; what follows may present a screen of its own
  // from the same controller, so it waits until that controller presents nothing.
  std::weak_ptr<host::Object> weak = weak_from_this();
  // Polls on every run-loop turn, with interval 0 and repeating, until the app's controller
  // presents nothing, for at most kGateCloseLimit seconds. cancels is the counter at the start.
  double deadline = now() + kGateCloseLimit;
  unsigned cancels = gateCancels_;
  // The timer id is kept in a shared_ptr so the repeating lambda can cancel itself.
  auto timer = std::make_shared<host::RunLoop::TimerId>();
  *timer = host::RunLoop::main().addTimer(0, true, [weak, action, deadline, timer, cancels] {
    auto self = std::static_pointer_cast<CollectionScreen>(weak.lock());
    if (self && self->gateCancels_ != cancels) {
      host::RunLoop::main().cancelTimer(*timer);
      return;
    }
    auto presenter = self ? self->appViewController() : nullptr;
    bool free = !presenter || !presenter->presentedViewController();
    // Keeps waiting while something is presented and the deadline has not passed. Past the
    // deadline the action is dropped and logged. If the screen is gone, the timer stops silently.
    if (self && !free && now() < deadline) return;
    host::RunLoop::main().cancelTimer(*timer);
    if (self && free)
      action();
    else if (self)
      host::logWrite("CollectionScreen: the parental gate did not close; nothing follows\n");
  });
}

void CollectionScreen::rateButton(const host::Value& sender) {
  auto view = sender.objectAs<host::View>();
  // isTopRateButton records whether the sender carries the tag 45534.
  isTopRateButton = view && view->tag() == 45534;
  auto alert =
      std::make_shared<host::AlertView>("Please Rate Us!",
                                        "If you like this Quillfen App please rate it on the App Store. You "
                                        "can send us your ideas in the review! "
                                        "We read everything!",
                                        shared_from_this(), "No thanks", std::vector<std::string>{"Sure!"});
  // The tag lets alertViewDidDismiss recognise this alert among others.
  alert->setTag(kRateAlertTag);
  alert->show();
}

void CollectionScreen::alertViewDidDismiss(const host::Value& alert, int buttonIndex) {
  auto view = alert.objectAs<host::View>();
  // Any other alert, or any button index other than 1, does nothing.
  if (!view || view->tag() != kRateAlertTag || buttonIndex != 1) return;
  actBehindGate([] { host::Application::shared()->openURL(reviewPageURL()); });
}

void CollectionScreen::followButton(const host::Value&) {
  actBehindGate([] { host::Application::shared()->openURL(iOSBridge::kFacebookPageURL); });
}

// presentMail replaces "%@" with the APP_TITLE setting.
void CollectionScreen::displayComposerSheet() { presentMail("Game Feedback - %@"); }

void CollectionScreen::displayCobbitComposerSheet() {
  send("playSelectSound");
  presentMail("New App Suggestion from %@");
}

void CollectionScreen::presentMail(const std::string& subjectFormat) {
  // Checked before the gate and again after it, since the gate may take a while.
  if (!host::MailComposer::canSendMail()) {
    host::logWrite("CollectionScreen: this device cannot send mail\n");
    return;
  }
  std::weak_ptr<host::Object> weak = weak_from_this();
  actBehindGate([weak, subjectFormat] {
    auto self = std::static_pointer_cast<CollectionScreen>(weak.lock());
    auto presenter = self ? self->appViewController() : nullptr;
    if (!presenter || !host::MailComposer::canSendMail()) return;
    auto composer = std::make_shared<host::MailComposer>();
    // The engine stops while the composer is shown. mailComposeControllerDidFinish restarts it and
    // dismisses the composer.
    self->send("stopEngine");
    composer->setMailComposeDelegate(self);
    QFConfigDefaults* config = QFConfigDefaults::sharedInstance();
    std::string title = config ? config->getString("APP_TITLE") : std::string();
    std::string subject = subjectFormat;
    // The first "%@" becomes the title, so a title "Pups" gives "Game Feedback - Pups". Without a
    // configuration the title is empty.
    subject.replace(subject.find("%@"), 2, title);
    composer->setSubject(subject);
    composer->setToRecipients({MoreAppsList::kSupportMailAddress});
    composer->setMessageBody("Hi Quillfen!", false);
    presenter->present(composer, true);
  });
}

// The result and the error are ignored.
void CollectionScreen::mailComposeControllerDidFinish(const std::shared_ptr<host::ViewController>&, int,
                                                      const host::Value&) {
  send("startEngine");
  if (auto presenter = appViewController()) presenter->dismiss(true);
}

// --- the unused download of one image -----------------------------------------------------------

void CollectionScreen::downloadImageFromInternet(const std::string& address, int index) {
  // Only the latest loader is kept.
  asynchImage = std::make_shared<InternetImage>();
  asynchImage->initWithUrlAndTag(address, index);
  asynchImage->downloadImage(shared_from_this());
}

// A fixed 322 x 452 holder centred at 100,100 fades in over 1 second on the collection view.
void CollectionScreen::internetImageReady(const std::shared_ptr<InternetImage>& loader, int) {
  if (!loader || !collectionView) return;
  auto holder = std::make_shared<host::View>(host::Rect(0, 0, 322, 452));
  holder->setCenter(host::Point{100, 100});
  auto picture = std::make_shared<host::ImageView>(host::Rect(0, 0, 322, 452));
  picture->setImage(loader->Image);
  holder->addSubview(picture);
  holder->setAlpha(0);
  collectionView->addSubview(holder);
  host::View::animate(1.0, [holder] { holder->setAlpha(1); });
}

// --- the runtime class -------------------------------------------------------------------------

namespace {

using host::Arguments;
using host::Value;
using Screen = CollectionScreen;

void build(host::RuntimeClass& cls) {
  // "new" runs init, so the delegate and size are set. "init" runs it again and returns the same
  // object.
  cls.addClassMethod("new", [](const Arguments&) {
    auto screen = std::make_shared<CollectionScreen>();
    screen->init();
    return Value(screen);
  });
  cls.addMethod<Screen>("init", [](Screen& self, const Arguments&) {
    self.init();
    return Value(self.shared_from_this());
  });
  auto action = [&cls](const char* selector, void (Screen::*member)()) {
    cls.addMethod<Screen>(selector, [member](Screen& self, const Arguments&) {
      (self.*member)();
      return Value();
    });
  };
  // Like action, but passes args[0] to a member that takes the sender.
  auto withSender = [&cls](const char* selector, void (Screen::*member)(const Value&)) {
    cls.addMethod<Screen>(selector, [member](Screen& self, const Arguments& args) {
      (self.*member)(args[0]);
      return Value();
    });
  };
  action("getAppItems", &Screen::getAppItems);
  action("loadContents", &Screen::loadContents);
  action("loadContentsAlternate", &Screen::loadContentsAlternate);
  action("doOfflineVersion", &Screen::doOfflineVersion);
  action("updateStars", &Screen::updateStars);
  action("refreshCollectionScreen", &Screen::refreshCollectionScreen);
  action("displayComposerSheet", &Screen::displayComposerSheet);
  action("displayCobbitComposerSheet", &Screen::displayCobbitComposerSheet);
  action("refresh", &Screen::refresh);
  withSender("redButtonPressed:", &Screen::redButtonPressed);
  withSender("rateButton:", &Screen::rateButton);
  withSender("followButton:", &Screen::followButton);
  withSender("customeLoaderTest:", &Screen::customeLoaderTest);
  cls.addMethod<Screen>("addToView:", [](Screen& self, const Arguments& args) {
    self.addToView(args[0].objectAs<host::View>());
    return Value();
  });
  cls.addMethod<Screen>("removeFromView:", [](Screen& self, const Arguments& args) {
    self.removeFromView(args[0].objectAs<host::View>());
    return Value();
  });
  // The argument is ignored and true is always set.
  cls.addMethod<Screen>("setCanAnimate:", [](Screen& self, const Arguments&) {
    self.setCanAnimate(true);
    return Value();
  });
  cls.addMethod<Screen>("animationDidStop:finished:", [](Screen& self, const Arguments& args) {
    // The second argument is the finished flag.
    self.animationDidStop(args[1].boolValue());
    return Value();
  });
  cls.addMethod<Screen>("shownFirstTimeScroll:", [](Screen& self, const Arguments&) {
    self.shownFirstTimeScroll();
    return Value();
  });
  cls.addMethod<Screen>("alertView:didDismissWithButtonIndex:", [](Screen& self, const Arguments& args) {
    // The button index is narrowed to int.
    self.alertViewDidDismiss(args[0], int(args[1].integerValue()));
    return Value();
  });
  cls.addMethod<Screen>("mailComposeController:didFinishWithResult:error:",
                        [](Screen& self, const Arguments& args) {
                          self.mailComposeControllerDidFinish(args[0].objectAs<host::ViewController>(),
                                                              int(args[1].integerValue()), args[2]);
                          return Value();
                        });
  addInternetImageDelegateMethods<Screen>(cls);
  // Properties.
  cls.addMethod<Screen>("collectionView", [](Screen& self, const Arguments&) {
    return self.collectionView ? Value(self.collectionView) : Value();
  });
  cls.addMethod<Screen>("setCollectionView:", [](Screen& self, const Arguments& args) {
    self.collectionView = args[0].objectAs<host::View>();
    return Value();
  });
  cls.addMethod<Screen>("sV", [](Screen& self, const Arguments&) {
    auto scroll = self.sV.lock();
    return scroll ? Value(scroll) : Value();
  });
  cls.addMethod<Screen>("setSV:", [](Screen& self, const Arguments& args) {
    self.sV = args[0].objectAs<host::ScrollView>();
    return Value();
  });
  cls.addMethod<Screen>("timeOfLastLoadContents",
                        [](Screen& self, const Arguments&) { return Value(self.timeOfLastLoadContents); });
  cls.addMethod<Screen>("setTimeOfLastLoadContents:", [](Screen& self, const Arguments& args) {
    self.timeOfLastLoadContents = args[0].doubleValue();
    return Value();
  });
  cls.addMethod<Screen>("timeOfLoad", [](Screen& self, const Arguments&) { return Value(self.timeOfLoad); });
  cls.addMethod<Screen>("setTimeOfLoad:", [](Screen& self, const Arguments& args) {
    self.timeOfLoad = args[0].doubleValue();
    return Value();
  });
  cls.addMethod<Screen>("receivedData", [](Screen& self, const Arguments&) { return Value(self.receivedData); });
  cls.addMethod<Screen>("setReceivedData:", [](Screen& self, const Arguments& args) {
    self.receivedData = args[0].text();
    return Value();
  });
  cls.addMethod<Screen>("downloadedImages", [](Screen& self, const Arguments&) {
    Value::List images;
    for (auto& image : self.downloadedImages) images.emplace_back(image);
    return Value(images);
  });
  // Keeps the images of the list (anything else in it is left out).
  cls.addMethod<Screen>("setDownloadedImages:", [](Screen& self, const Arguments& args) {
    std::vector<std::shared_ptr<host::Image>> images;
    for (const Value& entry : args[0].list())
      if (auto image = entry.objectAs<host::Image>()) images.push_back(image);
    self.downloadedImages = std::move(images);
    return Value();
  });
  // Read-only: no setter is registered for iconArray.
  cls.addMethod<Screen>("iconArray", [](Screen& self, const Arguments&) {
    Value::List items;
    for (auto& item : self.iconArray) items.emplace_back(item);
    return Value(items);
  });
}

host::ClassRegistrar collectionScreenClass("CollectionScreen", build);

}  // namespace

// Does nothing; registration already happens through the static registrar above.
void CollectionScreen::registerRuntimeClasses() {}
