// Fuzz target: the framework's app catalogue, JSON records from the remote value "tuckbox_apps".
#include <cstdint>
#include <string>

#include "framework/TuckboxItem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  TuckboxItem::decodeCatalogue(std::string(reinterpret_cast<const char*>(data), size), error);
  return 0;
}
