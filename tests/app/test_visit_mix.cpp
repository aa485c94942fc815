// scripts/visit-mix when a step fails: the game that cannot run is named with its own reason, not
// taken for a sound library that wrote nothing. A stand-in for the game fails as the game does
// when it finds no screen.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "BuildPaths.h"
#include "TempDir.h"

namespace {

TEST(VisitMix, AGameThatFailsIsNamedWithItsReason) {
  testsupport::TempDir dir;
  const std::string game =
      dir.write("pawclinic",
                "#!/bin/sh\n"
                "echo 'pawclinic: starting: a phone, 320x480 pixels at scale 1, in a window'\n"
                "echo 'pawclinic: no window can be opened: the display cannot be opened' >&2\n"
                "exit 1\n");
  std::filesystem::permissions(game, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
  const std::string command =
      std::string(testsupport::build::kSourceDir) + "/scripts/visit-mix --program " + game + " --out " + dir.file("mix.wav") + " 2>&1";
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int status = pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status)) << out;
  EXPECT_EQ(WEXITSTATUS(status), 1) << out;
  EXPECT_NE(
      out.find("visit-mix: the game ended with status 1: pawclinic: no window can be opened: the display "
               "cannot be opened\n"),
      std::string::npos)
      << out;
  EXPECT_EQ(out.find("OpenAL"), std::string::npos) << out;
}

}  // namespace
