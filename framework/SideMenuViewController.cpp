// The side menu: loading, countdown, icon, votes and their request, tooltips, and the gated
// review page and support mail.
#include "framework/SideMenuViewController.h"

#include "framework/DeviceType.h"
#include "framework/FrameworkNotifications.h"
#include "framework/FrameworkStoryboards.h"
#include "framework/MakerConstants.h"
#include "framework/NextAppIcon.h"
#include "framework/ParentalGateViewController.h"
#include "framework/RemoteConfigManager.h"
#include "framework/ScreenActions.h"
#include "framework/SideMenuLayout.h"
#include "framework/TuckboxManager.h"
#include "host/foundation/Bundle.h"
#include "host/foundation/Console.h"
#include "host/foundation/NotificationCenter.h"
#include "host/foundation/PercentEncoding.h"
#include "host/foundation/Printable.h"
#include "host/foundation/UserDefaults.h"
#include "host/net/Fetch.h"
#include "host/runtime/ClassRegistrar.h"
#include "host/ui/ActivityIndicator.h"
#include "host/ui/Button.h"
#include "host/ui/ImageView.h"
#include "host/ui/Label.h"
#include "host/ui/MailComposer.h"
#include "host/ui/Window.h"

namespace {

// The number of vote rows. The layout builds exactly three, and vote tags run from 1 to 3.
constexpr int kRows = 3;
// The per-row values stored in user defaults. Any other stored value leaves both buttons of the
// row unselected.
constexpr std::int64_t kYes = 2;
constexpr std::int64_t kNo = 1;
// The countdown text that means the next app is out. It turns the timer green and makes the icon's
// tooltip close the menu instead.
const char kLaunched[] = "Launched!";

// The row number a vote button carries, or 0 when it is none of 1 to 3.
int rowOf(const host::Value& sender) {
  // A tag of 2 gives row 2. A tag of 0 or 4, or a sender that is not a view, gives 0.
  auto view = sender.objectAs<host::View>();
  int tag = view ? view->tag() : 0;
  return tag >= 1 && tag <= kRows ? tag : 0;
}

// The value is written and synchronized at once, so each tap is stored immediately.
void store(const std::string& key, std::int64_t value) {
  host::UserDefaults& defaults = host::UserDefaults::standard();
  defaults.setInteger(key, value);
  defaults.synchronize();
}

}  // namespace

std::string SideMenuViewController::launchApp() {
  // When the remote value is unset the result is empty, so every key below then starts with "_".
  return RemoteConfigManager::shared()->configQFWidgetLaunchApp.value_or("");
}

std::string SideMenuViewController::voteKey(int row) {
  // For a launch app of "abc", row 2 gives "abc_voteItem2Key". The answers are kept per next app,
  // so a new app starts with no answers.
  return launchApp() + "_" + "voteItem" + std::to_string(row) + "Key";
}

std::string SideMenuViewController::submittedKey() { return launchApp() + "_" + "submitButtonPressedKey"; }

std::string SideMenuViewController::encodeForHost(const std::string& text) {
  // What a URL's host may hold stays as it is.
  return host::percentEncode(text, "!$&'()*+,:;=[]");
}

std::string SideMenuViewController::voteRequestURL(const std::string& voteOptions,
                                                   const std::string& voteResult, const std::string& type,
                                                   const std::string& bundle) {
  // The maker's script reads this exact form: no "&", a second "?" before type.
  return MakerConstants::webSiteURL("tuckbox_vote_submit.php") +
         "?voteOptions=" + encodeForHost(voteOptions) + "voteResult=" + encodeForHost(voteResult) +
         "?type=" + encodeForHost(type) + "bundle=" + bundle;
}

// The layout stores its views on this controller, and viewDidLoad reads them back.
void SideMenuViewController::loadView() { setView(SideMenuLayout::build(*this)); }

