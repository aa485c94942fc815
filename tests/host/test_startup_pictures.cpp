// Pictures decoded ahead at the start: the list a start leaves, the hand-over of what the next
// start decoded, files changed in between, a list left alone when nothing changed, what a list
// may name (the bundle's files, each once) and the bound on what is held, and a start without
// worker threads.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "RefusedThreads.h"
#include "TempDir.h"
#include "host/foundation/AtomicFile.h"
#include "host/foundation/Bundle.h"
#include "host/image/ImageCodec.h"
#include "host/image/StartupPictures.h"
#include "host/ui/Image.h"

namespace {

using host::DecodedImage;
using host::StartupPictures;

// A w x h PNG of one colour; with alpha when a < 255.
std::string pngOf(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
  std::vector<std::uint8_t> px;
  for (int i = 0; i < w * h; ++i) px.insert(px.end(), {r, g, b, a});
  std::string out;
  host::ImageCodec::encodePng(px.data(), w, h, 4, out);
  return out;
}

DecodedImage decodeFile(const std::string& path) {
  const std::string bytes = testsupport::TempDir::read(path);
  DecodedImage image;
  host::ImageCodec::decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), image);
  return image;
}

void expectSame(const DecodedImage& a, const DecodedImage& b) {
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
  EXPECT_EQ(a.sourceHasAlpha, b.sourceHasAlpha);
  EXPECT_EQ(a.premultiplied, b.premultiplied);
  EXPECT_EQ(a.rgba, b.rgba);
}

struct stat statOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st;
}

class StartupPicturesTest : public ::testing::Test {
 protected:
  // The test's folder is the bundle: the list names its files.
  void SetUp() override { host::Bundle::setMainPath(dir.path().string()); }
  void TearDown() override {
    StartupPictures::finish();
    host::Bundle::setMainPath("");
  }
  // Writes the list as a start would have left it.
  void writeList(const std::vector<std::string>& paths) {
    std::string text;
    for (const std::string& p : paths) text += p + "\n";
    dir.write("startup-pictures", text);
  }
  std::string list() const { return testsupport::TempDir::read(listPath); }

  testsupport::TempDir dir;
  const std::string listPath = dir.file("startup-pictures");
  const std::string a = dir.write("a.png", pngOf(3, 2, 200, 10, 10));
  const std::string b = dir.write("b.png", pngOf(2, 5, 10, 200, 10, 128));
};

TEST_F(StartupPicturesTest, AFirstStartDecodesNothingAndListsTheFilesItAskedFor) {
  StartupPictures::start(listPath);
  DecodedImage out;
  for (const std::string& path : {b, a, b, dir.file("missing.png"), dir.path().string(), std::string("a.png")})
    EXPECT_FALSE(StartupPictures::take(path, out)) << path;
  EXPECT_TRUE(out.rgba.empty());
  StartupPictures::finish();
  // Regular files only, in the order first asked, once each.
  EXPECT_EQ(list(), b + "\n" + a + "\n");

  // After finish nothing is handed out or recorded: the next start finds the same list.
  EXPECT_FALSE(StartupPictures::take(dir.write("c.png", pngOf(1, 1, 1, 2, 3)), out));
  StartupPictures::start(listPath);
  EXPECT_TRUE(StartupPictures::take(b, out));
  EXPECT_TRUE(StartupPictures::take(a, out));
  StartupPictures::finish();
  EXPECT_EQ(list(), b + "\n" + a + "\n");
}

