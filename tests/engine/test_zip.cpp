// Inflating zlib and gzip data, gzip files, and plain and enciphered CCZ files.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>

#include "CczFile.h"
#include "Deflate.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/support/ZipUtils.h"

using namespace canvas;
using testsupport::be32;
using testsupport::cczFile;
using testsupport::deflated;
using testsupport::deflatedZeros;

namespace {

// A fixed key for the enciphered cases. It is set through free functions and so outlasts a test,
// which is why each test that needs it sets it again.
const uint32_t kTestKey[4] = {0x01234567u, 0x89abcdefu, 0xfedcba98u, 0x76543210u};

std::string pattern(size_t n) {
  std::string s(n, '\0');
  uint32_t x = 12345;
  for (size_t i = 0; i < n; ++i) {
    // A linear congruential step from a fixed seed, so every call of the same length yields the
    // same bytes. The letter is taken from bit 16 upward.
    x = x * 1103515245u + 12345u;
    s[i] = static_cast<char>((x >> 16) % 7 + 'a');  // compressible, not trivial
  }
  return s;
}

void setKey(const uint32_t key[4]) {
  for (int i = 0; i < 4; ++i) ccSetCCZKeyPart(i, key[i]);
}

}  // namespace

TEST(ZipUtils, InflatesZlibAndGzipDataGrowingTheBuffer) {
  // 300 KB of output against a 256 KB size hint forces ccInflateBuffer to grow its buffer past the
  // hint.
  const std::string raw = pattern(300 * 1024);
  // By zlib's convention, window bits of 31 select the gzip wrapper, so both zlib and gzip input
  // must inflate.
  for (const std::string& packed : {deflated(raw), deflated(raw, 31)}) {
    unsigned char* out = nullptr;
    unsigned int length = 0;
    ASSERT_EQ(ccInflateBuffer(reinterpret_cast<const unsigned char*>(packed.data()),
                              static_cast<unsigned>(packed.size()), &out, &length, 256 * 1024),
              Z_OK);
    EXPECT_EQ(length, raw.size());
    EXPECT_EQ(std::memcmp(out, raw.data(), raw.size()), 0);
    std::free(out);
  }
  // A hint of 0 still grows to the whole output.
  const std::string small = deflated("hello hello hello");
  unsigned char* out = nullptr;
  // The return value is the inflated length: 17 bytes for three words and two spaces.
  EXPECT_EQ(ccInflateMemoryWithHint(reinterpret_cast<const unsigned char*>(small.data()),
                                    static_cast<unsigned>(small.size()), &out, 0),
            17);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 17), "hello hello hello");
  std::free(out);
}

TEST(ZipUtils, DamagedDataFails) {
  const std::string packed = deflated(pattern(10000));
  const std::string truncated = packed.substr(0, packed.size() / 2);
  std::string corrupt = packed;
  // Overwriting the first byte breaks the zlib header.
  corrupt[0] = 0x00;
  // out starts as a non-null sentinel so the test can see that a failing call resets it to null.
  unsigned char* out = reinterpret_cast<unsigned char*>(1);
  unsigned int length = 0;
  // Half a stream is incomplete, and ccInflateBuffer reports this as Z_DATA_ERROR.
  EXPECT_EQ(ccInflateBuffer(reinterpret_cast<const unsigned char*>(truncated.data()),
                            static_cast<unsigned>(truncated.size()), &out, &length, 1024),
            Z_DATA_ERROR);
  for (const std::string* bad : std::vector<const std::string*>{&truncated, &corrupt}) {
    out = reinterpret_cast<unsigned char*>(1);
    // ccInflateMemory reports failure as length 0 with a null buffer, for truncated and corrupt
    // input alike.
    EXPECT_EQ(ccInflateMemory(reinterpret_cast<const unsigned char*>(bad->data()),
                              static_cast<unsigned>(bad->size()), &out),
              0);
    EXPECT_EQ(out, nullptr);
  }
}

TEST(ZipUtils, GzipFiles) {
  testsupport::TempDir dir;
  struct Case {
    size_t size;
  } cases[] = {{0}, {1000}, {512 * 1024}, {700 * 1024}};
  for (const Case& c : cases) {
    const std::string raw = pattern(c.size);
    const std::string path = dir.write("f.gz", deflated(raw, 31));
    unsigned char* out = nullptr;
    // The result is the byte count, 0 for an empty payload, and -1 for a file that cannot be
    // opened.
    ASSERT_EQ(ccInflateGZipFile(path.c_str(), &out), static_cast<int>(c.size));
    EXPECT_EQ(std::memcmp(out, raw.data(), raw.size()), 0);
    std::free(out);
  }
  unsigned char* out = nullptr;
  EXPECT_EQ(ccInflateGZipFile(dir.file("missing.gz").c_str(), &out), -1);
}

