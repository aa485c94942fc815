// Screens by name: a storyboard is a set of scenes, each a factory written in code that builds a
// view controller, registered under (bundle, storyboard name, scene identifier). Loading a
// storyboard from a bundle and instantiating a scene by identifier runs its factory.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace host {

class ViewController;

class Storyboard {
 public:
  using Factory = std::function<std::shared_ptr<ViewController>()>;

  // False (and a log line) when the scene is already registered or the factory is empty.
  static bool registerScene(const std::string& bundle, const std::string& storyboard, const std::string& identifier,
                            Factory factory);
  static void unregisterScene(const std::string& bundle, const std::string& storyboard, const std::string& identifier);

  // The storyboard of that name in the bundle; null (and a log line) when it has no scene.
  static std::shared_ptr<Storyboard> load(const std::string& name, const std::string& bundle);

  // A new controller from the scene's factory; null (and a log line) for an unknown scene or a
  // factory that builds nothing.
  std::shared_ptr<ViewController> instantiateViewController(const std::string& identifier) const;

  const std::string& name() const { return name_; }
  const std::string& bundle() const { return bundle_; }

  Storyboard(std::string name, std::string bundle) : name_(std::move(name)), bundle_(std::move(bundle)) {}

 private:
  std::string name_;
  std::string bundle_;
};

}  // namespace host
