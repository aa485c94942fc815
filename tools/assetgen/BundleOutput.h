// Writes generated files below one folder (the app bundle or another output folder), creating
// sub-folders as needed. A file whose bytes are already there is left untouched.
#pragma once

#include <filesystem>
#include <string>

namespace assetgen {

class BundleOutput {
 public:
  explicit BundleOutput(std::filesystem::path root) : root_(std::move(root)) {}

  // Writes bytes to the relative path; false (and a line on stderr) when it cannot.
  bool write(const std::string& relative, const std::string& bytes);
  const std::filesystem::path& root() const { return root_; }
  int written() const { return written_; }

 private:
  std::filesystem::path root_;
  int written_ = 0;
};

}  // namespace assetgen
