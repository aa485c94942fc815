// The "VoteHelpStoryboard" storyboard: scene "QFVoteHelpPromptVC", a dialog presented over full
// screen. The dialog ("voteHelpDialog", the dialogView outlet) is centred vertically by the
// dialogCenterLayoutConstraint outlet and holds the title (upgradeLabel), the text, and the
// buttons "acceptButton", "privacyButton" and "termsButton".
#pragma once

#include <memory>

namespace host {
class View;
}
class VoteHelpPromptViewController;

namespace VoteHelpLayout {

std::shared_ptr<host::View> build(VoteHelpPromptViewController& prompt);

}  // namespace VoteHelpLayout
