// The drawing registry and the one place that registers every group.
#include "assetgen/art/ArtRegistry.h"

#include <algorithm>
#include <cstdlib>

#include "assetgen/art/ArtGroups.h"

namespace assetgen::art {

int ArtPiece::number() const {
  // Only an all-digit match converts, so "12" gives 12 while "dalmatian" or an empty match gives 0
  // and atoi never sees letters.
  if (match.empty() || match.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::atoi(match.c_str());
}

void ArtRegistry::add(const std::string& name, Drawing drawing) {
  // A duplicate is only recorded and still appended; find returns the first exact rule, so the
  // earlier drawing is the one used.
  for (const Rule& r : rules_)
    if (!r.pattern && r.key == name) problems_ += "the picture \"" + name + "\" is drawn twice\n";
  rules_.push_back({name, false, std::move(drawing)});
}

void ArtRegistry::addPattern(const std::string& pattern, Drawing drawing) {
  // A pattern without exactly one "*" is still stored; find skips one with no "*" and splits one
  // with several at the first.
  if (std::count(pattern.begin(), pattern.end(), '*') != 1)
    problems_ += "the pattern \"" + pattern + "\" needs exactly one *\n";
  for (const Rule& r : rules_)
    if (r.pattern && r.key == pattern) problems_ += "the pattern \"" + pattern + "\" is drawn twice\n";
  rules_.push_back({pattern, true, std::move(drawing)});
}

const Drawing* ArtRegistry::find(const std::string& name, std::string& match) const {
  const Rule* best = nullptr;
  // An exact rule returns at once. Patterns are scanned to the end for the longest key:
  // "pc_intro_cloud_2.png" against "pc_intro_cloud_*.png" gives head "pc_intro_cloud_", tail
  // ".png" and match "2".
  for (const Rule& r : rules_) {
    if (!r.pattern) {
      if (r.key == name) {
        match.clear();
        return &r.drawing;
      }
      continue;
    }
    const auto star = r.key.find('*');
    if (star == std::string::npos) continue;
    const std::string head = r.key.substr(0, star), tail = r.key.substr(star + 1);
    // The "*" must stand for at least one character.
    if (name.size() <= head.size() + tail.size()) continue;
    if (name.compare(0, head.size(), head) != 0) continue;
    if (name.compare(name.size() - tail.size(), tail.size(), tail) != 0) continue;
    // Among patterns of equal length, the earlier one stays, since the comparison is strict.
    if (!best || r.key.size() > best->key.size()) {
      best = &r;
      match = name.substr(head.size(), name.size() - head.size() - tail.size());
    }
  }
  return best ? &best->drawing : nullptr;
}

std::vector<std::string> ArtRegistry::names() const {
  std::vector<std::string> out;
  for (const Rule& r : rules_)
    if (!r.pattern) out.push_back(r.key);
  return out;
}

std::vector<std::string> ArtRegistry::patterns() const {
  std::vector<std::string> out;
  for (const Rule& r : rules_)
    if (r.pattern) out.push_back(r.key);
  return out;
}

const ArtRegistry& artRegistry() {
  // A function-local static, built on the first call only; every later call returns the same
  // registry.
  static const ArtRegistry registry = [] {
    ArtRegistry r;
    registerTitleArt(r);
    registerButtonArt(r);
    registerToolArt(r);
    registerInstructionArt(r);
    registerRoomArt(r);
    registerRewardArt(r);
    registerTrayArt(r);
    return r;
  }();
  return registry;
}

}  // namespace assetgen::art