void SideMenuViewController::viewDidLoad() {
  auto config = RemoteConfigManager::shared();
  auto manager = TuckboxManager::shared();
  host::NotificationCenter& center = host::NotificationCenter::defaultCenter();
  auto self = shared_from_this();
  // The label is filled only while the widget is enabled, but the observer is added either way.
  if (config->configQFWidgetIsEnabled.value_or(false)) refreshTimerLabel();
  center.addObserver(self, "updateTimerLabelNotificationReceived:", WidgetTimerUpdatedNotification());

  // Rebuilt from the buttons and labels the layout stored, so loadView must already have run.
  // Clearing first stops a second load from adding three more rows.
  voteItems.clear();
  voteItems.push_back({voteItem1YesButton, voteItem1NoButton, 0, voteItem1Label});
  voteItems.push_back({voteItem2YesButton, voteItem2NoButton, 0, voteItem2Label});
  voteItems.push_back({voteItem3YesButton, voteItem3NoButton, 0, voteItem3Label});
  // At most one remote text per row; rows without one keep the layout's text.
  for (std::size_t i = 0; i < config->voteItems.size() && i < voteItems.size(); ++i) {
    if (voteItems[i].label) voteItems[i].label->setText(config->voteItems[i]);
    host::consolePrint("voteItemLabel: " + host::printable(config->voteItems[i]), host::LogLevel::Debug);
  }

  if (launchAppTitleLabel)
    launchAppTitleLabel->setText(manager->getLaunchNameForAppWithBundleIdSubstring(launchApp()));

  host::UserDefaults& defaults = host::UserDefaults::standard();
  // Restores each row's stored answer to its buttons.
  for (int n = 1; n <= kRows; ++n) {
    const VoteItem& row = voteItems[std::size_t(n - 1)];
    std::int64_t stored = defaults.integerForKey(voteKey(n));
    if (stored == kYes && row.yesButton) row.yesButton->setSelected(true);
    if (stored == kNo && row.noButton) row.noButton->setSelected(true);
  }
  // A vote already sent for this app shows the sent state straight away.
  if (defaults.boolForKey(submittedKey())) setSentState();
  if (toolTipBottomItemButton) toolTipBottomItemButton->setHidden(true);

  // The file name is kept because missingAppIconWasDownloaded uses it to fetch the downloaded
  // image.
  iconString = NextAppIcon::fileName();
  auto icon = NextAppIcon::image(iconString);
  center.addObserver(self, "missingAppIconWasDownloaded:", MissingAppIconWasDownloadedNotification());
  if (launchAppIconButton) {
    launchAppIconButton->setImage(icon, host::kControlStateNormal);
    launchAppIconButton->setContentMode(host::ContentMode::AspectFit);
    launchAppIconButton->imageView()->setContentMode(host::ContentMode::AspectFit);
    launchAppIconButton->setNeedsLayout();
    launchAppIconButton->layoutIfNeeded();
  }
}

void SideMenuViewController::viewWillAppear(bool) {
  ScreenActions::logEvent("SideMenuViewControllerWillAppear");
}

void SideMenuViewController::viewDidAppear(bool) { ScreenActions::logEvent("widgetViewDidAppear"); }

void SideMenuViewController::viewWillDisappear(bool) {
  // Removes every observation registered for this object, which covers both of those added in
  // viewDidLoad.
  host::NotificationCenter::defaultCenter().removeObserver(static_cast<host::Object*>(this));
}

// --- countdown and icon ------------------------------------------------------------------------

void SideMenuViewController::refreshTimerLabel() {
  // The label can be missing when no layout has been built.
  if (!timerLabel) return;
  const std::string& text = TuckboxManager::shared()->widgetSecondsRemainingString;
  timerLabel->setText(text);
  // The text turns green only for the exact kLaunched text. Any other text, such as a countdown,
  // stays white.
  timerLabel->setTextColor(text == kLaunched ? host::Color::green() : host::Color::white());
}

void SideMenuViewController::updateTimerLabelNotificationReceived(const host::Value&) { refreshTimerLabel(); }

void SideMenuViewController::missingAppIconWasDownloaded(const host::Value&) {
  host::consolePrint("missingAppIconWasDownloaded", host::LogLevel::Debug);
  // This works only when the icon button exists and still shows no image, so an icon that is
  // already shown is never replaced.
  if (!launchAppIconButton || launchAppIconButton->imageView()->image()) return;
  std::weak_ptr<host::Object> weak = weak_from_this();
  // The work runs later on the main run loop and holds only a weak reference, so a menu that has
  // gone by then is skipped.
  host::RunLoop::main().post([weak] {
    auto self = std::static_pointer_cast<SideMenuViewController>(weak.lock());
    if (!self || !self->launchAppIconButton) return;
    auto imageView = self->launchAppIconButton->imageView();
    // The image view is made invisible before the new image is set, and then faded in to full
    // alpha.
    imageView->setAlpha(0);
    self->launchAppIconButton->setImage(TuckboxManager::shared()->downloadedAppIcon(self->iconString),
                                        host::kControlStateNormal);
    self->launchAppIconButton->layoutIfNeeded();
    host::View::animate(kIconFadeDuration, 0, host::kAnimationCurveEaseOut,
                        [imageView] { imageView->setAlpha(1); });
  });
}

