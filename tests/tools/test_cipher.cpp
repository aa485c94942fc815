// The asset cipher tool, by round trip: files it wraps (".qf9" skeletons, zip archives, "CCZp"
// containers) read back through the engine's own readers with the key of the build setting.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "BuildPaths.h"
#include "TempDir.h"
#include "engine/base/CCPoolStack.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/support/ZipUtils.h"
#include "extensions/rig/RigExtension.h"
#include "extensions/rig/RigJson.h"
#include "host/foundation/Bundle.h"
#include "pawclinic/AssetKey.h"

namespace {

// Braces and quotes are kept together in one raw string, so the same bytes are written by the tool
// and compared after reading back; its length sets how much the qf9 mode leaves plain at the end.
const char* const kSkeleton =
    R"({"bones": [{"name": "root"}, {"name": "tail", "parent": "root", "x": 12.5}],
        "animations": {"wag": {"bones": {"tail": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 30}]}}}}})";

// Each test owns two temporary folders: `bundle` is made the main bundle path, so the engine
// reader resolves names under its App folder, while `work` holds the plain sources the tool reads.
class CipherTool : public ::testing::Test {
 protected:
  void SetUp() override {
    canvas::CCPoolStack::sharedPoolStack()->push();
    host::Bundle::setMainPath(bundle.file("App"));
    // The four key parts are set before any read, because rigReadFile and ccInflateCCZFile
    // decipher with whatever parts are set at that moment; tests that alter one part rely on SetUp
    // restoring it for the next test.
    for (int i = 0; i < 4; ++i) canvas::ccSetCCZKeyPart(i, pawclinic::kAssetKey[i]);
  }
  void TearDown() override {
    // File utils are purged before the pool stack so cached lookups from one test cannot leak into
    // the next; the key parts are then cleared.
    canvas::CCFileUtils::purgeFileUtils();
    canvas::CCPoolStack::purgePoolStack();
    host::Bundle::setMainPath("");
    for (int i = 0; i < 4; ++i) canvas::ccSetCCZKeyPart(i, 0);
  }
  // Runs the tool; true when it exits 0.
  bool run(const std::string& arguments) {
    // The tool path and every path argument are wrapped in single quotes so temporary folders with
    // spaces survive the shell, and stderr is dropped so expected refusals stay quiet.
    std::string command = std::string("'") + testsupport::build::kCipher + "' " + arguments + " 2>/dev/null";
    return std::system(command.c_str()) == 0;
  }
  std::string quoted(const std::string& path) { return "'" + path + "'"; }
  // rigReadFile of a name in the bundle, as text.
  std::string readBack(const char* name, int* length = nullptr) {
    int size = -1;
    char* data = rigReadFile(name, &size);
    if (length) *length = size;
    // A null buffer turns into the text "<null>", which tests compare against to show that a name
    // could not be read at all.
    std::string text = data ? std::string(data, static_cast<size_t>(size)) : "<null>";
    rigFree(data);
    return text;
  }
  testsupport::TempDir bundle, work;
};

}  // namespace

TEST_F(CipherTool, SkeletonRoundTripsThroughQf9) {
  std::string source = work.write("dog.json", kSkeleton);
  ASSERT_TRUE(run("qf9 " + quoted(source) + " " + quoted(bundle.file("App/qf9/dog.qf9"))));
  std::string stored = testsupport::TempDir::read(bundle.file("App/qf9/dog.qf9"));
  // Enciphering keeps the length: the file on disk has exactly as many bytes as the source.
  ASSERT_EQ(stored.size(), std::strlen(kSkeleton));
  EXPECT_EQ(stored.find("bones"), std::string::npos);  // enciphered on disk
  // Only whole 4-byte groups change; the tail is stored plain. For a 10-byte source, 10 / 4 * 4 =
  // 8, so bytes 8 and 9 must match the source.
  EXPECT_EQ(stored.substr(stored.size() / 4 * 4), std::string(kSkeleton).substr(stored.size() / 4 * 4));

  std::string text = readBack("qf9/dog.qf9");
  EXPECT_EQ(text, kSkeleton);
  RigJson* root = rigJsonCreate(text.c_str());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(rigJsonGetItem(root, "bones")->size, 2);
  rigJsonDispose(root);

  // Another key reads garbage.
  canvas::ccSetCCZKeyPart(2, pawclinic::kAssetKey[2] ^ 1);
  // Flipping the lowest bit of one key part is enough to make the reader return other text for the
  // same file.
  EXPECT_NE(readBack("qf9/dog.qf9"), kSkeleton);
}

