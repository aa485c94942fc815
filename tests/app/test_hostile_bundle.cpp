// The program over a damaged app bundle: without a readable Info.plist it does not start and says
// why on standard error; missing or unreadable pictures still let it start, and each is named
// once in the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "BuildPaths.h"
#include "ProgramProcess.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;
using apptest::Result;
using apptest::run;

// A copy of the generated bundle made of links to its files; change() may then remove or
// replace what it likes (the links themselves, never the files they point to).
std::string mirrorBundle(const testsupport::TempDir& dir, const std::function<void(const fs::path&)>& change,
                         const std::string& folder = "Pawclinic.app") {
  const fs::path mirror = dir.path() / folder;
  fs::create_directories(mirror);
  for (const auto& entry : fs::recursive_directory_iterator(testsupport::build::kBundleDir)) {
    const fs::path to = mirror / fs::relative(entry.path(), testsupport::build::kBundleDir);
    if (entry.is_directory())
      fs::create_directories(to);
    else
      fs::create_symlink(entry.path(), to);
  }
  change(mirror);
  return mirror.string();
}

Result runOver(const testsupport::TempDir& dir, const std::string& bundle, const std::string& verbose = "0") {
  return run({"--headless", "--frames", "30", "--home", dir.file("home")}, dir,
             {"PAWCLINIC_BUNDLE=" + bundle, "PAWCLINIC_VERBOSE=" + verbose});
}

// How often each line containing needle was written.
std::map<std::string, int> linesWith(const std::string& text, const std::string& needle) {
  std::map<std::string, int> found;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.find(needle) != std::string::npos) ++found[line];
  return found;
}

TEST(HostileBundle, WithoutAReadableInfoPlistTheProgramSaysSoAndDoesNotStart) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> change;
  } cases[] = {
      {"missing", [](const fs::path& b) { fs::remove(b / "Info.plist"); }},
      {"garbage",
       [](const fs::path& b) {
         fs::remove(b / "Info.plist");
         std::ofstream(b / "Info.plist") << "<plist><dict><key>APP_ID";
       }},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    const std::string bundle = mirrorBundle(dir, c.change);
    Result r = runOver(dir, bundle, "1");  // verbose: the framework's set-up line marks a launch
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_NE(r.err.find("pawclinic: cannot start: " + bundle + "/Info.plist is missing or unreadable"),
              std::string::npos)
        << c.what << ": " << r.err;
    EXPECT_EQ(r.out.find("TuckboxManager"), std::string::npos) << c.what;  // nothing launched
  }
  // The bundle's path is outside text: shown escaped, on one line.
  testsupport::TempDir dir;
  const std::string bundle = mirrorBundle(dir, cases[0].change, "Paw\nclinic\x1b[31m.app");
  Result r = runOver(dir, bundle);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "pawclinic: cannot start: " + dir.path().string() +
                       "/Paw\\nclinic\\x1b[31m.app/Info.plist is missing or unreadable\n");
}

TEST(HostileBundle, MissingOrEmptiedPicturesAreEachNamedOnceAndTheGameStillStarts) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> change;
    const char* line;
  } cases[] = {
      {"the resource folders removed",
       [](const fs::path& b) {
         fs::remove_all(b / "iphone");
         fs::remove_all(b / "ipad");
       },
       "CCTextureCache: no image file"},
      {"every picture emptied",
       [](const fs::path& b) {
         for (const auto& entry : fs::recursive_directory_iterator(b)) {
           if (entry.path().extension() != ".png") continue;
           fs::remove(entry.path());
           std::ofstream{entry.path()};
         }
       },
       "CCTextureCache: the image file"},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    Result r = runOver(dir, mirrorBundle(dir, c.change));
    EXPECT_EQ(r.status, 0) << c.what << ": " << r.err;
    const std::map<std::string, int> named = linesWith(r.out, c.line);
    EXPECT_GT(named.size(), 3u) << c.what << ": " << r.out;
    for (const auto& [line, times] : named) EXPECT_EQ(times, 1) << c.what << ": " << line;
  }
}

}  // namespace
