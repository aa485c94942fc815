// The vote-help prompt's layout.
#include "framework/VoteHelpLayout.h"

#include "framework/FrameworkLayout.h"
#include "framework/FrameworkStoryboards.h"
#include "framework/VoteHelpPromptViewController.h"

namespace {

// The prompt is presented over full screen, so the presenting screen's views stay beneath it.
FrameworkScene voteHelpScene(FrameworkStoryboards::kVoteHelp, FrameworkStoryboards::kVoteHelpScene, [] {
  auto prompt = std::make_shared<VoteHelpPromptViewController>();
  prompt->setModalPresentationStyle(host::ModalPresentationStyle::OverFullScreen);
  return prompt;
});

}  // namespace

std::shared_ptr<host::View> VoteHelpLayout::build(VoteHelpPromptViewController& prompt) {
  FrameworkLayout::Dialog d = FrameworkLayout::dialog(host::Size{300, 270}, "voteHelpDialog");
  auto self = prompt.shared_from_this();
  prompt.dialogView = d.card;
  // This is a CenterY constraint on the card; viewDidLoad sets its constant to the offset for the
  // device.
  prompt.dialogCenterLayoutConstraint =
      std::make_shared<host::LayoutConstraint>(d.card, host::LayoutConstraint::Attribute::CenterY);
  // Text frames sit 16 points in from each side of the 300-point card, which leaves 268 points of
  // width.
  prompt.upgradeLabel = FrameworkLayout::label(host::Rect(16, 14, 268, 30), "Vote for the next app!", 19,
                                               FrameworkLayout::accentColor());
  prompt.upgradeLabel->setAccessibilityIdentifier("upgradeLabel");
  d.card->addSubview(prompt.upgradeLabel);
  d.card->addSubview(FrameworkLayout::label(host::Rect(16, 50, 268, 90),
                                            "Answer yes or no to each idea, then send your votes. "
                                            "We build the apps you like best.",
                                            14, host::Color::rgb255(60, 60, 60), host::TextAlignment::Center,
                                            0));
  // The accept, privacy and terms buttons start 158 points down, below the text frame, which ends
  // at 140.
  FrameworkLayout::addAcceptAndPageButtons(*d.card, 158, "OK", self);
  return d.screen;
}