TEST_F(CipherTool, ShortFilesStayAsTheyAre) {
  // The three lengths, including zero, must come back byte for byte both on disk and through the
  // reader, and the reported length must match strlen, so 0 for the empty file.
  for (const char* text : {"abcdef", "abc", ""}) {
    std::string source = work.write("short.json", text);
    ASSERT_TRUE(run("qf9 " + quoted(source) + " " + quoted(bundle.file("App/short.qf9"))));
    EXPECT_EQ(testsupport::TempDir::read(bundle.file("App/short.qf9")), text);
    int length = -1;
    EXPECT_EQ(readBack("short.qf9", &length), text);
    EXPECT_EQ(length, static_cast<int>(std::strlen(text)));
  }
}

TEST_F(CipherTool, ZipArchivesHoldTheSkeletonEntry) {
  std::string source = work.write("dog.json", kSkeleton);
  ASSERT_TRUE(run("zip " + quoted(source) + " " + quoted(bundle.file("App/dog.zip"))));
  // Reading "x.zip" looks up the entry x.json inside it. Without a third argument the tool names
  // the entry after the source file.
  EXPECT_EQ(readBack("dog.zip"), kSkeleton);  // the entry dog.json of dog.zip
  ASSERT_TRUE(run("zip " + quoted(source) + " " + quoted(bundle.file("App/cat.zip"))));
  EXPECT_EQ(readBack("cat.zip"), "<null>");  // cat.zip holds dog.json, not cat.json
  // A third argument sets the entry name, so cat.zip now holds cat.json and reads back.
  ASSERT_TRUE(run("zip " + quoted(source) + " " + quoted(bundle.file("App/cat.zip")) + " cat.json"));
  EXPECT_EQ(readBack("cat.zip"), kSkeleton);
  bundle.write("App/plain/dog.json", kSkeleton);
  EXPECT_EQ(readBack("plain/dog.json"), kSkeleton);  // neither zipped nor enciphered: read as it is
  EXPECT_EQ(readBack("plain/missing.json"), "<null>");
}

TEST_F(CipherTool, CczContainersInflateThroughTheEngine) {
  std::string payload;
  // Each byte is i * 7 mod 251, giving 5000 bytes whose pattern repeats every 251 bytes.
  for (int i = 0; i < 5000; ++i) payload += static_cast<char>((i * 7) % 251);  // past the dense 512 words
  std::string source = work.write("tex.pvr", payload);
  std::string packed = bundle.file("App/tex.pvr.ccz");
  ASSERT_TRUE(run("ccz " + quoted(source) + " " + quoted(packed)));
  std::string stored = testsupport::TempDir::read(packed);
  ASSERT_GE(stored.size(), 16u);
  EXPECT_EQ(stored.substr(0, 4), "CCZp");

  unsigned char* out = nullptr;
  int length = canvas::ccInflateCCZFile(packed.c_str(), &out);
  ASSERT_EQ(length, static_cast<int>(payload.size()));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), static_cast<size_t>(length)), payload);
  std::free(out);

  canvas::ccSetCCZKeyPart(0, pawclinic::kAssetKey[0] + 1);
  out = nullptr;
  // With one key part changed, inflation fails as a whole: it returns -1 and leaves the output
  // pointer null rather than handing back wrong bytes.
  EXPECT_EQ(canvas::ccInflateCCZFile(packed.c_str(), &out), -1);
  EXPECT_EQ(out, nullptr);
}

TEST_F(CipherTool, RefusesBadInvocations) {
  std::string source = work.write("dog.json", kSkeleton);
  // The refusals are, in order: no arguments, an unknown mode, a missing source, an output path
  // below a regular file, and no output path.
  EXPECT_FALSE(run(""));
  EXPECT_FALSE(run("rot13 " + quoted(source) + " " + quoted(work.file("x"))));
  EXPECT_FALSE(run("qf9 " + quoted(work.file("missing.json")) + " " + quoted(work.file("x"))));
  EXPECT_FALSE(run("qf9 " + quoted(source) + " " + quoted(source + "/x")));
  EXPECT_FALSE(run("qf9 " + quoted(source)));
}
