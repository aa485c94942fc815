// What can stand at a path in place of a regular file, made by the tests of writers that must
// leave it as it is: a named pipe, a symbolic link, a folder and a device. Header-only.
#pragma once

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

struct NotAFile {
  const char* kind;  // as a person says it: "a named pipe"
  // Makes it at path (a link leads to linkTarget); false when the system does not allow it.
  std::function<bool(const std::string& path, const std::string& linkTarget)> make;
};

inline std::vector<NotAFile> notAFiles() {
  return {
      {"a named pipe", [](const std::string& p, const std::string&) { return mkfifo(p.c_str(), 0600) == 0; }},
      {"a symbolic link",
       [](const std::string& p, const std::string& target) { return symlink(target.c_str(), p.c_str()) == 0; }},
      {"a folder", [](const std::string& p, const std::string&) { return mkdir(p.c_str(), 0700) == 0; }},
      // The null device's numbers, made in the test's own folder; only a user who may make
      // devices can.
      {"a device",
       [](const std::string& p, const std::string&) {
         return mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
       }},
  };
}

}  // namespace testsupport
