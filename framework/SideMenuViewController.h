// The side menu that the floating widget opens: the family's next app (title, icon, countdown),
// three remote yes/no vote rows sent once per next app to the maker's site, and the running app's
// review page and a support mail, both behind the parental gate; a share button that closes the
// menu and a classic-app button that only logs. It sits in the navigation controller
// "LeftMenuNavigationController" of "Storyboard". Choices and the sent flag are kept in the user
// defaults under keys that start with the launch app, so each next app gets a fresh vote.
// Main thread.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/foundation/RunLoop.h"
#include "host/runtime/Value.h"
#include "host/ui/ViewController.h"

namespace host {
class ActivityIndicator;
class Button;
class Image;
class Label;
class View;
}  // namespace host

// One vote row: its buttons and label (the choice itself lives in the buttons' selected states
// and the user defaults).
struct VoteItem {
  std::shared_ptr<host::Button> yesButton;
  std::shared_ptr<host::Button> noButton;
  int selection = 0;
  std::shared_ptr<host::Label> label;
};

class SideMenuViewController : public host::ViewController {
 public:
  SideMenuViewController() = default;
  std::string runtimeClassName() const override { return "SideMenuViewController"; }

  // Members, in order; the outlets are connected by the layout.
  std::shared_ptr<host::Label> submitVoteLabel;
  std::shared_ptr<host::Label> voteSentLabel;
  std::shared_ptr<host::Label> timerLabel;
  std::optional<host::RunLoop::TimerId> timer;  // never set
  std::string iconString;
  std::shared_ptr<host::View> toolTipTopItem;
  std::shared_ptr<host::Button> toolTipTopItemButton;
  std::shared_ptr<host::View> toolTipBottomItem;
  std::shared_ptr<host::Button> toolTipBottomItemButton;
  std::shared_ptr<host::View> toolTipVoteItem;
  std::shared_ptr<host::Button> toolTipVoteItemButton;
  std::shared_ptr<host::View> animationTestView;
  std::shared_ptr<host::Button> voteItem1YesButton, voteItem1NoButton;
  std::shared_ptr<host::Button> voteItem2YesButton, voteItem2NoButton;
  std::shared_ptr<host::Button> voteItem3YesButton, voteItem3NoButton;
  std::shared_ptr<host::Label> voteItem1Label, voteItem2Label, voteItem3Label;
  std::shared_ptr<host::Button> submitVoteButton;
  std::shared_ptr<host::Button> submitVoteButtonInProgress;
  std::shared_ptr<host::ActivityIndicator> submitVoteInProgressActivitySpinner;
  std::shared_ptr<host::Label> launchAppTitleLabel;
  std::shared_ptr<host::Button> launchAppIconButton;
  std::vector<VoteItem> voteItems;
  std::vector<int> votes = std::vector<int>(10, -1);  // never read

  void loadView() override;  // the menu layout
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

  void updateTimerLabelNotificationReceived(const host::Value& notification);
  void missingAppIconWasDownloaded(const host::Value& notification);
  // A yes or no for the row of the sender's tag (1 to 3; other tags are ignored).
  void voteYesButtonPressedWithSender(const host::Value& sender);
  void voteNoButtonPressedWithSender(const host::Value& sender);
  // Sends the three answers once per launch app: "sent" shows after a successful answer and at
  // least kSendingDuration; a failed request goes back to ready, to be sent again.
  void submitVoteButtonPressedWithSender(const host::Value& sender);
  void showVoteHelpFTUE();
  void showToolTip();
  void showToolTipBottom();
  void showToolTipVoteItem();
  void hideToolTip();
  void hideToolTipBottom();
  void hideToolTipVoteItem();
  // The running app's review page, after the gate.
  void reviewButtonPressed();
  void openClassicAppWithSender(const host::Value& sender);
  // The support mail, after the gate, when this device can send mail.
  void launchEmailWithSender(const host::Value& sender);
  void mailComposeController(const std::shared_ptr<host::ViewController>& composer, int result,
                             const host::Value& error);
  void shareButtonPressed();

  // The launch app (the remote "qfwidget_launch_app"; empty when unset).
  static std::string launchApp();
  // "<launch app>_voteItem<n>Key" and "<launch app>_submitButtonPressedKey".
  static std::string voteKey(int row);
  static std::string submittedKey();
  // The vote request's address for the three labels, the answers, device name and bundle.
  static std::string voteRequestURL(const std::string& voteOptions, const std::string& voteResult,
                                    const std::string& type, const std::string& bundle);
  // Percent-encodes all but the characters a URL's host may hold.
  static std::string encodeForHost(const std::string& text);

  static constexpr double kSendingDuration = 1.5;
  static constexpr double kToolTipFadeDuration = 0.3;
  static constexpr double kToolTipBobDuration = 1.0;
  static constexpr float kToolTipBobDistance = 3;
  static constexpr double kIconFadeDuration = 0.5;

 private:
  struct ToolTip {
    std::shared_ptr<host::View> view;
    std::shared_ptr<host::Button> button;
  };
  ToolTip top() const { return {toolTipTopItem, toolTipTopItemButton}; }
  ToolTip bottom() const { return {toolTipBottomItem, toolTipBottomItemButton}; }
  ToolTip vote() const { return {toolTipVoteItem, toolTipVoteItemButton}; }
  static bool isShowing(const ToolTip& tip);
  static void hide(const ToolTip& tip);
  void toggle(const ToolTip& tip, const ToolTip& otherA, const ToolTip& otherB, bool closesWhenLaunched);
  void vote(const host::Value& sender, bool yes);
  void refreshTimerLabel();
  void setSendingState();
  void setReadyState();
  void setSentState();
  void finishSendingIfDone();
  // Shows the gate over the menu; action runs once after its own pass, when the gate has closed.
  void behindGate(void (SideMenuViewController::*action)());
  void openReviewPage();
  void presentMailComposer();

  // A send in flight: whether 1.5 s have passed and how the request ended (empty: no answer yet).
  bool sending_ = false;
  bool sendingTimeUp_ = false;
  std::optional<bool> sendingAnswer_;
  std::optional<host::RunLoop::TimerId> sendingTimer_;
};
