// Scene registration and instantiation through the host's storyboard registry.
#include "framework/FrameworkStoryboards.h"

#include "host/ui/Storyboard.h"
#include "host/ui/ViewController.h"

const std::string& FrameworkStoryboards::bundleIdentifier() {
  // The same identifier is used both to register scenes and to load storyboards, so the two always
  // meet.
  static const std::string identifier = "com.quillfen.HollyvetFramework";
  return identifier;
}

std::shared_ptr<host::ViewController> FrameworkStoryboards::instantiate(const std::string& storyboard,
                                                                        const std::string& identifier) {
  auto board = host::Storyboard::load(storyboard, bundleIdentifier());
  // A storyboard that does not load gives null; otherwise the result is whatever the storyboard
  // instantiates for identifier.
  return board ? board->instantiateViewController(identifier) : nullptr;
}

FrameworkScene::FrameworkScene(std::string storyboard, std::string identifier, Factory factory)
    : storyboard_(std::move(storyboard)), identifier_(std::move(identifier)) {
  // registered_ keeps registerScene's result. When it is false, the destructor leaves the registry
  // alone.
  registered_ = host::Storyboard::registerScene(FrameworkStoryboards::bundleIdentifier(), storyboard_,
                                                identifier_, std::move(factory));
}

FrameworkScene::~FrameworkScene() {
  if (registered_)
    host::Storyboard::unregisterScene(FrameworkStoryboards::bundleIdentifier(), storyboard_, identifier_);
}