// --- votes -------------------------------------------------------------------------------------

void SideMenuViewController::vote(const host::Value& sender, bool yes) {
  // An open top or bottom tooltip closes before the vote is handled. The vote tooltip is left as
  // it is.
  for (const ToolTip& tip : {top(), bottom()})
    if (isShowing(tip)) hide(tip);
  auto view = sender.objectAs<host::View>();
  int tag = view ? view->tag() : 0;
  host::consolePrint(std::string(yes ? "Got VoteYes pressed from tag: " : "Got VoteNo pressed from tag: ") +
                         std::to_string(tag),
                     host::LogLevel::Debug);
  int row = rowOf(sender);
  // The size check also covers viewDidLoad not having filled voteItems yet. Such taps are logged
  // and ignored.
  if (!row || std::size_t(row) > voteItems.size()) {
    host::consolePrint("SideMenuViewController: no vote row " + std::to_string(tag) + "; ignored");
    return;
  }
  const VoteItem& item = voteItems[std::size_t(row - 1)];
  // Setting one button and clearing the other keeps Yes and No of a row mutually exclusive.
  if (item.yesButton) item.yesButton->setSelected(yes);
  if (item.noButton) item.noButton->setSelected(!yes);
  store(voteKey(row), yes ? kYes : kNo);
}

void SideMenuViewController::voteYesButtonPressedWithSender(const host::Value& sender) { vote(sender, true); }

void SideMenuViewController::voteNoButtonPressedWithSender(const host::Value& sender) { vote(sender, false); }

void SideMenuViewController::submitVoteButtonPressedWithSender(const host::Value&) {
  ScreenActions::logEvent("widgetSubmitVoteButtonPressed");
  std::string result;
  bool complete = true;
  for (const VoteItem& row : voteItems) {
    // These values match kYes and kNo. For example, Yes, No, Yes gives "2,1,2," with a trailing
    // comma.
    int value = row.yesButton && row.yesButton->isSelected() ? 2
                : row.noButton && row.noButton->isSelected() ? 1
                                                             : 0;
    if (value == 0) complete = false;
    result += std::to_string(value) + ",";
  }
  // If any row is unanswered, the help prompt appears and nothing is sent.
  if (!complete) {
    showVoteHelpFTUE();
    return;
  }
  for (const ToolTip& tip : {bottom(), top()})
    if (isShowing(tip)) hide(tip);
  // If a vote was already sent for this app, the menu shows the thank-you tooltip instead of
  // sending again.
  if (host::UserDefaults::standard().boolForKey(submittedKey())) {
    showToolTipVoteItem();
    return;
  }
  // One request at a time: the button is off while a send runs.
  if (sending_) return;
  host::consolePrint("Submit vote button pressed", host::LogLevel::Debug);
  setSendingState();

  std::weak_ptr<host::Object> weak = weak_from_this();
  // The sending state lasts at least kSendingDuration. An answer that arrives sooner waits for
  // this timer in finishSendingIfDone.
  sendingTimer_ = host::RunLoop::main().addTimer(kSendingDuration, false, [weak] {
    auto self = std::static_pointer_cast<SideMenuViewController>(weak.lock());
    if (!self) return;
    self->sendingTimer_.reset();
    self->sendingTimeUp_ = true;
    self->finishSendingIfDone();
  });

  std::string options;
  // The options are the rows' current label texts, each followed by a comma. A missing label adds
  // an empty entry.
  for (const VoteItem& row : voteItems) options += (row.label ? row.label->text() : std::string()) + ",";
  host::FetchRequest request;
  request.url = voteRequestURL(options, result, deviceType().displayName(),
                               host::Bundle::infoValue("CFBundleIdentifier").stringValue());
  request.timeoutSeconds = 60;
  // The key is computed now, so the answer marks the app that was voted for even if the remote
  // launch app changes before it arrives.
  std::string key = submittedKey();
  // The vote counts as sent only once the maker's site has answered that it has it.
  host::fetchAsync(request, [weak, key](const host::FetchResponse& answer) {
    // The flag is stored even when the menu has gone, so the next menu opens in the sent state.
    if (answer.ok) {
      host::UserDefaults& defaults = host::UserDefaults::standard();
      defaults.setBool(key, true);
      defaults.synchronize();
    } else {
      host::consolePrint("The votes could not be sent: " + (answer.error.empty()
                                                                ? "status " + std::to_string(answer.status)
                                                                : host::printable(answer.error)));
    }
    auto self = std::static_pointer_cast<SideMenuViewController>(weak.lock());
    if (!self) return;
    self->sendingAnswer_ = answer.ok;
    self->finishSendingIfDone();
  });
  ScreenActions::logEvent("widgetVoteSubmitted");
}

