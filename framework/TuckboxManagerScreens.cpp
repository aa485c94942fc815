// The service manager's presenters: the framework's screens from the key window's root
// controller (the side menu also from a given controller), and the gate over the root for the
// manager's own outward actions.
#include "framework/FrameworkStoryboards.h"
#include "framework/ParentalGateViewController.h"
#include "framework/TuckboxManager.h"
#include "host/foundation/Console.h"
#include "host/ui/Window.h"

// Fails at the first missing step, either the key window or its root, and prints the purpose so
// the log says what could not be done.
std::shared_ptr<host::ViewController> TuckboxManager::rootViewController(const std::string& purpose) {
  host::Window* window = host::Window::keyWindow();
  if (!window) {
    host::consolePrint("TuckboxManager: no window to " + purpose);
    return nullptr;
  }
  auto root = window->rootViewController();
  if (!root) host::consolePrint("TuckboxManager: the window has no root view controller to " + purpose);
  return root;
}

// Returns the screen only when present reports success. The style is applied only when one is
// given; otherwise the storyboard's own setting stays.
std::shared_ptr<host::ViewController> TuckboxManager::presentFrameworkScreen(
    const std::string& storyboard, const std::string& identifier,
    std::optional<host::ModalPresentationStyle> style) {
  auto presenter = rootViewController("present " + identifier);
  if (!presenter) return nullptr;
  auto screen = FrameworkStoryboards::instantiate(storyboard, identifier);
  if (!screen) return nullptr;
  if (style) screen->setModalPresentationStyle(*style);
  return presenter->present(screen, true) ? screen : nullptr;
}

std::shared_ptr<host::ViewController> TuckboxManager::showParentalGate() {
  return presentFrameworkScreen(FrameworkStoryboards::kParentalGate, FrameworkStoryboards::kParentalGateScene);
}

// The parent and the action are handed to ParentalGateViewController::showOver unchanged.
void TuckboxManager::showParentalGateWithParentVC(const std::shared_ptr<host::ViewController>& parent,
                                                  std::function<void()> passAction) {
  ParentalGateViewController::showOver(parent, std::move(passAction));
}

void TuckboxManager::showBundleStore() {
  presentFrameworkScreen(FrameworkStoryboards::kBundleStore, FrameworkStoryboards::kBundleStoreScene,
                         host::ModalPresentationStyle::OverFullScreen);
}

void TuckboxManager::showVoteHelpPrompt() {
  presentFrameworkScreen(FrameworkStoryboards::kVoteHelp, FrameworkStoryboards::kVoteHelpScene);
}

void TuckboxManager::showSupportWebViewWithParentVC(const std::shared_ptr<host::ViewController>&) {}

// Without a root controller, the action is dropped and only rootViewController's message is
// printed.
void TuckboxManager::runBehindParentalGate(const std::string& purpose, std::function<void()> action) {
  auto root = rootViewController(purpose);
  if (root) ParentalGateViewController::showOver(root, std::move(action));
}

// Unlike the other presenters, this one requires a key window even when a parent is given. The
// parent is used first and the root controller second.
void TuckboxManager::showSideMenu(const std::shared_ptr<host::ViewController>& parent) {
  host::Window* window = host::Window::keyWindow();
  if (!window) {
    host::consolePrint("TuckboxManager: no window to present the side menu");
    return;
  }
  auto presenter = parent ? parent : window->rootViewController();
  if (!presenter) {
    host::consolePrint("TuckboxManager: the window has no root view controller to present the side menu");
    return;
  }
  auto menu =
      FrameworkStoryboards::instantiate(FrameworkStoryboards::kMain, FrameworkStoryboards::kSideMenuScene);
  // The result of present is not checked, so a failed presentation passes silently.
  if (menu) presenter->present(menu, true);
}
