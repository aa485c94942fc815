// File writing for the generator: whole files, written through a temporary name and renamed, so
// that a stopped build never leaves half a file behind.
#include "assetgen/BundleOutput.h"

#include <fstream>
#include <iostream>
#include <iterator>

namespace assetgen {

namespace fs = std::filesystem;

bool BundleOutput::write(const std::string& relative, const std::string& bytes) {
  const fs::path target = root_ / relative;
  std::error_code ec;
  fs::create_directories(target.parent_path(), ec);
  if (ec) {
    std::cerr << "assetgen: cannot create " << target.parent_path() << ": " << ec.message() << "\n";
    return false;
  }
  {
    std::ifstream old(target, std::ios::binary);
    if (old) {
      const std::string present((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
      if (present == bytes) {
        ++written_;
        return true;
      }
    }
  }
  fs::path temp = target;
  temp += ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::cerr << "assetgen: cannot write " << temp << "\n";
      return false;
    }
  }
  fs::rename(temp, target, ec);
  if (ec) {
    std::cerr << "assetgen: cannot rename " << temp << ": " << ec.message() << "\n";
    return false;
  }
  ++written_;
  return true;
}

}  // namespace assetgen
