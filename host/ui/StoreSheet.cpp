// The store sheet stand-in: timed loads and a page with a close button.
#include "host/ui/StoreSheet.h"

#include "host/foundation/Log.h"
#include "host/foundation/Printable.h"
#include "host/foundation/RunLoop.h"
#include "host/runtime/Runtime.h"
#include "host/ui/Button.h"
#include "host/ui/Label.h"
#include "host/ui/Window.h"

namespace host {

namespace {

// One settings record shared by every sheet and by the static setters; reset() swaps in a fresh
// one, so loads succeed with no delay and the record is empty.
struct SheetSettings {
  bool succeeds = true;
  std::string error = "the item could not be loaded";
  double delay = 0;
  std::vector<std::string> requested;
};

// A function-local static, built on first call, so every caller reaches the same record whichever
// sheet or setter asks first.
SheetSettings& settings() {
  static SheetSettings s;
  return s;
}

}  // namespace

void StoreSheet::setLoadOutcome(bool succeeds, const std::string& error) {
  settings().succeeds = succeeds;
  settings().error = error;
}

// Negative delays clamp to zero; for example, -2 becomes 0, the same as the default.
void StoreSheet::setLoadDelay(double seconds) { settings().delay = seconds > 0 ? seconds : 0; }

// Returned by value, so later loads do not change a list the caller already holds.
std::vector<std::string> StoreSheet::requestedIdentifiers() { return settings().requested; }

void StoreSheet::reset() { settings() = SheetSettings(); }

// The outcome is decided now from the current settings, and only its delivery waits for the timer.
// Changing the settings after this call does not affect this load. The identifier is recorded and
// shown even when the load fails.
void StoreSheet::loadProduct(const std::string& itemIdentifier, LoadCompletion completion) {
  SheetSettings& s = settings();
  s.requested.push_back(itemIdentifier);
  itemIdentifier_ = itemIdentifier;
  if (itemLabel_) itemLabel_->setText("Store item " + itemIdentifier_);
  // An empty identifier fails even when loads are set to succeed, and its own error text wins over
  // the configured one. For example, succeeds=true with "" gives loaded=false and "no item
  // identifier".
  bool loaded = s.succeeds && !itemIdentifier.empty();
  std::string error = loaded                   ? std::string()
                      : itemIdentifier.empty() ? std::string("no item identifier")
                                               : s.error;
  if (!loaded) {
    logWrite("StoreSheet: loading item \"" + printable(itemIdentifier) + "\" failed: " + printable(error) +
             "\n");
  }
  // The timer captures copies of completion, loaded and error, not the sheet, so the completion
  // still runs if the sheet is gone by then.
  RunLoop::main().addTimer(s.delay, false, [completion, loaded, error] {
    if (completion) completion(loaded, error);
  });
}

void StoreSheet::loadView() {
  Window* key = Window::keyWindow();
  // With no key window the page falls back to a 320 by 480 point screen.
  Rect screen = key ? key->bounds() : Rect(0, 0, 320, 480);
  auto page = std::make_shared<View>(screen);
  page->setBackgroundColor(Color::white());

  auto bar = std::make_shared<View>(Rect(0, 0, screen.size.width, 64));
  bar->setBackgroundColor(Color::rgb255(242, 242, 247));
  page->addSubview(bar);

  // Kept in itemLabel_ so a loadProduct call after the page exists can retitle it. Before any load
  // the label reads "Store item " with an empty identifier.
  itemLabel_ = std::make_shared<Label>(Rect(16, 80, screen.size.width - 32, 30));
  itemLabel_->setAccessibilityIdentifier("storeSheetItem");
  itemLabel_->setTextAlignment(TextAlignment::Center);
  itemLabel_->setText("Store item " + itemIdentifier_);
  page->addSubview(itemLabel_);

  auto close = std::make_shared<Button>(Rect(screen.size.width - 80, 20, 72, 36));
  close->setAccessibilityIdentifier("storeSheetClose");
  close->setTitle("Done");
  close->setTitleColor(Color::rgb255(0, 122, 255));
  // The action holds only a weak reference, so the button does not own the sheet; once the sheet
  // is gone a tap does nothing.
  std::weak_ptr<Object> weakSelf = weak_from_this();
  close->addAction(kControlEventTouchUpInside, [weakSelf](Control&) {
    // The cast holds because weakSelf came from this StoreSheet.
    if (auto self = std::static_pointer_cast<StoreSheet>(weakSelf.lock())) self->closeButtonPressed();
  });
  page->addSubview(close);
  setView(page);
}

void StoreSheet::closeButtonPressed() {
  // The delegate is held weakly; if it has been released, the press is only logged.
  auto delegate = delegate_.lock();
  if (!delegate) {
    logWrite("StoreSheet: closed with no delegate to tell\n");
    return;
  }
  auto self = std::static_pointer_cast<StoreSheet>(shared_from_this());
  // The delegate is reached through the message runtime rather than a virtual call, so any object
  // answering that selector can close the sheet.
  sendMessage(Value(delegate), "productViewControllerDidFinish:", {Value(self)});
}

}  // namespace host