void SideMenuViewController::finishSendingIfDone() {
  // The state changes only once a send is running, its timer has fired and its answer has arrived,
  // whichever of the last two comes later.
  if (!sending_ || !sendingTimeUp_ || !sendingAnswer_) return;
  bool sent = *sendingAnswer_;
  sending_ = false;
  sendingTimeUp_ = false;
  // All three fields are reset, so the next send starts clean.
  sendingAnswer_.reset();
  if (sent)
    setSentState();
  else
    setReadyState();
}

void SideMenuViewController::setSendingState() {
  // Clears any leftovers from an earlier send before the timer and the request start.
  sending_ = true;
  sendingTimeUp_ = false;
  sendingAnswer_.reset();
  if (submitVoteButton) {
    // Alpha 0 hides the send button, disabled, while the in-progress button shows in its frame.
    submitVoteButton->setAlpha(0);
    submitVoteButton->setSelected(true);
    submitVoteButton->setEnabled(false);
  }
  if (submitVoteButtonInProgress) submitVoteButtonInProgress->setHidden(false);
  if (auto spinner = submitVoteInProgressActivitySpinner) {
    spinner->setHidden(false);
    spinner->startAnimating();
    // Keeps the spinner above the in-progress button it shares space with.
    if (spinner->superview()) spinner->superview()->bringSubviewToFront(spinner);
  }
}

// The selected send button shows "Votes sent" on grey. It stays enabled, so a later tap shows the
// thank-you tooltip.
void SideMenuViewController::setSentState() {
  if (submitVoteButtonInProgress) submitVoteButtonInProgress->setHidden(true);
  if (submitVoteInProgressActivitySpinner) {
    submitVoteInProgressActivitySpinner->stopAnimating();
    submitVoteInProgressActivitySpinner->setHidden(true);
  }
  if (submitVoteButton) {
    submitVoteButton->setHidden(false);
    submitVoteButton->setAlpha(1);
    submitVoteButton->setEnabled(true);
    submitVoteButton->setSelected(true);
  }
  if (submitVoteLabel) submitVoteLabel->setHidden(true);
  if (voteSentLabel) voteSentLabel->setHidden(false);
}

// Used after a failed send. The button returns to "Send my votes" so the player can try again.
void SideMenuViewController::setReadyState() {
  if (submitVoteButtonInProgress) submitVoteButtonInProgress->setHidden(true);
  if (submitVoteInProgressActivitySpinner) {
    submitVoteInProgressActivitySpinner->stopAnimating();
    submitVoteInProgressActivitySpinner->setHidden(true);
  }
  if (submitVoteButton) {
    submitVoteButton->setAlpha(1);
    submitVoteButton->setEnabled(true);
    submitVoteButton->setSelected(false);
  }
  if (submitVoteLabel) submitVoteLabel->setHidden(false);
  if (voteSentLabel) voteSentLabel->setHidden(true);
}

void SideMenuViewController::showVoteHelpFTUE() {
  ScreenActions::logEvent("widgetShowVoteHelpFTUE");
  host::UserDefaults& defaults = host::UserDefaults::standard();
  // The flag is written every time the help prompt opens, not only the first time.
  defaults.setBool("voteFtueWasShown", true);
  defaults.synchronize();
  auto prompt = FrameworkStoryboards::instantiate(FrameworkStoryboards::kVoteHelp,
                                                  FrameworkStoryboards::kVoteHelpScene);
  // No prompt is shown when the storyboard cannot supply the scene.
  if (!prompt) return;
  // Over the menu, which stays on screen (and keeps its observers) underneath.
  prompt->setModalPresentationStyle(host::ModalPresentationStyle::OverFullScreen);
  present(prompt, true);
}

