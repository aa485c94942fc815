// A whole visit played by the program from its stored script (whole_visit.script beside this file,
// written by pawclinic-record-visit): title, dog 1, the opening rash with its cream and tissue,
// all twelve tasks (the ear game pushed by the otoscope included), a present, a food, the photo
// and its close, on the 320x480 phone with a fixed seed, both named by the script's first line.
// The run, by the command README gives, ends well, the saved photo shows the dog in its generated
// coat, and the log reports nothing missing, null or unsaved and repeats no line each frame.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "ProgramProcess.h"
#include "TempDir.h"
#include "assetgen/DogCatalogue.h"
#include "host/image/ImageCodec.h"

namespace {

constexpr int kWidth = 320, kHeight = 480;
constexpr int kDog = 1;

// Log lines that would mean a picture, frame, sound, animation or node went missing, or a save
// failed, as the engine, the skeleton runtime, the audio engine and the scenes word them.
const char* const kTroubles[] = {
    "no image",      "no frame",        "no close-up image", "no instruction frame", "no dog skeleton",
    "not found",     "Unable to read",  "cannot load",       "cannot read",          "is missing",
    "null",          "could not save",  "could not be saved", "cannot write",        "refused",
};

// Diagnostic lines, which only the verbose log shows: the ear game's search each frame, the dog's
// animation events, the collection's update check every 30 s, the remote configuration, the
// photo's render texture.
const char* const kDiagnostics[] = {
    "Canvas: found: ", "Canvas: 0 start: ", "Canvas: 0 complete: ", "Canvas: 0 end: ",
    "currentTime - lastUpdateCheckTime", "Got config {", "saved imgage for RT",
};

bool nearColour(const uint8_t* p, uint32_t rgb, int tolerance) {
  const int want[3] = {static_cast<int>(rgb >> 16 & 255), static_cast<int>(rgb >> 8 & 255), static_cast<int>(rgb & 255)};
  for (int c = 0; c < 3; ++c)
    if (std::abs(p[c] - want[c]) > tolerance) return false;
  return true;
}

}  // namespace

TEST(WholeVisit, TheStoredVisitPlaysToThePhotoOfTheTreatedDog) {
  testsupport::TempDir dir;
  const std::string script = std::string(testsupport::build::kSourceDir) + "/tests/app/visits/whole_visit.script";
  // The device, frame, scale and seed (which draws the dog's opening rash and its problems) come
  // from the script's first line; the run lasts until one second past the last touch.
  const apptest::Result r = apptest::run(
      {"--headless", "--script", script, "--home", dir.file("home"), "--screenshot", dir.file("last.png")}, dir);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("pawclinic: options from the script " + script +
                       ": --device=phone --frame=320x480 --scale=1 --seed=7\n"),
            std::string::npos);

  // The photo was taken after the twelfth task (only then does the gift open the rewards) and saved.
  const std::string log = r.out + r.err;
  EXPECT_NE(log.find("photo saved as"), std::string::npos);
  const std::string png = testsupport::TempDir::read(dir.file("home") + "/Documents/photo.png");
  ASSERT_FALSE(png.empty());
  host::DecodedImage photo;
  ASSERT_TRUE(host::ImageCodec::decode(reinterpret_cast<const uint8_t*>(png.data()), png.size(), photo));
  EXPECT_EQ(photo.width, kWidth);
  EXPECT_EQ(photo.height, kHeight);

  // Where the dog lies (its front paws at 0.575 W, 0.12 H, its body above them), most of two
  // vertical lines through its flanks, beside its light chest and its front legs, show the coat
  // colour the asset generator painted the dog with.
  const uint32_t coat = assetgen::dogCatalogue().at(kDog - 1).coat;
  int onCoat = 0, looked = 0;
  for (const float flank : {0.3f, 0.85f}) {
    const int x = static_cast<int>(flank * kWidth);
    for (int yUp = static_cast<int>(0.15f * kHeight); yUp < static_cast<int>(0.65f * kHeight); yUp += 4, ++looked) {
      const int row = kHeight - 1 - yUp;
      onCoat += nearColour(&photo.rgba[(static_cast<size_t>(row) * kWidth + x) * 4], coat, 8) ? 1 : 0;
    }
  }
  EXPECT_GT(onCoat, looked / 3) << onCoat << " of " << looked << " points show the coat";

  for (const char* trouble : kTroubles) EXPECT_EQ(log.find(trouble), std::string::npos) << trouble;

  // The default log is for a person: nothing on standard error and no line over and over (the
  // ear game's search alone is some thousand frames with a finger down).
  EXPECT_EQ(r.err, "");
  for (const char* diagnostic : kDiagnostics) EXPECT_EQ(r.out.find(diagnostic), std::string::npos) << diagnostic;
  std::map<std::string, int> seen;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) ++seen[line];
  for (const auto& [line, times] : seen) EXPECT_LE(times, 20) << "\"" << line << "\"";
}
