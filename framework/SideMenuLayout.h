// The side menu's layout in "Storyboard": a dark panel at the left edge with the next app, the
// vote rows, the send button and the grown-up buttons, three tooltips, and a dimmed area to its
// right that closes the menu. Also registers "LeftMenuNavigationController", the navigation
// controller that holds the menu. On a tablet the panel is drawn 1.3 times larger.
#pragma once

#include <memory>

namespace host {
class View;
}
class SideMenuViewController;

namespace SideMenuLayout {

std::shared_ptr<host::View> build(SideMenuViewController& menu);

inline constexpr float kPanelWidth = 280;
inline constexpr float kTabletScale = 1.3f;

}  // namespace SideMenuLayout