// --- tooltips ----------------------------------------------------------------------------------

bool SideMenuViewController::isShowing(const ToolTip& tip) { return tip.view && !tip.view->isHidden(); }

void SideMenuViewController::hide(const ToolTip& tip) {
  if (tip.view) {
    // Both hidden and alpha 0 are needed: isShowing reads only hidden, and the fade-in starts from
    // alpha 0.
    tip.view->setHidden(true);
    tip.view->setAlpha(0);
  }
  if (tip.button) tip.button->setHidden(true);
}

// Closes the two other tooltips first, so at most one tooltip shows at a time. A second call on
// the same tooltip closes it again.
void SideMenuViewController::toggle(const ToolTip& tip, const ToolTip& otherA, const ToolTip& otherB,
                                    bool closesWhenLaunched) {
  for (const ToolTip& other : {otherA, otherB})
    if (isShowing(other)) hide(other);
  // After launch, the top tooltip's button closes the whole menu without animation instead of
  // showing the tooltip.
  if (closesWhenLaunched && TuckboxManager::shared()->widgetSecondsRemainingString == kLaunched) {
    dismiss(false);
    return;
  }
  if (!tip.view) return;
  if (isShowing(tip)) {
    hide(tip);
    return;
  }
  // The lambdas keep their own shared pointers to the bubble and its button.
  std::shared_ptr<host::View> view = tip.view;
  std::shared_ptr<host::Button> button = tip.button;
  host::View::animate(kToolTipFadeDuration, [view, button] {
    view->setHidden(false);
    if (button) button->setHidden(false);
    view->setAlpha(1);
  });
  // The transform is reset before the bobbing starts, so each opening starts from rest.
  view->setTransform(host::Transform::identity());
  // Moves the bubble by kToolTipBobDistance and back, repeating until something else changes its
  // transform.
  host::View::animate(kToolTipBobDuration, 0, host::kAnimationRepeat | host::kAnimationAutoreverse,
                      [view] { view->setTransform(host::Transform::translation(0, kToolTipBobDistance)); });
}

void SideMenuViewController::showToolTip() { toggle(top(), bottom(), vote(), true); }
void SideMenuViewController::showToolTipBottom() { toggle(bottom(), top(), vote(), false); }
void SideMenuViewController::showToolTipVoteItem() { toggle(vote(), top(), bottom(), false); }

void SideMenuViewController::hideToolTip() {
  if (isShowing(top())) hide(top());
}
void SideMenuViewController::hideToolTipBottom() {
  if (isShowing(bottom())) hide(bottom());
}
void SideMenuViewController::hideToolTipVoteItem() {
  if (isShowing(vote())) hide(vote());
}

// --- grown-up buttons --------------------------------------------------------------------------

void SideMenuViewController::behindGate(void (SideMenuViewController::*action)()) {
  std::weak_ptr<host::Object> weak = weak_from_this();
  ParentalGateViewController::showOver(
      std::static_pointer_cast<host::ViewController>(shared_from_this()), [weak, action] {
        // The action runs only if the menu still exists once the gate is passed.
        if (auto self = std::static_pointer_cast<SideMenuViewController>(weak.lock())) ((*self).*action)();
      });
}

void SideMenuViewController::reviewButtonPressed() { behindGate(&SideMenuViewController::openReviewPage); }

void SideMenuViewController::openReviewPage() { TuckboxManager::shared()->openStorePageForReview(); }

void SideMenuViewController::openClassicAppWithSender(const host::Value&) {
  // Only logs an analytics event and opens nothing.
  ScreenActions::logEvent("SideMenuVopenClassicApp");
}

void SideMenuViewController::launchEmailWithSender(const host::Value&) {
  host::consolePrint("launchEmail", host::LogLevel::Debug);
  behindGate(&SideMenuViewController::presentMailComposer);
}

