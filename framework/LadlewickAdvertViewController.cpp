// The companion-app advert: overlay, texts, and the gated try.
#include "framework/LadlewickAdvertViewController.h"

#include "framework/DimOverlay.h"
#include "framework/LadlewickAdvertLayout.h"
#include "framework/MakerConstants.h"
#include "framework/ParentalGateViewController.h"
#include "framework/RemoteConfigManager.h"
#include "framework/ScreenActions.h"
#include "framework/TuckboxManager.h"
#include "host/device/DeviceProfile.h"
#include "host/foundation/Console.h"
#include "host/foundation/Printable.h"
#include "host/net/Fetch.h"
#include "host/runtime/ClassRegistrar.h"
#include "host/ui/Label.h"

namespace {

// The event page's answer is only written to the console; a longer one is cut.
constexpr std::size_t kEventAnswerLimit = 64 * 1024;

// The string is walked one sequence at a time: the lead byte gives the count of continuation
// bytes, and each must match 10xxxxxx. For example, C3 A9 has a lead byte with C3 & E0 = C0,
// giving one extra byte; A9 & C0 = 80 passes, and i advances by 2.
bool isUtf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    // A sequence running past the end fails. For example, a lone C3 as the last byte gives i + 1
    // >= size.
    if (extra < 0 || i + extra >= s.size()) return false;
    for (int k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace

LadlewickAdvertViewController::LadlewickAdvertViewController()
    : isIpad(host::DeviceProfile::current().idiom == host::DeviceIdiom::Tablet) {}

void LadlewickAdvertViewController::loadView() { setView(LadlewickAdvertLayout::build(*this)); }

void LadlewickAdvertViewController::viewDidLoad() {
  // When darkLayerTargetController is set and still alive, the overlay goes there; otherwise it
  // goes to the key window's root view. Installing replaces whatever overlay the gate left in the
  // shared slot.
  auto target = darkLayerTargetController.lock();
  DimOverlay::install(DimOverlay::gateAndAdvertSlot(), view()->frame(),
                      target ? target.get() : DimOverlay::rootView());
  if (isIpad) view()->setTransform(host::Transform::scale(1.3f, 1.3f));
  auto config = RemoteConfigManager::shared();
  // The labels are checked first because they are set only by the layout's build. Their texts come
  // from the shared remote config.
  if (titleLabel) titleLabel->setText(config->configLadlewickAdvertTitleLabel);
  if (subTitleLabel) subTitleLabel->setText(config->configLadlewickAdvertSubTitleLabel);
}

void LadlewickAdvertViewController::viewWillAppear(bool) {
  DimOverlay::fadeIn(DimOverlay::gateAndAdvertSlot(), 0.2, kOverlayAlpha);
}

void LadlewickAdvertViewController::viewWillDisappear(bool) {
  DimOverlay::fadeOut(DimOverlay::gateAndAdvertSlot());
}

void LadlewickAdvertViewController::dismissButtonPressed() {
  host::consolePrint("dismissButtonPressed", host::LogLevel::Debug);
  dismiss(true);
}

void LadlewickAdvertViewController::tryButtonPressed() {
  host::consolePrint("tryButtonPressed", host::LogLevel::Debug);
  ScreenActions::logEvent("LadlewickAdvertTryButtonPressed");
  // The gate's completion holds only a weak reference. If the advert is gone by the time the gate
  // is passed, nothing happens.
  std::weak_ptr<host::Object> weak = weak_from_this();
  ParentalGateViewController::showOver(
      std::static_pointer_cast<host::ViewController>(shared_from_this()), [weak] {
        if (auto self = std::static_pointer_cast<LadlewickAdvertViewController>(weak.lock()))
          self->tryAfterGate();
      });
}

std::string LadlewickAdvertViewController::eventPageURL() {
  return MakerConstants::webSiteURL("ladlewick_event.php?type=tryButtonPressed");
}

void LadlewickAdvertViewController::tryAfterGate() {
  // The store sheet is presented from the app's root controller, not from this advert.
  auto root = TuckboxManager::rootViewController("open the companion app's store sheet");
  // The sheet comes once this dialog has gone: its presenter can present only one screen.
  std::weak_ptr<host::ViewController> weakRoot = root;
  // The root is captured weakly. If it has gone when the dismissal finishes, no sheet is opened.
  dismiss(true, [weakRoot] {
    if (auto presenter = weakRoot.lock())
      TuckboxManager::shared()->openStoreProductWithiTunesItemIdentifier(
          MakerConstants::kCompanionStoreItemIdentifier, presenter);
  });
  // The event page request runs alongside the dismissal. Nothing waits for it, and its answer is
  // only logged.
  host::FetchRequest request;
  request.url = eventPageURL();
  request.timeoutSeconds = 60;
  request.maxBytes = kEventAnswerLimit;
  host::fetchAsync(request, [](const host::FetchResponse& answer) {
    // An empty body logs nothing.
    if (answer.body.empty()) return;
    // Valid UTF-8 is printed after passing through printable; any other answer is reported only by
    // its byte count.
    if (isUtf8(answer.body))
      host::consolePrint(host::printable(answer.body), host::LogLevel::Debug);
    else
      host::consolePrint(
          "(the event page answered " + std::to_string(answer.body.size()) + " bytes that are not text)",
          host::LogLevel::Debug);
  });
}

namespace {

using Advert = LadlewickAdvertViewController;

// These selectors match the ones the layout connects to "tryButton" and "dismissButton".
void build(host::RuntimeClass& cls) {
  ScreenActions::addActions<Advert>(cls, {{"dismissButtonPressed", &Advert::dismissButtonPressed},
                                          {"tryButtonPressed", &Advert::tryButtonPressed}});
}

// The advert is registered as a runtime class during static initialisation.
host::ClassRegistrar advertClass("LadlewickAdvertViewController", build);

}  // namespace