TEST(ZipUtils, CCZFilesWithHeaderChecks) {
  testsupport::TempDir dir;
  setKey(kTestKey);
  const std::string raw = pattern(5000);
  // Plain versions 0 and 2 and an enciphered version 0 file inflate, with '!' as the fourth
  // signature byte for plain files and 'p' for enciphered ones. Every other case gives -1: a wrong
  // version or compression type, a foreign signature, a short or empty file, a cut body, or a
  // header length that disagrees with the body.
  struct Case {
    const char* name;
    std::string file;
    int expected;
  } cases[] = {
      {"plain v0", cczFile(raw, '!', 0), 5000},
      {"plain v2", cczFile(raw, '!', 2), 5000},
      {"plain v3", cczFile(raw, '!', 3), -1},
      {"compression 1", cczFile(raw, '!', 0, 1), -1},
      {"enciphered", cczFile(raw, 'p', 0, 0, true), 5000},
      {"enciphered v1", cczFile(raw, 'p', 1, 0, true), -1},
      {"other signature", cczFile(raw, 'x', 0), -1},
      {"shorter than header", std::string("CCZ!\0\0\0\0", 8), -1},
      {"corrupt body", cczFile(raw, '!', 0).substr(0, 40), -1},
      {"length lies", cczFile(raw, '!', 0).replace(12, 4, be32(6000)), -1},
      {"empty", std::string(), -1},
  };
  for (const Case& c : cases) {
    const std::string path = dir.write("t.ccz", c.file);
    unsigned char* out = reinterpret_cast<unsigned char*>(1);
    EXPECT_EQ(ccInflateCCZFile(path.c_str(), &out), c.expected) << c.name;
    // Only successes are compared and freed. Each failure must leave out null, not the sentinel.
    if (c.expected > 0) {
      EXPECT_EQ(std::memcmp(out, raw.data(), raw.size()), 0) << c.name;
      std::free(out);
    } else {
      EXPECT_EQ(out, nullptr) << c.name;
    }
  }
  // The shared file utilities are purged so that later tests start without them.
  CCFileUtils::purgeFileUtils();
}

TEST(ZipUtils, CipherTouchesTheDenseHeadAndEvery64thWordAndFollowsTheKey) {
  setKey(kTestKey);
  std::vector<uint32_t> words(2000, 0);
  // Deciphering zeros exposes the keystream itself, because a word changes only where the cipher
  // touches it.
  ccDecipherCCZWords(words.data(), words.size());
  for (size_t i = 0; i < words.size(); ++i) {
    // Every one of the first 512 words is touched, then only every 64th word after them (512, 576,
    // 640 and so on). All other words must stay zero.
    const bool touched = i < 512 || (i - 512) % 64 == 0;
    if (!touched) {
      EXPECT_EQ(words[i], 0u) << i;
    }
  }
  size_t changed = 0;
  for (size_t i = 0; i < 512; ++i) changed += words[i] != 0;
  // A keystream word can be zero by chance, so only more than 500 of the first 512 must change.
  EXPECT_GT(changed, 500u);

  // Setting the same key keeps the keystream; another key changes it; returning to the first
  // key gives the first keystream again.
  std::vector<uint32_t> again(2000, 0);
  setKey(kTestKey);
  ccDecipherCCZWords(again.data(), again.size());
  EXPECT_EQ(again, words);
  // Changing a single part of the key changes the keystream.
  ccSetCCZKeyPart(2, 0x11111111u);
  std::vector<uint32_t> other(2000, 0);
  ccDecipherCCZWords(other.data(), other.size());
  EXPECT_NE(other, words);
  setKey(kTestKey);
  std::vector<uint32_t> back(2000, 0);
  ccDecipherCCZWords(back.data(), back.size());
  EXPECT_EQ(back, words);
  ccSetCCZKeyPart(4, 1);  // outside the key: ignored
  // A negative index is ignored in the same way.
  ccSetCCZKeyPart(-1, 1);
}

TEST(ZipUtils, DataThatInflatePastTheLimitAreRefused) {
  // One byte past kCCMaxInflatedLength, so each path below must refuse its output.
  const size_t over = size_t(kCCMaxInflatedLength) + 1;
  testsupport::LogCapture log;
  // In memory: the buffer stops growing at the limit.
  const std::string bomb = deflatedZeros(over, 15);
  unsigned char* out = reinterpret_cast<unsigned char*>(1);
  EXPECT_EQ(ccInflateMemory(reinterpret_cast<const unsigned char*>(bomb.data()), static_cast<unsigned>(bomb.size()), &out),
            0);
  EXPECT_EQ(out, nullptr);
  EXPECT_TRUE(log.contains("inflate to more than 134217728 bytes"));

  // A gzip file of the same.
  testsupport::TempDir dir;
  log.clear();
  const std::string gz = dir.write("big.gz", deflatedZeros(over, 31));
  // The gzip file path also returns -1 with a null buffer, and logs its own wording of the
  // message.
  EXPECT_EQ(ccInflateGZipFile(gz.c_str(), &out), -1);
  EXPECT_EQ(out, nullptr);
  EXPECT_TRUE(log.contains("inflates to more than 134217728 bytes"));

  // A CCZ header asking for 2 GB (or just past the limit) with a body of a few bytes.
  for (uint32_t claimed : {0x7FFFFFFFu, kCCMaxInflatedLength + 1}) {
    log.clear();
    // The header holds the signature, four zero bytes, a zero word and then the claimed length,
    // big-endian at offset 12. It is followed by a body that inflates to a single byte.
    const std::string ccz = dir.write("big.ccz", std::string("CCZ!\0\0\0\0", 8) + be32(0) + be32(claimed) + deflated("x"));
    // Both claimed lengths are refused with -1 and a log message, even though the body itself is
    // tiny.
    EXPECT_EQ(ccInflateCCZFile(ccz.c_str(), &out), -1) << claimed;
    EXPECT_EQ(out, nullptr);
    EXPECT_TRUE(log.contains("more than 134217728; refused")) << claimed;
  }
  CCFileUtils::purgeFileUtils();
}