void SideMenuViewController::presentMailComposer() {
  // On a device that cannot send mail, nothing is presented and the case is only logged.
  if (!host::MailComposer::canSendMail()) {
    host::consolePrint("SideMenuViewController: this device cannot send mail; no mail composer");
    return;
  }
  auto composer = std::make_shared<host::MailComposer>();
  // The menu is the delegate. Its answer arrives through the three-argument selector registered
  // below.
  composer->setMailComposeDelegate(shared_from_this());
  composer->setSubject("Glossmere Feedback");
  composer->setMessageBody("Hey Quillfen devs,", false);
  composer->setToRecipients({MakerConstants::kSupportMailAddress});
  composer->setModalPresentationStyle(host::ModalPresentationStyle::OverFullScreen);
  present(composer, true);
}

void SideMenuViewController::mailComposeController(const std::shared_ptr<host::ViewController>& composer,
                                                   int result, const host::Value& error) {
  switch (result) {
    case host::MailComposer::Cancelled:
      host::consolePrint("Mail cancelled", host::LogLevel::Debug);
      break;
    case host::MailComposer::Saved:
      host::consolePrint("Mail saved", host::LogLevel::Debug);
      break;
    case host::MailComposer::Sent:
      host::consolePrint("Mail sent", host::LogLevel::Debug);
      break;
    case host::MailComposer::Failed:
      host::consolePrint("Mail sent failure: " +
                         (error.isNil() ? std::string("nil") : host::printable(error.text())));
      break;
    default:
      break;
  }
  host::consolePrint("Dismiss", host::LogLevel::Debug);
  // The composer is dismissed whatever the result, including failure and unknown results.
  if (composer) composer->dismiss(true);
}

void SideMenuViewController::shareButtonPressed() {
  // The root view controller, when one is found, dismisses what it presents. Then the menu
  // dismisses itself too.
  if (auto root = TuckboxManager::rootViewController("close the side menu")) root->dismiss(true);
  dismiss(true);
  ScreenActions::logEvent("SideMenuVshareButtonPressed");
}

namespace {

using Menu = SideMenuViewController;

// Registers a runtime class so the selectors used in connect and addObserver reach these members.
void build(host::RuntimeClass& cls) {
  ScreenActions::addActions<Menu>(cls, {{"showVoteHelpFTUE", &Menu::showVoteHelpFTUE},
                                        {"showToolTip", &Menu::showToolTip},
                                        {"showToolTipBottom", &Menu::showToolTipBottom},
                                        {"showToolTipVoteItem", &Menu::showToolTipVoteItem},
                                        {"hideToolTip", &Menu::hideToolTip},
                                        {"hideToolTipBottom", &Menu::hideToolTipBottom},
                                        {"hideToolTipVoteItem", &Menu::hideToolTipVoteItem},
                                        {"reviewButtonPressed", &Menu::reviewButtonPressed},
                                        {"shareButtonPressed", &Menu::shareButtonPressed}});
  // Only the first argument, the sender or notification, is passed on.
  auto withArgument = [&cls](const char* selector, void (Menu::*member)(const host::Value&)) {
    cls.addMethod<Menu>(selector, [member](Menu& self, const host::Arguments& args) {
      (self.*member)(args[0]);
      return host::Value();
    });
  };
  withArgument("updateTimerLabelNotificationReceived:", &Menu::updateTimerLabelNotificationReceived);
  withArgument("missingAppIconWasDownloaded:", &Menu::missingAppIconWasDownloaded);
  withArgument("voteYesButtonPressedWithSender:", &Menu::voteYesButtonPressedWithSender);
  withArgument("voteNoButtonPressedWithSender:", &Menu::voteNoButtonPressedWithSender);
  withArgument("submitVoteButtonPressedWithSender:", &Menu::submitVoteButtonPressedWithSender);
  withArgument("openClassicAppWithSender:", &Menu::openClassicAppWithSender);
  withArgument("launchEmailWithSender:", &Menu::launchEmailWithSender);
  cls.addMethod<Menu>("mailComposeController:didFinishWithResult:error:",
                      [](Menu& self, const host::Arguments& args) {
                        // The arguments are the composer, the result as an int and the error
                        // value, in that order.
                        self.mailComposeController(args[0].objectAs<host::ViewController>(),
                                                   int(args[1].integerValue()), args[2]);
                        return host::Value();
                      });
}

// A namespace-scope registrar, so the class is registered during static initialisation.
host::ClassRegistrar menuClass("SideMenuViewController", build);

}  // namespace
