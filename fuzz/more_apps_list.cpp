// Fuzz target: the more-apps screen's downloaded items list (a property list of app entries), as
// the screen reads it before turning it into icon items.
#include <cstdint>
#include <string>
#include <vector>

#include "app/MoreAppsList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<MoreAppsList::Entry> entries;
  MoreAppsList::parse(std::string(reinterpret_cast<const char*>(data), size), entries);
  return 0;
}
