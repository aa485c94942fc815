// The log capture fixture and the host log sink.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TempDir.h"
#include "host/host.h"

TEST(HostLog, CaptureReceivesWrittenLinesAndRestoresOnExit) {
  {
    // LogCapture receives what host::logWrite writes for as long as it lives. lines() splits the
    // text at each newline and drops the final newline, so "first\n" reads back as "first".
    testsupport::LogCapture capture;
    host::logWrite("first\n");
    host::logWrite("second line\n");
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"first", "second line"}));
    EXPECT_TRUE(capture.contains("second"));
    {
      // A nested capture takes over the sink while it lives, so "inner" reaches only it. When it
      // ends, the outer capture receives writes again, which is why "third" is found there and
      // "inner" is not.
      testsupport::LogCapture inner;
      host::logWrite("inner\n");
      EXPECT_EQ(inner.text(), "inner\n");
    }
    host::logWrite("third\n");
    EXPECT_TRUE(capture.contains("third"));
    EXPECT_FALSE(capture.contains("inner"));
  }
}

TEST(TestSupport, TempDirWritesReadsAndCleansUp) {
  std::filesystem::path where;
  {
    testsupport::TempDir dir;
    where = dir.path();
    // write creates the missing subdirectory "a" and returns the full path of the new file, which
    // read then takes as is.
    auto p = dir.write("a/b.txt", "hello");
    EXPECT_EQ(testsupport::TempDir::read(p), "hello");
  }
  // When the TempDir goes out of scope it removes its directory along with the nested file written
  // under it.
  EXPECT_FALSE(std::filesystem::exists(where));
}

TEST(Printable, OutsideTextCannotBreakTheLineOrDriveTheTerminal) {
  struct Case {
    std::string text, shown;
  };
  const Case cases[] = {
      {"plain text, W\xC3\xA9lt \xE7\x8A\xAC \xF0\x9F\x90\xB6", "plain text, W\xC3\xA9lt \xE7\x8A\xAC \xF0\x9F\x90\xB6"},
      {"one\nforged: line\r\n", "one\\nforged: line\\r\\n"},
      {"a\tb", "a\\tb"},
      {"\x1b]0;owned\x07title", "\\x1b]0;owned\\x07title"},
      {"\x1b[2J\x1b[31mred", "\\x1b[2J\\x1b[31mred"},
      {std::string("nul\0in", 6), "nul\\x00in"},
      {"del\x7f", "del\\x7f"},
      {"c1 \xC2\x9B" "31m \xC2\x85", "c1 \\u009b31m \\u0085"},  // CSI and NEL as UTF-8
      {"bidi \xE2\x80\xAEtxt.exe", "bidi \\u202etxt.exe"},
      {"\xEF\xBB\xBF" "1.0", "\\ufeff1.0"},                         // byte-order mark
      {"sep\xE2\x80\xA8x", "sep\\u2028x"},
      {"latin1 \xE9t\xE9", "latin1 \\xe9t\\xe9"},                      // not UTF-8
      {"cut \xE2\x82", "cut \\xe2\\x82"},                              // a sequence cut short
      {"overlong \xC0\xAF \xE0\x80\xAF", "overlong \\xc0\\xaf \\xe0\\x80\\xaf"},
      {"surrogate \xED\xA0\x80", "surrogate \\xed\\xa0\\x80"},
      {"beyond \xF4\x90\x80\x80", "beyond \\xf4\\x90\\x80\\x80"},
      {"back\\slash \"quoted\"", "back\\slash \"quoted\""},
      {"", ""},
  };
  for (const Case& c : cases) {
    // The trace labels a failing case with its expected text, so the loop shows which entry broke.
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(host::printable(c.text), c.shown);
  }
}

TEST(Printable, ALongTextIsCutAtTheLimitWithItsLengthSaid) {
  // 10 * 1024 * 1024 = 10485760, the byte count the suffix reports; the default cut keeps
  // kPrintableLimit characters.
  const std::string word(10 * 1024 * 1024, 'w');
  const std::string shown = host::printable(word);
  EXPECT_EQ(shown, std::string(host::kPrintableLimit, 'w') + "... (10485760 bytes in all)");

  // Exactly the limit is not cut; a character or an escape is never split.
  EXPECT_EQ(host::printable(std::string(8, 'a'), 8), "aaaaaaaa");
  // With a limit of 8, the escape for 0x1b ("\x1b", four characters) after "abcdef" would make 10,
  // so it is dropped whole and the suffix counts the 7 input bytes.
  EXPECT_EQ(host::printable("abcdef\x1b", 8), "abcdef... (7 bytes in all)");
  // "abcdefg" plus a two-byte character would be 9 bytes, over 8, so the character is dropped
  // rather than split; in the next case 6 + 2 = 8 fits exactly.
  EXPECT_EQ(host::printable("abcdefg\xC3\xA9", 8), "abcdefg... (9 bytes in all)");
  EXPECT_EQ(host::printable("abcdef\xC3\xA9", 8), "abcdef\xC3\xA9");
}
