// The device profile: presets, the command line and what is derived from it.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "host/device/DeviceProfile.h"

using namespace host;

namespace {

// Each case reads its arguments onto a default-constructed profile and checks every field. Empty
// arguments give the phone values. Words that are not flags ("pawclinic", "plain") and unknown
// flags ("--other=1") are passed over without making the read fail.
TEST(DeviceProfileTest, CommandLine) {
  struct Case {
    std::vector<std::string> args;
    DeviceIdiom idiom;
    float scale;
    int w, h;
    InterfaceOrientation orientation;
    const char* version;
    const char* model;
    const char* language;
  };
  using O = InterfaceOrientation;
  // The tablet rows show orientation choosing the wider side: portrait gives 1536 x 2048,
  // landscape-left 2048 x 1536. In the fourth row --device=phone comes last, yet the 320 x 480
  // frame and scale 1 stand. In the fifth, a frame given without --scale keeps the preset's scale
  // of 2.
  const Case cases[] = {
      {{}, DeviceIdiom::Phone, 2, 640, 1136, O::Portrait, "11.0", "iPhone", "en"},
      {{"pawclinic", "--device=tablet", "--language=de", "--other=1", "plain"},
       DeviceIdiom::Tablet,
       2,
       1536,
       2048,
       O::Portrait,
       "11.0",
       "iPad",
       "de"},
      {{"--device=tablet", "--orientation=landscape-left"},
       DeviceIdiom::Tablet,
       2,
       2048,
       1536,
       O::LandscapeLeft,
       "11.0",
       "iPad",
       "en"},
      {{"--frame=320x480", "--scale=1", "--orientation=upside-down", "--device=phone"},
       DeviceIdiom::Phone,
       1,
       320,
       480,
       O::PortraitUpsideDown,
       "11.0",
       "iPhone",
       "en"},
      {{"--frame=1136x640", "--orientation=landscape-right", "--system-version=7.1", "--model=iPhone6,1"},
       DeviceIdiom::Phone,
       2,
       1136,
       640,
       O::LandscapeRight,
       "7.1",
       "iPhone6,1",
       "en"},
  };
  for (const Case& c : cases) {
    DeviceProfile p;
    ASSERT_TRUE(DeviceProfile::fromArguments(c.args, p));
    EXPECT_EQ(p.idiom, c.idiom);
    EXPECT_EQ(p.scale, c.scale);
    EXPECT_EQ(p.pixelWidth, c.w);
    EXPECT_EQ(p.pixelHeight, c.h);
    EXPECT_EQ(p.orientation, c.orientation);
    EXPECT_EQ(p.systemVersion, c.version);
    EXPECT_EQ(p.model, c.model);
    EXPECT_EQ(p.language, c.language);
  }
}

// A good --language=fr comes ahead of each bad value, and the language still reads "en", so the
// read is all or nothing. The log must name the exact argument. The bad values are an unknown
// device, a zero or non-numeric scale, a frame with one side, a negative or fractional side, an
// unknown orientation and an empty language.
TEST(DeviceProfileTest, UnreadableValuesLeaveTheProfileAlone) {
  for (const char* bad : {"--device=watch", "--scale=0", "--scale=two", "--frame=640", "--frame=640x-1",
                          "--frame=64.5x100", "--orientation=sideways", "--language="}) {
    SCOPED_TRACE(bad);
    testsupport::LogCapture log;
    DeviceProfile p = DeviceProfile::tablet();
    EXPECT_FALSE(DeviceProfile::fromArguments({"--language=fr", bad}, p));
    EXPECT_EQ(p.idiom, DeviceIdiom::Tablet);
    EXPECT_EQ(p.language, "en");
    EXPECT_NE(log.text().find(std::string("Device profile: cannot read ") + bad), std::string::npos);
  }
}

TEST(DeviceProfileTest, DerivedValues) {
  DeviceProfile p = DeviceProfile::phone();
  // Points are pixels over scale: the phone's 640 x 1136 at scale 2 gives 320 x 568.
  EXPECT_FLOAT_EQ(p.pointWidth(), 320);
  EXPECT_FLOAT_EQ(p.pointHeight(), 568);
  // Only the first two parts count ("8.1.2" reads as 8.1), and empty text reads as 0.
  for (auto [text, number] :
       {std::pair<const char*, float>{"11.0", 11.0f}, {"8.1.2", 8.1f}, {"7", 7.0f}, {"", 0}}) {
    p.systemVersion = text;
    EXPECT_FLOAT_EQ(p.systemVersionNumber(), number);
  }
  struct Case {
    DeviceIdiom idiom;
    InterfaceOrientation orientation;
    int w, h;
    float y, height;
  };
  // In each row y plus height is the screen's height in points, so the keyboard rests on the
  // bottom edge: 352 + 216 = 1136 / 2. Its width is the full point width, w / 2 at scale 2.
  const Case keyboards[] = {
      {DeviceIdiom::Phone, InterfaceOrientation::Portrait, 640, 1136, 352, 216},
      {DeviceIdiom::Phone, InterfaceOrientation::LandscapeRight, 1136, 640, 158, 162},
      {DeviceIdiom::Tablet, InterfaceOrientation::PortraitUpsideDown, 1536, 2048, 760, 264},
      {DeviceIdiom::Tablet, InterfaceOrientation::LandscapeLeft, 2048, 1536, 416, 352},
  };
  for (const Case& c : keyboards) {
    p.idiom = c.idiom;
    p.orientation = c.orientation;
    p.pixelWidth = c.w;
    p.pixelHeight = c.h;
    ScreenRect r = p.keyboardFrame();
    EXPECT_FLOAT_EQ(r.x, 0);
    EXPECT_FLOAT_EQ(r.width, c.w / 2.0f);
    EXPECT_FLOAT_EQ(r.y, c.y);
    EXPECT_FLOAT_EQ(r.height, c.height);
  }
}

// current() is held by the process, so this test leaves the phone preset in place for whatever
// runs after it.
TEST(DeviceProfileTest, TheCurrentProfileIsWhatWasSetLast) {
  DeviceProfile::setCurrent(DeviceProfile::tablet());
  EXPECT_EQ(DeviceProfile::current().idiom, DeviceIdiom::Tablet);
  DeviceProfile::setCurrent(DeviceProfile::phone());
  EXPECT_EQ(DeviceProfile::current().model, "iPhone");
}

}  // namespace
