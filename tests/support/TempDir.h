// A fresh temporary folder for one test, removed with everything in it when the test ends.
#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The path of a name inside the folder.
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  // Writes bytes to a file inside the folder (creating parent folders) and returns its path.
  std::string write(const std::string& name, const std::string& bytes) const;
  // Reads a whole file; empty when it cannot be read.
  static std::string read(const std::string& path);

 private:
  std::filesystem::path path_;
};

}  // namespace testsupport
