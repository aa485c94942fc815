// The framework's storyboards: their names and scene identifiers, the registration of each
// scene's factory in the host's storyboard registry under the framework bundle's identifier,
// and instantiation by name. A layout file declares a FrameworkScene at namespace scope, so its
// scene exists while the library is loaded.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace host {
class ViewController;
}

namespace FrameworkStoryboards {

inline constexpr char kParentalGate[] = "ParentalGate";
inline constexpr char kParentalGateScene[] = "QFParentalGateVC";
inline constexpr char kBundleStore[] = "BundleStoryboard";
inline constexpr char kBundleStoreScene[] = "QFBundleStoreVC";
inline constexpr char kVoteHelp[] = "VoteHelpStoryboard";
inline constexpr char kVoteHelpScene[] = "QFVoteHelpPromptVC";
inline constexpr char kLadlewick[] = "Ladlewick";
inline constexpr char kLadlewickScene[] = "LadlewickVC";
// The main storyboard: the side menu in its navigation controller and the floating widget.
inline constexpr char kMain[] = "Storyboard";
inline constexpr char kSideMenuScene[] = "LeftMenuNavigationController";
inline constexpr char kWidgetScene[] = "TuckboxWidgetVC";
inline constexpr char kWidgetIpadScene[] = "TuckboxWidgetIpadVC";

// The bundle name the scenes are registered under.
const std::string& bundleIdentifier();

// A new controller of the scene; null (and a log line) when there is no such scene.
std::shared_ptr<host::ViewController> instantiate(const std::string& storyboard,
                                                  const std::string& identifier);

}  // namespace FrameworkStoryboards

// Registers one scene of the framework bundle for as long as it lives.
class FrameworkScene {
 public:
  using Factory = std::function<std::shared_ptr<host::ViewController>()>;
  FrameworkScene(std::string storyboard, std::string identifier, Factory factory);
  ~FrameworkScene();
  FrameworkScene(const FrameworkScene&) = delete;
  FrameworkScene& operator=(const FrameworkScene&) = delete;

 private:
  std::string storyboard_;
  std::string identifier_;
  bool registered_ = false;
};
