// The generator writes the same bytes on every run, and refuses an incomplete command line or
// missing art inputs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "BuildPaths.h"
#include "BundleFiles.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

// The art's inputs every run needs: the lettering font, its licence and the icon set.
const std::string kArt = "--font '" PAWCLINIC_LABEL_FONT "' --font-licence '" PAWCLINIC_FONT_LICENCE
                         "' --icons '" PAWCLINIC_ICON_DIR "' ";

// Single quotes around the generator path keep spaces in the build folder intact, and all output
// is thrown away. The result is the exit code, or -1 when the process ended without exiting
// normally, such as on a signal.
int runGenerator(const std::string& arguments) {
  const std::string command = std::string("'") + testsupport::build::kAssetgen + "' " + arguments + " > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(GeneratorOutput, SecondRunWritesTheSameBytes) {
  testsupport::TempDir dir;
  const fs::path bundle = dir.path() / "Pawclinic.app";
  const fs::path skeletons = dir.path() / "skeletons";
  // A fresh bundle goes into a temporary folder. Each of its files is then compared with the same
  // relative path in the build's bundle at kBundle, so any byte that differs between two runs
  // fails the test.
  ASSERT_EQ(runGenerator("--bundle '" + bundle.string() + "' " + kArt + "--skeletons '" + skeletons.string() + "'"), 0);
  int compared = 0;
  // Only the fresh bundle is walked, so a file that exists only in the build's copy is not checked
  // here.
  for (const auto& entry : fs::recursive_directory_iterator(bundle)) {
    if (!entry.is_regular_file()) continue;
    const std::string relative = fs::relative(entry.path(), bundle).string();
    EXPECT_EQ(bundletest::readFile(entry.path().string()),
              bundletest::readFile(bundletest::kBundle + "/" + relative))
        << relative << " differs from the build's copy";
    ++compared;
  }
  // Guards against a nearly empty bundle passing by comparing almost nothing.
  EXPECT_GT(compared, 500);
}

TEST(GeneratorOutput, RefusesAnIncompleteCommandLine) {
  testsupport::TempDir dir;
  const std::string out = "--bundle '" + dir.path().string() + "' ";
  const std::string skeletons = "--skeletons '" + dir.path().string() + "' ";
  const std::string font = "--font '" PAWCLINIC_LABEL_FONT "' ";
  const std::string licence = "--font-licence '" PAWCLINIC_FONT_LICENCE "' ";
  const std::string icons = "--icons '" PAWCLINIC_ICON_DIR "' ";
  // Exit status 2 means a required flag is missing or a flag is unknown. Status 1 means every flag
  // is present but one names a path that does not exist.
  const struct {
    std::string arguments;
    int status;
  } cases[] = {
      {out, 2},                                                  // no font
      {font + "--colour red", 2},                                // an unknown flag
      {out + font + licence + icons, 2},                         // no skeleton folder
      {out + font + icons + skeletons, 2},                       // no font licence
      {out + font + licence + skeletons, 2},                     // no icon set
      {out + "--font /nonexistent.ttf " + licence + icons + skeletons, 1},
      {out + font + licence + "--icons /nonexistent " + skeletons, 1},
      {out + font + "--font-licence /nonexistent " + icons + skeletons, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(runGenerator(c.arguments), c.status) << c.arguments;
}

TEST(GeneratorOutput, BuildWritesContactSheetsAndTheDogPicture) {
  const std::string folder = testsupport::build::kPreviewDir;
  const bundletest::ImageSize first = bundletest::imageFileSize(folder + "/contact-sheet-1.png");
  EXPECT_TRUE(first.ok());
  int pages = 0;
  while (fs::exists(folder + "/contact-sheet-" + std::to_string(pages + 1) + ".png")) ++pages;
  // 80 thumbnails a page, one for every listed image except the atlas pages (16 of the files).
  int images = -16;
  for (const auto& row : bundletest::readManifest())
    images += row.kind == "frame" || row.kind == "file" || row.kind == "file+frame" || row.kind == "root";
  // Rounds up to whole pages. For example, 500 images gives (500 + 79) / 80 = 7 pages: six full
  // pages of 80 and a seventh with 20.
  EXPECT_EQ(pages, (images + 79) / 80);
  const bundletest::ImageSize dogs = bundletest::imageFileSize(folder + "/dogs.png");
  // The width must be eight 240-pixel columns.
  EXPECT_EQ(dogs.width, 8 * 240);
}
