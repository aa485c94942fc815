// The store product sheet stand-in: a screen that loads one store item by its identifier and
// then shows a simple page with that identifier and a close button. Loading ends on the main run
// loop after a settable delay on the host clock, with a settable outcome; every identifier asked
// for is recorded. The close button sends "productViewControllerDidFinish:" (with the sheet) to
// the delegate through the message runtime; closing is the delegate's business. Main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/ui/ViewController.h"

namespace host {

class Button;
class Label;

class StoreSheet : public ViewController {
 public:
  using LoadCompletion = std::function<void(bool loaded, const std::string& error)>;

  StoreSheet() = default;
  std::string runtimeClassName() const override { return "StoreSheet"; }

  // The delegate (not retained) that hears the close button.
  void setDelegate(const std::shared_ptr<Object>& delegate) { delegate_ = delegate; }
  std::shared_ptr<Object> delegate() const { return delegate_.lock(); }

  // Starts loading the item; completion (may be empty) runs once on the main run loop when the
  // load ends. An empty identifier fails. A second load replaces the identifier shown.
  void loadProduct(const std::string& itemIdentifier, LoadCompletion completion);
  const std::string& itemIdentifier() const { return itemIdentifier_; }

  // The page: the identifier ("storeSheetItem") and the close button ("storeSheetClose").
  void loadView() override;
  void closeButtonPressed();

  // --- settings and record (tests; they hold for every sheet) ---
  // Whether loads succeed (the default) and the error text of a failed one.
  static void setLoadOutcome(bool succeeds, const std::string& error = "the item could not be loaded");
  // Seconds from loadProduct to the end of the load (0 by default: the next run-loop pass).
  static void setLoadDelay(double seconds);
  // Every identifier loadProduct was asked for, in order.
  static std::vector<std::string> requestedIdentifiers();
  // Back to succeeding at once with an empty record.
  static void reset();

 private:
  std::weak_ptr<Object> delegate_;
  std::string itemIdentifier_;
  std::shared_ptr<Label> itemLabel_;
};

}  // namespace host
