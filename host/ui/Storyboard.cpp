// The scene registry.
#include "host/ui/Storyboard.h"

#include <map>
#include <mutex>
#include <tuple>

#include "host/foundation/Log.h"
#include "host/ui/ViewController.h"

namespace host {

namespace {

using SceneKey = std::tuple<std::string, std::string, std::string>;

// The one registry behind all storyboards; the mutex serialises every lookup and change of scenes.
struct Registry {
  std::mutex mutex;
  std::map<SceneKey, Storyboard::Factory> scenes;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

bool Storyboard::registerScene(const std::string& bundle, const std::string& storyboard, const std::string& identifier,
                               Factory factory) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  SceneKey key{bundle, storyboard, identifier};
  // A duplicate key is refused rather than replaced, so replacing a scene needs unregisterScene
  // first.
  if (!factory || r.scenes.count(key)) {
    logWrite("Storyboard: cannot register scene \"" + identifier + "\" of \"" + storyboard + "\" in " + bundle + "\n");
    return false;
  }
  r.scenes[key] = std::move(factory);
  return true;
}

void Storyboard::unregisterScene(const std::string& bundle, const std::string& storyboard,
                                 const std::string& identifier) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  // Erasing a key that is not registered does nothing.
  r.scenes.erase(SceneKey{bundle, storyboard, identifier});
}

std::shared_ptr<Storyboard> Storyboard::load(const std::string& name, const std::string& bundle) {
  Registry& r = registry();
  {
    std::lock_guard<std::mutex> lock(r.mutex);
    // Keys sort by bundle, then storyboard, then identifier, and "" sorts before every other
    // identifier. So lower_bound lands on the storyboard's first scene if it has one. The loop
    // body runs at most once: it either breaks on a mismatch or returns.
    for (auto it = r.scenes.lower_bound(SceneKey{bundle, name, ""}); it != r.scenes.end(); ++it) {
      if (std::get<0>(it->first) != bundle || std::get<1>(it->first) != name) break;
      return std::make_shared<Storyboard>(name, bundle);
    }
  }
  logWrite("Storyboard: no storyboard named \"" + name + "\" in " + bundle + "\n");
  return nullptr;
}

std::shared_ptr<ViewController> Storyboard::instantiateViewController(const std::string& identifier) const {
  // The factory is copied out and called after the lock is released, so a factory may itself
  // register or instantiate scenes without relocking the mutex.
  Factory factory;
  {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.scenes.find(SceneKey{bundle_, name_, identifier});
    if (it != r.scenes.end()) factory = it->second;
  }
  // A scene unregistered after load() reaches this line with an empty factory and yields null.
  auto controller = factory ? factory() : nullptr;
  if (!controller)
    logWrite("Storyboard: \"" + name_ + "\" cannot instantiate scene \"" + identifier + "\"\n");
  return controller;
}

}  // namespace host