TEST_F(StartupPicturesTest, ANextStartHandsOutEachListedPictureOnceAsTheDecoderMadeIt) {
  std::string jpeg;
  const std::uint8_t rgb[12] = {10, 200, 30, 10, 200, 30, 10, 200, 30, 10, 200, 30};
  host::ImageCodec::encodeJpeg(rgb, 2, 2, 90, jpeg);
  const std::string photo = dir.write("photo.jpg", jpeg);
  const std::string unlisted = dir.write("unlisted.png", pngOf(1, 1, 9, 9, 9));
  writeList({a, b, photo});

  StartupPictures::start(listPath);
  // Asked in another order than listed.
  for (const std::string& path : {photo, b, a}) {
    DecodedImage out;
    ASSERT_TRUE(StartupPictures::take(path, out)) << path;
    expectSame(out, decodeFile(path));
    EXPECT_FALSE(StartupPictures::take(path, out)) << "handed out twice: " << path;
  }
  DecodedImage out;
  EXPECT_FALSE(StartupPictures::take(unlisted, out));
  EXPECT_TRUE(out.rgba.empty());
  StartupPictures::finish();
  EXPECT_EQ(list(), photo + "\n" + b + "\n" + a + "\n" + unlisted + "\n");
}

// Whenever a worker reads a file, a picture handed out is the file's as it is when asked for.
TEST_F(StartupPicturesTest, AFileChangedAfterTheStartIsNeverHandedOutStale) {
  struct Case {
    const char* name;
    void (*change)(const testsupport::TempDir& dir, const std::string& path);
    bool exists;
  };
  const Case cases[] = {
      {"replaced", [](const testsupport::TempDir&, const std::string& p) {
         ASSERT_TRUE(host::writeFileAtomically(p, pngOf(4, 4, 1, 2, 250)));
       }, true},
      {"rewritten in place, same size",
       [](const testsupport::TempDir&, const std::string& p) {
         const std::string bytes = pngOf(3, 2, 11, 12, 13);
         FILE* f = std::fopen(p.c_str(), "r+b");
         ASSERT_NE(f, nullptr);
         std::fwrite(bytes.data(), 1, bytes.size(), f);
         std::fclose(f);
         // A different modification time even on a coarse clock.
         const timeval later[2] = {{2000000000, 0}, {2000000000, 0}};
         ::utimes(p.c_str(), later);
       }, true},
      {"removed", [](const testsupport::TempDir&, const std::string& p) { std::remove(p.c_str()); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.write(std::string(c.name) + ".png", pngOf(3, 2, 200, 10, 10));
    writeList({path});
    StartupPictures::start(listPath);
    c.change(dir, path);
    DecodedImage out;
    if (StartupPictures::take(path, out)) {
      ASSERT_TRUE(c.exists);
      expectSame(out, decodeFile(path));  // read after the change
    }
    StartupPictures::finish();
  }
}

TEST_F(StartupPicturesTest, DamagedListsAndFilesAreSkipped) {
  const std::string junk = dir.write("junk.png", "not a picture");
  const std::string empty = dir.write("empty.png", "");
  dir.write("startup-pictures", std::string("relative.png\n\n\x89PNG\x01\x02\n") + junk + "\n" + empty +
                                    "\n" + dir.file("gone.png") + "\n" + dir.path().string() + "\n" + a +
                                    "\n" + a + "\n" + std::string("/with\0nul", 9));
  StartupPictures::start(listPath);
  DecodedImage out;
  for (const std::string& path : {junk, empty, dir.file("gone.png"), dir.path().string()})
    EXPECT_FALSE(StartupPictures::take(path, out)) << path;
  ASSERT_TRUE(StartupPictures::take(a, out));
  expectSame(out, decodeFile(a));
  StartupPictures::finish();
  EXPECT_EQ(list(), junk + "\n" + empty + "\n" + a + "\n");

  // A folder in the list file's place is an empty list; start and finish go on without it.
  std::remove(listPath.c_str());
  ASSERT_EQ(::mkdir(listPath.c_str(), 0700), 0);
  StartupPictures::start(listPath);
  EXPECT_FALSE(StartupPictures::take(a, out));
  StartupPictures::finish();
  EXPECT_TRUE(S_ISDIR(statOf(listPath).st_mode));
}

TEST_F(StartupPicturesTest, AnUnchangedListIsNotWrittenAgainAndUntakenResultsAreDropped) {
  writeList({a, b});
  const struct stat before = statOf(listPath);
  // A start that asks for the same pictures, and a second one that asks for none of them
  // before finishing (its list empties).
  StartupPictures::start(listPath);
  StartupPictures::start(listPath);  // a second start before finish changes nothing
  DecodedImage out;
  EXPECT_TRUE(StartupPictures::take(a, out));
  EXPECT_TRUE(StartupPictures::take(b, out));
  StartupPictures::finish();
  const struct stat after = statOf(listPath);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

  StartupPictures::start(listPath);
  StartupPictures::finish();
  EXPECT_EQ(list(), "");
  // Nothing of the dropped results is handed out later.
  writeList({a});
  StartupPictures::start(listPath);
  ASSERT_TRUE(StartupPictures::take(a, out));
  expectSame(out, decodeFile(a));
  StartupPictures::finish();
}

}  // namespace

// The view layer's pictures come through the same hand-over, as the same image a decoding gives.
TEST_F(StartupPicturesTest, TheViewLayersPicturesAreTakenToo) {
  const std::string retina = dir.write("button@2x.png", pngOf(4, 2, 30, 60, 90, 200));
  const auto loaded = host::Image::fromFile(retina);
  ASSERT_NE(loaded, nullptr);
  writeList({retina});
  StartupPictures::start(listPath);
  const auto ahead = host::Image::fromFile(retina);
  ASSERT_NE(ahead, nullptr);
  DecodedImage out;
  EXPECT_FALSE(StartupPictures::take(retina, out)) << "the image did not take the decoded picture";
  EXPECT_EQ(ahead->pixelWidth(), loaded->pixelWidth());
  EXPECT_EQ(ahead->pixelHeight(), loaded->pixelHeight());
  EXPECT_EQ(ahead->scale(), loaded->scale());
  EXPECT_EQ(ahead->pixels(), loaded->pixels());
}

// A list can be changed by anyone who can write the home: it is taken for the bundle's regular
// files only, and the list a start leaves is rewritten without anything else.
TEST_F(StartupPicturesTest, OnlyTheBundlesRegularFilesAreDecodedAndListed) {
  testsupport::TempDir elsewhere;
  const std::string outside = elsewhere.write("outside.png", pngOf(2, 2, 1, 2, 3));
  std::filesystem::create_symlink(outside, dir.file("link-out.png"));
  std::filesystem::create_symlink(a, dir.file("link-in.png"));
  const std::string inFolder = dir.write("sub/c.png", pngOf(1, 2, 3, 4, 5));
  const std::string throughDots = dir.file("sub/../sub/c.png");
  // Spelled to start as the bundle's own paths do.
  const std::string outsideThroughDots =
      dir.path().string() + "/../" + elsewhere.path().filename().string() + "/outside.png";
  writeList({"/dev/zero", outside, dir.file("link-out.png"), outsideThroughDots, dir.file("link-in.png"),
             throughDots, "/", dir.path().string()});
  StartupPictures::start(listPath);
  StartupPictures::waitForDecoders();
  DecodedImage out;
  for (const std::string& path :
       {std::string("/dev/zero"), outside, dir.file("link-out.png"), outsideThroughDots})
    EXPECT_FALSE(StartupPictures::take(path, out)) << path;
  // A link inside the bundle to one of its files is that file; so is a path through "..".
  ASSERT_TRUE(StartupPictures::take(a, out));
  expectSame(out, decodeFile(a));
  ASSERT_TRUE(StartupPictures::take(inFolder, out));
  expectSame(out, decodeFile(inFolder));
  StartupPictures::finish();
  // What was asked for and lies in the bundle, each file once.
  EXPECT_EQ(list(), a + "\n" + inFolder + "\n");

  // The same when what lies outside was asked for: the rewritten list names none of it.
  writeList({"/dev/zero", a});
  StartupPictures::start(listPath);
  for (const std::string& path : {std::string("/dev/zero"), outside, a, dir.file("link-in.png")})
    StartupPictures::take(path, out);
  StartupPictures::finish();
  EXPECT_EQ(list(), a + "\n");
}

// A listed path is compared with the bundle's own before the file system is asked anything about
// it (a path on a network mount that does not answer would hold up the start): one that does not
// lie in the bundle as written is skipped even where a link outside would lead into it.
TEST_F(StartupPicturesTest, APathOutsideTheBundleAsWrittenIsSkippedUnlookedAt) {
  testsupport::TempDir elsewhere;
  std::filesystem::create_symlink(a, elsewhere.file("into-bundle.png"));
  std::filesystem::create_directory_symlink(dir.path(), elsewhere.file("bundle-again"));
  const std::string throughFolderLink = elsewhere.file("bundle-again/b.png");
  writeList({elsewhere.file("into-bundle.png"), throughFolderLink});
  StartupPictures::start(listPath);
  StartupPictures::waitForDecoders();
  DecodedImage out;
  EXPECT_FALSE(StartupPictures::take(a, out)) << "decoded through a path outside the bundle";
  EXPECT_FALSE(StartupPictures::take(b, out)) << "decoded through a path outside the bundle";
  // Nor is such a path asked for listed for the next start.
  EXPECT_FALSE(StartupPictures::take(throughFolderLink, out));
  StartupPictures::finish();
  EXPECT_EQ(list(), a + "\n" + b + "\n");
}

// One picture spelled many ways (as a list grown by hand can) is read and held once.
TEST_F(StartupPicturesTest, APictureListedUnderManySpellingsIsDecodedOnce) {
  std::vector<std::string> spellings;
  const std::string folder = dir.path().string();
  for (int i = 0; i < 500; ++i) {
    std::string dots;
    for (int j = 0; j < i % 7; ++j) dots += "./";
    std::string slashes(1 + i % 5, '/');
    spellings.push_back(folder + slashes + dots +
                        (i % 2 ? "a.png" : "../" + dir.path().filename().string() + "/a.png"));
  }
  writeList(spellings);
  StartupPictures::start(listPath);
  StartupPictures::waitForDecoders();
  DecodedImage out;
  int taken = 0;
  for (const std::string& path : spellings) taken += StartupPictures::take(path, out);
  taken += StartupPictures::take(a, out);
  EXPECT_EQ(taken, 1) << "one file, handed out once";
  expectSame(out, decodeFile(a));
}

// The workers hold at most the bound in decoded pixels; what does not fit is left to its loader.
TEST_F(StartupPicturesTest, TheDecodedPicturesHeldWaitingStayWithinTheBound) {
  std::vector<std::string> paths;
  for (int i = 0; i < 10; ++i)
    paths.push_back(dir.write("p" + std::to_string(i) + ".png", pngOf(4, 4, 10, 20, i)));
  writeList(paths);
  // Each is 64 bytes decoded: three fit in 200.
  StartupPictures::start(listPath, 200);
  StartupPictures::waitForDecoders();
  int taken = 0;
  for (const std::string& path : paths) {
    DecodedImage out;
    if (StartupPictures::take(path, out)) {
      ++taken;
      expectSame(out, decodeFile(path));
    }
  }
  EXPECT_EQ(taken, 3);
}

// With no room for a thread (a small address space), the start goes on: each picture is decoded
// by its first take instead.
TEST_F(StartupPicturesTest, WithoutWorkerThreadsEachPictureIsDecodedWhenTaken) {
  writeList({a, b});
  testsupport::RefusedThreads refused;
  StartupPictures::start(listPath);
  for (const std::string& path : {b, a}) {
    DecodedImage out;
    ASSERT_TRUE(StartupPictures::take(path, out)) << path;
    expectSame(out, decodeFile(path));
  }
  StartupPictures::finish();
  EXPECT_EQ(list(), b + "\n" + a + "\n");
}
