// The bridge's runtime object: the waiting gate callback, the gate observation and the messages
// it forwards to the application delegate.
#include "bridge/IOSWrapper_objc.h"

#include "bridge/PercentEncoding.h"
#include "host/foundation/Log.h"
#include "host/foundation/NotificationCenter.h"
#include "host/runtime/ClassRegistrar.h"
#include "host/runtime/Runtime.h"
#include "host/ui/Application.h"

namespace {

// Owns the one instance: registerForParentalGateNotifications gives shared_from_this() to the
// notification centre, so the object must already be held by this shared_ptr.
std::shared_ptr<IOSWrapper_objc>& instance() {
  static std::shared_ptr<IOSWrapper_objc> shared;
  return shared;
}

// What the runtime (and so the notification centre) can send the object.
void build(host::RuntimeClass& cls) {
  using host::Arguments;
  using host::Value;
  // Makes the instance first if needed, so a runtime caller of sharedInstance always gets the
  // object rather than an empty pointer.
  cls.addClassMethod("sharedInstance", [](const Arguments&) {
    IOSWrapper_objc::sharedInstance();
    return Value(instance());
  });
  cls.addMethod<IOSWrapper_objc>("registerForParentalGateNotifications", [](IOSWrapper_objc& self, const Arguments&) {
    self.registerForParentalGateNotifications();
    return Value();
  });
  // The notification centre passes the posted notification as the first argument; its "object"
  // entry names the gate that posted it.
  cls.addMethod<IOSWrapper_objc>("parentalGatePassed:", [](IOSWrapper_objc& self, const Arguments& args) {
    self.parentalGatePassed(args[0]);
    return Value();
  });
  cls.addMethod<IOSWrapper_objc>("parentalGateCancelled:", [](IOSWrapper_objc& self, const Arguments& args) {
    self.parentalGateCancelled(args[0]);
    return Value();
  });
  cls.addMethod<IOSWrapper_objc>("hideProgressHUD", [](IOSWrapper_objc& self, const Arguments&) {
    self.hideProgressHUD();
    return Value();
  });
  cls.addMethod<IOSWrapper_objc>("clearDelegate", [](IOSWrapper_objc& self, const Arguments&) {
    self.clearDelegate();
    return Value();
  });
  // The first argument is the subject and the second the body, both taken as text.
  cls.addMethod<IOSWrapper_objc>("displayComposerSheetWithSubject:andMessageBody:",
                                 [](IOSWrapper_objc& self, const Arguments& args) {
                                   self.displayComposerSheet(args[0].text(), args[1].text());
                                   return Value();
                                 });
}

// Registers the class at static initialisation under the same name runtimeClassName answers.
host::ClassRegistrar iosWrapperClass("IOSWrapper_objc", build);

}  // namespace

IOSWrapper_objc* IOSWrapper_objc::sharedInstance() {
  // Thread-safe first construction.
  static IOSWrapper_objc* const shared = [] {
    // The local static's lambda runs once, so the owning pointer is set once and every later call
    // returns the same object.
    instance() = std::make_shared<IOSWrapper_objc>();
    instance()->clearDelegate();
    return instance().get();
  }();
  return shared;
}

void IOSWrapper_objc::listenForSwipe(iOSBridge::Callbacks::BridgeCallback* callback) {
  host::logWrite(host::LogLevel::Debug, "listenforswipe\n");
  // Replaces any earlier callback without telling it; only the newest one hears the outcome of the
  // gate.
  latestBridgeCallback_ = callback;
  host::logWrite(host::LogLevel::Debug, "check for swipe\n");
}

void IOSWrapper_objc::registerForParentalGateNotifications() {
  host::NotificationCenter& center = host::NotificationCenter::defaultCenter();
  // Drops any earlier observations first, so calling this again still leaves one observation of
  // each notification.
  center.removeObserver(static_cast<host::Object*>(this));
  // The selector names match those added in build, so the centre reaches the methods through the
  // runtime.
  center.addObserver(shared_from_this(), "parentalGatePassed:", kParentalGatePassedNotification);
  center.addObserver(shared_from_this(), "parentalGateCancelled:", kParentalGateCancelledNotification);
}

void IOSWrapper_objc::waitForGate(const host::Value& gate) {
  // askedGate_ is a weak pointer, so once the framework lets go of the gate it expires and later
  // posts for it are ignored.
  if (auto shown = gate.object()) {
    askedGate_ = shown;
    return;
  }
  // A gate asked for earlier and still up (the framework shows one at a time) answers this
  // request too.
  if (!askedGate_.expired()) return;
  host::logWrite("IOSWrapper -> no parental gate was shown\n");
  if (latestBridgeCallback_) latestBridgeCallback_->promptCancelled();
}

bool IOSWrapper_objc::fromAskedGate(const host::Value& notification) const {
  auto asked = askedGate_.lock();
  if (!asked) {
    // Nobody here asked for a gate (or this showing has ended): nothing proceeds.
    host::logWrite("IOSWrapper -> no parental gate was asked for; ignored\n");
    return false;
  }
  // Compares by object identity, so a post whose object is any other gate, or none, is ignored.
  if (notification["object"].object() != asked) {
    host::logWrite("IOSWrapper -> not from the parental gate that was asked for; ignored\n");
    return false;
  }
  return true;
}

void IOSWrapper_objc::parentalGatePassed(const host::Value& notification) {
  host::logWrite(host::LogLevel::Debug, "IOSWrapper -> got parental gate passed\n");
  if (!fromAskedGate(notification)) return;
  // Cleared before the callback runs, so a repeated post for this showing is ignored, and a gate
  // the callback itself asks for is not wiped afterwards.
  askedGate_.reset();
  // The showing still counts as used up even when no callback is waiting.
  if (!latestBridgeCallback_) {
    host::logWrite("IOSWrapper -> no callback waits for the parental gate\n");
    return;
  }
  latestBridgeCallback_->gatePassed();
}

void IOSWrapper_objc::parentalGateCancelled(const host::Value& notification) {
  if (!fromAskedGate(notification)) return;
  askedGate_.reset();
  host::logWrite("IOSWrapper -> the parental gate closed without a pass\n");
  if (latestBridgeCallback_) latestBridgeCallback_->promptCancelled();
}

void IOSWrapper_objc::hideProgressHUD() {
  const host::Value& delegate = host::Application::shared()->delegate();
  if (delegate.isNil()) {
    host::logWrite("IOSWrapper -> no application delegate to hide the progress view\n");
    return;
  }
  // Sent by name through the runtime, so the delegate's own hideProgressHUD decides what happens
  // when no progress view is shown.
  host::sendMessage(delegate, "hideProgressHUD");
}

// The callback is not retained, so an implementer calls this before it is destroyed.
void IOSWrapper_objc::clearDelegate() { latestBridgeCallback_ = nullptr; }

void IOSWrapper_objc::displayComposerSheet(const std::string& subject, const std::string& body) {
  // Subject and body are percent-encoded so a character such as "&" (sent as %26) cannot split the
  // mailto query.
  host::Application::shared()->openURL("mailto:?subject=" + iOSBridge::percentEncode(subject) +
                                      "&body=" + iOSBridge::percentEncode(body));
}
