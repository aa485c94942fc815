// The side menu's panel, rows, buttons and tooltips.
#include "framework/SideMenuLayout.h"

#include "framework/FrameworkLayout.h"
#include "framework/FrameworkStoryboards.h"
#include "framework/SideMenuViewController.h"
#include "host/device/DeviceProfile.h"
#include "host/ui/ActivityIndicator.h"
#include "host/ui/Button.h"
#include "host/ui/NavigationController.h"

namespace {

// This is a namespace-scope object, so it is built during static initialisation. Each call of its
// lambda makes a new menu inside a new navigation controller.
FrameworkScene menuScene(FrameworkStoryboards::kMain, FrameworkStoryboards::kSideMenuScene, [] {
  auto navigation = std::make_shared<host::NavigationController>(std::make_shared<SideMenuViewController>());
  // The game stays visible beside the panel.
  navigation->setModalPresentationStyle(host::ModalPresentationStyle::OverFullScreen);
  return navigation;
});

// Colours as 0-255 components: the panel ground, unselected buttons, a selected Yes, a selected
// No, the tooltip ground and the tooltip text.
const host::Color kPanel = host::Color::rgb255(28, 42, 86);
const host::Color kIdle = host::Color::rgb255(80, 92, 130);
const host::Color kYes = host::Color::rgb255(46, 139, 87);
const host::Color kNo = host::Color::rgb255(200, 60, 60);
const host::Color kTip = host::Color::rgb255(255, 244, 200);
const host::Color kTipText = host::Color::rgb255(60, 50, 20);

// A button whose ground shows whether it is selected.
class ToggleButton : public host::Button {
 public:
  ToggleButton(host::Rect frame, host::Color normal, host::Color selected)
      : host::Button(frame), normal_(normal), selected_(selected) {
    // The ground is set here so the button shows its normal colour before any state change
    // happens.
    setBackgroundColor(normal_);
  }

 protected:
  void stateChanged() override {
    // The base update runs first, then the ground follows the new selection, so a plain
    // setSelected call also switches the colour.
    host::Button::stateChanged();
    setBackgroundColor(isSelected() ? selected_ : normal_);
  }

 private:
  host::Color normal_, selected_;
};

std::shared_ptr<host::Button> toggle(host::Rect frame, const std::string& title, host::Color selected,
                                     const std::string& identifier) {
  // Every toggle starts in kIdle and shows selected only while selected. The title font is 45% of
  // the frame height: the 32-point vote buttons get 14.4-point text.
  auto b = std::make_shared<ToggleButton>(frame, kIdle, selected);
  b->setTitle(title);
  b->titleLabel()->setFont(host::FontDescriptor::named("Helvetica-Bold", frame.size.height * 0.45f));
  b->setAccessibilityIdentifier(identifier);
  return b;
}

// A tooltip bubble and the clear button over it that closes it; both start hidden.
void tooltip(host::View& panel, host::Rect frame, const std::string& text, const std::string& identifier,
             std::shared_ptr<host::View>& view, std::shared_ptr<host::Button>& button) {
  view = std::make_shared<host::View>(frame);
  view->setBackgroundColor(kTip);
  view->setAccessibilityIdentifier(identifier);
  // The label is inset 8 points left and right and 4 points top and bottom, so a 252x52 bubble
  // gets a 236x44 label. Its last argument, 0, lets the text use any number of lines.
  view->addSubview(FrameworkLayout::label(host::Rect(8, 4, frame.size.width - 16, frame.size.height - 8),
                                          text, 12, kTipText, host::TextAlignment::Center, 0));
  // The bubble is hidden and at zero alpha, so the controller's fade-in animates alpha from 0 to
  // 1.
  view->setHidden(true);
  view->setAlpha(0);
  // The button has the bubble's frame and is added after it, so it lies on top and catches every
  // tap on the bubble.
  button = std::make_shared<host::Button>(frame);
  button->setAccessibilityIdentifier(identifier + "Button");
  button->setHidden(true);
  panel.addSubview(view);
  panel.addSubview(button);
}

}  // namespace

