// Shared screen actions.
#include "framework/ScreenActions.h"

#include "framework/ParentalGateViewController.h"
#include "host/services/Analytics.h"

// Every event goes out with an empty dictionary as its parameters; only the name varies.
void ScreenActions::logEvent(const char* name) {
  host::Analytics::shared().logEvent(name, host::Value(host::Value::Dictionary{}));
}

void ScreenActions::openPageBehindGate(const std::shared_ptr<host::ViewController>& asker, void (*open)()) {
  // The lambda holds its own copy of the function pointer.
  ParentalGateViewController::showOver(asker, [open] { open(); });
}
