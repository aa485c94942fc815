// The generator writes the same bytes on every run, and refuses an incomplete command line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "BundleFiles.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

int runGenerator(const std::string& arguments) {
  const std::string command = std::string("'") + PAWCLINIC_ASSETGEN + "' " + arguments + " > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(GeneratorOutput, SecondRunWritesTheSameBytes) {
  testsupport::TempDir dir;
  const fs::path bundle = dir.path() / "Pawclinic.app";
  const fs::path skeletons = dir.path() / "skeletons";
  ASSERT_EQ(runGenerator("--bundle '" + bundle.string() + "' --font '" PAWCLINIC_LABEL_FONT "' --skeletons '" +
                         skeletons.string() + "'"),
            0);
  int compared = 0;
  for (const auto& entry : fs::recursive_directory_iterator(bundle)) {
    if (!entry.is_regular_file()) continue;
    const std::string relative = fs::relative(entry.path(), bundle).string();
    EXPECT_EQ(bundletest::readFile(entry.path().string()),
              bundletest::readFile(bundletest::kBundle + "/" + relative))
        << relative << " differs from the build's copy";
    ++compared;
  }
  EXPECT_GT(compared, 500);
}

TEST(GeneratorOutput, RefusesAnIncompleteCommandLine) {
  testsupport::TempDir dir;
  EXPECT_EQ(runGenerator("--bundle '" + dir.path().string() + "'"), 2);  // no font
  EXPECT_EQ(runGenerator("--font '" PAWCLINIC_LABEL_FONT "' --colour red"), 2);
  EXPECT_EQ(runGenerator("--bundle '" + dir.path().string() + "' --font '" PAWCLINIC_LABEL_FONT "'"), 2);  // no skeleton folder
  EXPECT_EQ(runGenerator("--bundle '" + dir.path().string() + "' --font /nonexistent.ttf --skeletons '" +
                         dir.path().string() + "'"),
            1);
}

TEST(GeneratorOutput, BuildWritesContactSheetsAndTheDogPicture) {
  const std::string folder = PAWCLINIC_PREVIEW_DIR;
  const bundletest::ImageSize first = bundletest::imageFileSize(folder + "/contact-sheet-1.png");
  EXPECT_TRUE(first.ok());
  int pages = 0;
  while (fs::exists(folder + "/contact-sheet-" + std::to_string(pages + 1) + ".png")) ++pages;
  // 80 thumbnails a page, one for every listed image except the atlas pages (16 of the files).
  int images = -16;
  for (const auto& row : bundletest::readManifest())
    images += row.kind == "frame" || row.kind == "file" || row.kind == "file+frame" || row.kind == "root";
  EXPECT_EQ(pages, (images + 79) / 80);
  const bundletest::ImageSize dogs = bundletest::imageFileSize(folder + "/dogs.png");
  EXPECT_EQ(dogs.width, 8 * 240);
}
