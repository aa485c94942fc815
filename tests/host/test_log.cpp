// The log capture fixture and the host log sink.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "TempDir.h"
#include "host/host.h"

TEST(HostLog, CaptureReceivesWrittenLinesAndRestoresOnExit) {
  {
    testsupport::LogCapture capture;
    host::logWrite("first\n");
    host::logWrite("second line\n");
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"first", "second line"}));
    EXPECT_TRUE(capture.contains("second"));
    {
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
    auto p = dir.write("a/b.txt", "hello");
    EXPECT_EQ(testsupport::TempDir::read(p), "hello");
  }
  EXPECT_FALSE(std::filesystem::exists(where));
}
