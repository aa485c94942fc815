// The record of the kit's shared objects, for the end of a run.
#include "promo/QFSingleton.h"

#include <utility>
#include <vector>

namespace qf {

namespace {

std::vector<std::function<void()>>& kept() {
  static std::vector<std::function<void()>> releases;
  return releases;
}
int ending = 0;  // SharedInstancesEnd objects alive

}  // namespace

void keepUntilEnd(std::function<void()> release) { kept().push_back(std::move(release)); }

bool sharedInstancesMade() { return ending == 0; }

SharedInstancesEnd::SharedInstancesEnd() {
  ++ending;
  // A release that registers another object (the request list asked for again) leaves it for the
  // next end.
  std::vector<std::function<void()>> releases;
  releases.swap(kept());
  for (auto it = releases.rbegin(); it != releases.rend(); ++it) (*it)();
}

SharedInstancesEnd::~SharedInstancesEnd() { --ending; }

}  // namespace qf
