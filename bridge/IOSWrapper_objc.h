// The runtime-object partner of the bridge facade: it holds the one engine callback waiting for
// a passed parental gate and observes the framework's "ParentalGatePassed" and
// "ParentalGateCancelled" notifications for it. The framework answers a request for its gate with
// the gate it shows and posts both with that gate as the object: only the gate the bridge asked
// for counts, once per showing; a post from any other poster (or repeated) only logs. A gate
// closed without a pass tells the callback promptCancelled. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "bridge/IOSWrapper.h"
#include "host/runtime/Object.h"
#include "host/runtime/Value.h"

class IOSWrapper_objc : public host::Object {
 public:
  // The notification the framework posts when its gate is passed.
  static constexpr const char* kParentalGatePassedNotification = "ParentalGatePassed";
  // The notification the framework posts when a gate the app asked for closes without a pass.
  static constexpr const char* kParentalGateCancelledNotification = "ParentalGateCancelled";

  // The one instance, made on first use (with no callback) and kept for the process.
  static IOSWrapper_objc* sharedInstance();

  std::string runtimeClassName() const override { return "IOSWrapper_objc"; }

  // Stores callback (not retained) as the waiting one, replacing any earlier.
  void listenForSwipe(iOSBridge::Callbacks::BridgeCallback* callback);
  // One observation of each gate notification, however often called.
  void registerForParentalGateNotifications();
  // The framework's answer to a request for its gate: the gate it shows, whose outcome alone
  // reaches the callback. Nil (no gate could be shown) keeps waiting on a gate asked for earlier
  // that is still up, else tells the callback promptCancelled.
  void waitForGate(const host::Value& gate);
  // The framework's notifications: the waiting callback's gatePassed, or promptCancelled, when
  // the notification's object is the gate asked for. The callback stays stored.
  void parentalGatePassed(const host::Value& notification);
  void parentalGateCancelled(const host::Value& notification);
  // Sends hideProgressHUD to the application delegate.
  void hideProgressHUD();
  void clearDelegate();
  // A new mail with subject and body in the desktop's mail program (a mailto URL).
  void displayComposerSheet(const std::string& subject, const std::string& body);

  iOSBridge::Callbacks::BridgeCallback* latestBridgeCallback() const { return latestBridgeCallback_; }
  // True while a gate the bridge asked for is showing and has not reported its outcome.
  bool isGateArmed() const { return !askedGate_.expired(); }

 private:
  // Whether notification comes from the gate asked for; logs when it does not.
  bool fromAskedGate(const host::Value& notification) const;

  iOSBridge::Callbacks::BridgeCallback* latestBridgeCallback_ = nullptr;  // not retained
  std::weak_ptr<host::Object> askedGate_;  // not retained: the framework presents it
};
