// The runtime-object partner of the bridge facade: it holds the one engine callback waiting for
// a passed parental gate and observes the framework's "ParentalGatePassed" notification for it.
// A pass reaches the callback only while a gate the bridge asked for is showing, and only once
// per showing: a notification from any other poster, or repeated, only logs.
// Main thread only.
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

  // The one instance, made on first use (with no callback) and kept for the process.
  static IOSWrapper_objc* sharedInstance();

  std::string runtimeClassName() const override { return "IOSWrapper_objc"; }

  // Stores callback (not retained) as the waiting one, replacing any earlier.
  void listenForSwipe(iOSBridge::Callbacks::BridgeCallback* callback);
  // One observation of "ParentalGatePassed", however often called; arms the next pass.
  void registerForParentalGateNotifications();
  // The framework's notification: calls the waiting callback's gatePassed when a gate is armed.
  // The callback stays stored.
  void parentalGatePassed(const host::Value& notification);
  // Sends hideProgressHUD to the application delegate.
  void hideProgressHUD();
  void clearDelegate();
  // A new mail with subject and body in the desktop's mail program (a mailto URL).
  void displayComposerSheet(const std::string& subject, const std::string& body);

  iOSBridge::Callbacks::BridgeCallback* latestBridgeCallback() const { return latestBridgeCallback_; }
  // True between registerForParentalGateNotifications and the pass it arms.
  bool isGateArmed() const { return gateArmed_; }

 private:
  iOSBridge::Callbacks::BridgeCallback* latestBridgeCallback_ = nullptr;  // not retained
  bool gateArmed_ = false;
};