std::shared_ptr<host::View> SideMenuLayout::build(SideMenuViewController& menu) {
  using FrameworkLayout::button;
  using FrameworkLayout::connect;
  using FrameworkLayout::label;
  host::Rect screenRect = FrameworkLayout::screenBounds();
  bool tablet = host::DeviceProfile::current().idiom == host::DeviceIdiom::Tablet;
  // Tablets scale the panel by kTabletScale (1.3); every other idiom uses 1.
  float scale = tablet ? kTabletScale : 1;
  auto screen = std::make_shared<host::View>(screenRect);
  // self is the target of every connect below and the owner of every selector named in them.
  auto self = menu.shared_from_this();
  const host::Color white = host::Color::white();

  // The dimmed rest of the screen closes the menu.
  auto outside =
      std::make_shared<host::Button>(host::Rect(0, 0, screenRect.size.width, screenRect.size.height));
  outside->setBackgroundColor(host::Color{0, 0, 0, 0.35f});
  outside->setAccessibilityIdentifier("sideMenuOutside");
  // The closure holds the menu weakly, so the button, kept in the menu's own view tree, does not
  // keep the menu alive. A tap after the menu is gone does nothing.
  std::weak_ptr<host::Object> weakMenu = self;
  outside->addAction(host::kControlEventTouchUpInside, [weakMenu](host::Control&) {
    if (auto m = std::static_pointer_cast<SideMenuViewController>(weakMenu.lock())) m->dismiss(true);
  });
  screen->addSubview(outside);

  // The panel is laid out in unscaled points, and its height is divided by the scale so that it
  // fills the screen once scaled. A 1024-point-high tablet screen gives about 787.7 points, which
  // the 1.3 transform brings back to 1024.
  auto panel = std::make_shared<host::View>(host::Rect(0, 0, kPanelWidth, screenRect.size.height / scale));
  panel->setBackgroundColor(kPanel);
  panel->setAccessibilityIdentifier("sideMenuPanel");
  if (tablet) {
    panel->setTransform(host::Transform::scale(scale, scale));
    // The transform scales about the centre, which would push the panel past the left edge. Moving
    // the centre to half the scaled width, 280 * 1.3 / 2 = 182, keeps the left edge at 0.
    panel->setCenter(host::Point{kPanelWidth * scale / 2, screenRect.size.height / 2});
  }
  screen->addSubview(panel);

  // The icon, the title label and the timer label are stored on the menu, which fills them in
  // viewDidLoad.
  menu.launchAppIconButton = std::make_shared<host::Button>(host::Rect(14, 16, 60, 60));
  menu.launchAppIconButton->setAccessibilityIdentifier("launchAppIconButton");
  connect(*menu.launchAppIconButton, self, "showToolTip");
  panel->addSubview(menu.launchAppIconButton);
  menu.launchAppTitleLabel =
      label(host::Rect(84, 18, 182, 22), "Coming soon", 16, white, host::TextAlignment::Left);
  menu.launchAppTitleLabel->setAccessibilityIdentifier("launchAppTitleLabel");
  panel->addSubview(menu.launchAppTitleLabel);
  menu.timerLabel = label(host::Rect(84, 44, 182, 26), "", 20, white, host::TextAlignment::Left);
  menu.timerLabel->setAccessibilityIdentifier("timerLabel");
  panel->addSubview(menu.timerLabel);

  panel->addSubview(
      label(host::Rect(14, 142, 218, 22), "Vote for our next app!", 15, white, host::TextAlignment::Left));
  auto voteInfo = button(host::Rect(238, 140, 28, 26), "?", kIdle, white, "voteInfoButton");
  connect(*voteInfo, self, "showToolTipVoteItem");
  panel->addSubview(voteInfo);

  // These texts are placeholders. viewDidLoad replaces them with the remote vote items, one per
  // row, where such items exist.
  const char* texts[3] = {"More animals to care for?", "A dress-up game?", "Play with a friend?"};
  // Pointers to the menu's members let one loop create and store all three rows.
  std::shared_ptr<host::Label>* labels[3] = {&menu.voteItem1Label, &menu.voteItem2Label,
                                             &menu.voteItem3Label};
  std::shared_ptr<host::Button>* yes[3] = {&menu.voteItem1YesButton, &menu.voteItem2YesButton,
                                           &menu.voteItem3YesButton};
  std::shared_ptr<host::Button>* no[3] = {&menu.voteItem1NoButton, &menu.voteItem2NoButton,
                                          &menu.voteItem3NoButton};
  for (int i = 0; i < 3; ++i) {
    // The rows sit 48 points apart, at y = 172, 220 and 268.
    float y = 172 + 48.0f * i;
    std::string n = std::to_string(i + 1);
    *labels[i] = label(host::Rect(14, y, 150, 40), texts[i], 13, white, host::TextAlignment::Left, 2);
    (*labels[i])->setAccessibilityIdentifier("voteItem" + n + "Label");
    *yes[i] = toggle(host::Rect(168, y + 4, 46, 32), "Yes", kYes, "voteItem" + n + "YesButton");
    *no[i] = toggle(host::Rect(220, y + 4, 46, 32), "No", kNo, "voteItem" + n + "NoButton");
    (*yes[i])->setTag(i + 1);
    (*no[i])->setTag(i + 1);
    connect(**yes[i], self, "voteYesButtonPressedWithSender:");
    connect(**no[i], self, "voteNoButtonPressedWithSender:");
    panel->addSubview(*labels[i]);
    panel->addSubview(*yes[i]);
    panel->addSubview(*no[i]);
  }

  // The normal ground is kYes and the selected ground is kIdle. The button is therefore green
  // until it is selected for sending or sent, and then grey with the "Votes sent" title.
  auto submit = std::make_shared<ToggleButton>(host::Rect(14, 322, 252, 40), kYes, kIdle);
  submit->setTitle("Send my votes");
  submit->setTitle("Votes sent", host::kControlStateSelected);
  submit->titleLabel()->setFont(host::FontDescriptor::named("Helvetica-Bold", 17));
  submit->setAccessibilityIdentifier("submitVoteButton");
  connect(*submit, self, "submitVoteButtonPressedWithSender:");
  menu.submitVoteButton = submit;
  panel->addSubview(submit);
  // It has the same frame as the send button and takes its place while a send runs. The spinner
  // sits over its right end, at x 236 to 256.
  menu.submitVoteButtonInProgress =
      button(host::Rect(14, 322, 252, 40), "Sending...", kIdle, white, "submitVoteButtonInProgress");
  menu.submitVoteButtonInProgress->setHidden(true);
  panel->addSubview(menu.submitVoteButtonInProgress);
  menu.submitVoteInProgressActivitySpinner =
      std::make_shared<host::ActivityIndicator>(host::Rect(236, 332, 20, 20));
  menu.submitVoteInProgressActivitySpinner->setAccessibilityIdentifier("submitVoteInProgressActivitySpinner");
  menu.submitVoteInProgressActivitySpinner->setHidden(true);
  panel->addSubview(menu.submitVoteInProgressActivitySpinner);
  // submitVoteLabel and voteSentLabel share one frame, and the controller shows only one of them
  // at a time.
  menu.submitVoteLabel = label(host::Rect(14, 364, 252, 18), "Answer all three, then send them.", 12, white);
  menu.submitVoteLabel->setAccessibilityIdentifier("submitVoteLabel");
  panel->addSubview(menu.submitVoteLabel);
  menu.voteSentLabel = label(host::Rect(14, 364, 252, 18), "Thank you for voting!", 12, white);
  menu.voteSentLabel->setAccessibilityIdentifier("voteSentLabel");
  menu.voteSentLabel->setHidden(true);
  panel->addSubview(menu.voteSentLabel);

  // This table drives the five grown-up buttons: frame, title, accessibility identifier and the
  // selector that the menu answers.
  struct Action {
    host::Rect frame;
    const char* title;
    const char* identifier;
    const char* selector;
  } actions[] = {
      {host::Rect(14, 390, 80, 36), "Rate", "reviewButton", "reviewButtonPressed"},
      {host::Rect(100, 390, 80, 36), "Email", "emailButton", "launchEmailWithSender:"},
      {host::Rect(186, 390, 80, 36), "Share", "shareButton", "shareButtonPressed"},
      {host::Rect(14, 434, 218, 32), "Classic app", "classicAppButton", "openClassicAppWithSender:"},
      {host::Rect(238, 434, 28, 32), "?", "bottomInfoButton", "showToolTipBottom"},
  };
  for (const Action& a : actions) {
    auto b = button(a.frame, a.title, kIdle, white, a.identifier);
    connect(*b, self, a.selector);
    panel->addSubview(b);
  }

  // The top bubble sits under the next-app row at y 82. The vote bubble covers the first vote row
  // at y 168, and the bottom bubble covers the send area from y 330.
  tooltip(*panel, host::Rect(14, 82, 252, 52),
          "Our next app is on its way! Come back when the countdown ends.", "toolTipTopItem",
          menu.toolTipTopItem, menu.toolTipTopItemButton);
  // Each bubble's clear button closes only its own tooltip.
  connect(*menu.toolTipTopItemButton, self, "hideToolTip");
  tooltip(*panel, host::Rect(14, 168, 252, 44), "You have sent your votes for this app. Thank you!",
          "toolTipVoteItem", menu.toolTipVoteItem, menu.toolTipVoteItemButton);
  connect(*menu.toolTipVoteItemButton, self, "hideToolTipVoteItem");
  tooltip(*panel, host::Rect(14, 330, 252, 52),
          "These buttons are for grown-ups: a parent check comes first.", "toolTipBottomItem",
          menu.toolTipBottomItem, menu.toolTipBottomItemButton);
  connect(*menu.toolTipBottomItemButton, self, "hideToolTipBottom");
  // The panel, buttons and tooltips are kept alive by the view tree. Only the full-screen root is
  // returned.
  return screen;
}
