// Reading the command line and scripts: good forms, and every mistake named with its option or
// its file and line.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "app/CommandLine.h"
#include "app/Script.h"

namespace {

// Each option may be given as "--name=value" or as "--name value". The tablet turned upside down
// keeps its portrait pixels, 1536 wide and 2048 tall, so that orientation swaps no sides.
TEST(CommandLine, OptionsTakeValuesAfterAnEqualsSignOrAsTheNextArgument) {
  CommandLine options;
  std::string error;
  ASSERT_TRUE(CommandLine::parse({"--headless", "--frames=120", "--screenshot", "out.png", "--script=s.txt",
                                  "--home", "/tmp/h", "--seed=7", "--device", "tablet", "--orientation=upside-down"},
                                 options, error))
      << error;
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.frames, 120);
  EXPECT_EQ(options.screenshot, "out.png");
  EXPECT_EQ(options.script, "s.txt");
  EXPECT_EQ(options.home, "/tmp/h");
  EXPECT_EQ(options.seed, 7u);
  EXPECT_EQ(options.device.idiom, host::DeviceIdiom::Tablet);
  EXPECT_EQ(options.device.orientation, host::InterfaceOrientation::PortraitUpsideDown);
  EXPECT_EQ(options.device.pixelWidth, 1536);
  EXPECT_EQ(options.device.pixelHeight, 2048);

  // An empty argument list is taken and keeps the defaults: a window rather than headless, and the
  // phone's screen.
  CommandLine plain;
  ASSERT_TRUE(CommandLine::parse({}, plain, error));
  EXPECT_FALSE(plain.headless);
  EXPECT_EQ(plain.device.pixelWidth, host::DeviceProfile::phone().pixelWidth);
}

TEST(CommandLine, HelpIsAskedForEitherWayAndStatesTheDefaults) {
  // "--device=tablet" comes first, so help is still recognised after another option, in its short
  // form and its long form alike.
  for (const char* form : {"-h", "--help"}) {
    CommandLine options;
    std::string error;
    ASSERT_TRUE(CommandLine::parse({"--device=tablet", form}, options, error)) << form << ": " << error;
    EXPECT_TRUE(options.help) << form;
  }
  // What README promises a person who asks: the headless run's length, where the home is, each
  // device's screen as the program makes it, and the ranges of the numbers.
  const host::DeviceProfile phone = host::DeviceProfile::phone(), tablet = host::DeviceProfile::tablet();
  // Builds a device line as usage prints it. A profile of 640 by 1136 pixels at scale 2.0 gives
  // "640x1136 pixels at scale 2". The cast to int matters, because std::to_string of the float
  // would give "2.000000".
  const auto screen = [](const host::DeviceProfile& d) {
    return std::to_string(d.pixelWidth) + "x" + std::to_string(d.pixelHeight) + " pixels at scale " +
           std::to_string(static_cast<int>(d.scale));
  };
  const std::string usage = CommandLine::usage();
  // Each text is only searched for somewhere in usage, so its order and line wrapping are not
  // checked. The device names are padded to one column: three spaces after "phone" and two after
  // "tablet".
  for (const std::string& text :
       {std::string("-h, --help"), std::string("--frames=N"), std::string("one second after the"),
        std::string("script's last event"), std::string("$PAWCLINIC_HOME, else $XDG_DATA_HOME/pawclinic,"),
        std::string("else ~/.local/share/pawclinic"), "phone   " + screen(phone), "tablet  " + screen(tablet),
        std::string("--scale=1|2|3"), std::string("64 to 16384 a side"), std::string("1 to 10000000"),
        std::string("0 to 4294967295"), std::string("at most 4 MiB"), std::string("no wider than tall"),
        std::string("from 0 to 100000 seconds")}) {
    EXPECT_NE(usage.find(text), std::string::npos) << text;
  }
}

// Each case is a substring of the error, so the rest of a message may change without breaking the
// test. Every case must make parse return false.
TEST(CommandLine, MistakesAreNamed) {
  struct Case {
    std::vector<std::string> arguments;
    const char* expected;  // a part of the error
  };
  const Case cases[] = {
      {{"--fly"}, "unknown option --fly"},
      {{"stray"}, "unexpected argument \"stray\""},
      {{"--headless", "--frames"}, "--frames needs a value"},
      {{"--device=watch"}, "--device: \"watch\" is not phone or tablet"},
      {{"--orientation=sideways"}, "--orientation: \"sideways\" is not portrait"},
      {{"--\x1b[2Jwipe"}, "unknown option --\\x1b[2Jwipe"},
      {{"\xC2\x9B"
        "31m"},
       "unexpected argument \"\\u009b31m\""},
      // The game is portrait only: a landscape screen would cut its scenes.
      {{"--orientation=landscape-left"}, "--orientation: the game is laid out for portrait only"},
      {{"--device=tablet", "--orientation=landscape-right"}, "portrait only"},
      // So is a frame wider than tall: the same landscape screen, the game laid into it with bands.
      {{"--frame=1136x640"}, "--frame: 1136x640 is wider than tall; the game is laid out for portrait only"},
      {{"--device=tablet", "--frame=2048x1536", "--orientation=upside-down"}, "2048x1536 is wider than tall"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--home="}, "--home needs a file name"},
      {{"--frames=10"}, "--frames needs --headless"},
      {{"--screenshot=a.png"}, "--screenshot needs --headless"},
  };
  for (const Case& c : cases) {
    // Only the first argument is traced, so for two-argument cases the second has to be read from
    // the expected text.
    SCOPED_TRACE(c.arguments.front());
    CommandLine options;
    std::string error;
    EXPECT_FALSE(CommandLine::parse(c.arguments, options, error));
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

TEST(CommandLine, NumbersAreReadAsTheirTypeWithinTheirStatedRange) {
  struct Case {
    const char* argument;
    const char* expected;  // the error, or nullptr when the value is taken
  };
  // Both 1 and 10000000 are taken. A sign, a leading space, an exponent, a trailing letter, or a
  // count too long for any integer is refused with this same text.
  const char* const kFrames = "is not a whole number of frames from 1 to 10000000";
  // The values -1 and 4294967296 fall just outside the range, and 0x10 is refused, so no
  // hexadecimal form is read.
  const char* const kSeed = "is not a whole number from 0 to 4294967295";
  // Only the single digits 1, 2 and 3 are accepted, even though scale is stored as a float. "2.0",
  // "1.5", "inf", "nan" and "1e308" are all refused.
  const char* const kScale = "is not 1, 2 or 3 (pixels per point)";
  // The frames 63x100 and 640x0 fail here on a side below 64, and 20000x20000 on a side above
  // 16384. A number too long to read, as in 99999999999x640, gets kNotFrame instead.
  const char* const kSides = "each side is from 64 to 16384 pixels";
  // 64x192 is exactly three times and is taken, while 64x193 is refused. 2000x100 is also wider
  // than tall, yet it gets this message rather than kWide.
  const char* const kAspect = "the longer side may be at most 3 times the shorter";
  const char* const kNotFrame = "is not WxH, two whole numbers of pixels";
  // 65x64 and 192x64 are within the ratio of three, so being wider than tall is what refuses them.
  const char* const kWide = "is wider than tall; the game is laid out for portrait only";
  // One, two or three dot-separated parts are accepted: 11, 7.1, 8.1.2. A dangling dot, a fourth
  // part, a part of 1000 or an exponent is refused.
  const char* const kVersion = "is not a version such as 11.0";
  // Shared by --model and --language: an empty value, a newline or an escape sequence is refused,
  // while "pt-BR" and "iPhone6,1" pass.
  const char* const kWord = "is not 1 to 64 characters without control characters";
  const Case cases[] = {
      {"--frames=1", nullptr},
      {"--frames=10000000", nullptr},
      {"--frames=0", kFrames},
      {"--frames=10000001", kFrames},
      {"--frames=99999999999999999999999", kFrames},
      {"--frames=12x", kFrames},
      {"--frames=1e3", kFrames},
      {"--frames=+5", kFrames},
      {"--frames= 5", kFrames},
      {"--seed=0", nullptr},
      {"--seed=4294967295", nullptr},
      {"--seed=-1", kSeed},
      {"--seed=4294967296", kSeed},
      {"--seed=0x10", kSeed},
      {"--scale=1", nullptr},
      {"--scale=3", nullptr},
      {"--scale=0", kScale},
      {"--scale=4", kScale},
      {"--scale=1.5", kScale},
      {"--scale=2.0", kScale},
      {"--scale=1e308", kScale},
      {"--scale=inf", kScale},
      {"--scale=nan", kScale},
      {"--scale=two", kScale},
      {"--frame=64x64", nullptr},
      {"--frame=64x192", nullptr},
      {"--frame=16384x16384", nullptr},
      {"--frame=63x100", kSides},
      {"--frame=20000x20000", kSides},
      {"--frame=640x0", kSides},
      {"--frame=99999999999x640", kNotFrame},
      {"--frame=64x193", kAspect},
      {"--frame=65x64", kWide},
      {"--frame=192x64", kWide},
      {"--frame=2000x100", kAspect},
      {"--frame=640", kNotFrame},
      {"--frame=640.0x1136", kNotFrame},
      {"--frame=640x-1", kNotFrame},
      {"--frame=+640x1136", kNotFrame},
      {"--frame=640x1136x2", kNotFrame},
      {"--frame=640X1136", kNotFrame},
      {"--system-version=7.1", nullptr},
      {"--system-version=8.1.2", nullptr},
      {"--system-version=11", nullptr},
      {"--system-version=1e9", kVersion},
      {"--system-version=11.", kVersion},
      {"--system-version=1.2.3.4", kVersion},
      {"--system-version=1000.0", kVersion},
      {"--model=iPhone6,1", nullptr},
      {"--language=pt-BR", nullptr},
      {"--language=", kWord},
      {"--model=a\nb", kWord},
      {"--model=\x1b]0;title\x07", kWord},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument);
    CommandLine options;
    std::string error;
    // "--headless" goes first because --frames and --screenshot are refused without it. That way
    // each option can be tried on its own.
    const bool taken = CommandLine::parse({"--headless", c.argument}, options, error);
    EXPECT_EQ(taken, c.expected == nullptr) << error;
    if (c.expected) {
      EXPECT_NE(error.find(c.expected), std::string::npos) << error;
      // The option's name comes first and the value is shown without control characters.
      const std::string name = std::string(c.argument).substr(0, std::string(c.argument).find('='));
      EXPECT_EQ(error.rfind(name + ": ", 0), 0u) << error;
      // The check holds even when the value carried a newline or ESC, as in "--model=a\nb".
      EXPECT_EQ(error.find_first_of("\n\x1b"), std::string::npos) << error;
    }
  }
  // Read as the numbers they are.
  CommandLine options;
  std::string error;
  // The upper bounds and the exact ratio are read back as typed values: an int frame count, and a
  // float scale compared exactly with 3.0f.
  ASSERT_TRUE(
      CommandLine::parse({"--headless", "--frames=10000000", "--scale=3", "--frame=64x192"}, options, error));
  EXPECT_EQ(options.frames, 10000000);
  EXPECT_EQ(options.device.scale, 3.0f);
  EXPECT_EQ(options.device.pixelWidth, 64);
  EXPECT_EQ(options.device.pixelHeight, 192);
}

// There are ten lines but eight events: the "#" line and the blank line are skipped, and "\r\n" is
// taken as a line end. A lone "\r" elsewhere is an error, as shown below.
TEST(Script, EventsOfEveryKind) {
  Script script;
  std::string error;
  ASSERT_TRUE(Script::parse("# a comment\n\n0 down 10 20\n0.5 move 11.5 20\r\n0.5 up 12 20\n1 key return\n"
                            "1 key backspace\n2 text Hallo W\xC3\xA9lt  \n3 state minimise\n3 state quit\n",
                            "s.txt", script, error))
      << error;
  const auto& e = script.events();
  ASSERT_EQ(e.size(), 8u);
  EXPECT_EQ(e[0].kind, ScriptEvent::Kind::Pointer);
  EXPECT_EQ(e[0].phase, host::PointerPhase::Down);
  EXPECT_FLOAT_EQ(e[1].x, 11.5f);
  EXPECT_EQ(e[2].phase, host::PointerPhase::Up);
  EXPECT_EQ(e[3].key, host::EditingKey::Return);
  EXPECT_EQ(e[4].key, host::EditingKey::Backspace);
  EXPECT_EQ(e[5].text, "Hallo W\xC3\xA9lt  ");  // the rest of the line as it stands
  EXPECT_EQ(e[6].state, host::WindowState::Minimised);
  EXPECT_EQ(e[7].state, host::WindowState::Quit);
  // Line numbers count skipped lines too, so the last event is on the tenth line of the text.
  EXPECT_EQ(e[7].line, 10);
  // duration() is the time of the last event, here 3.
  EXPECT_DOUBLE_EQ(script.duration(), 3);
}

// A "#" that begins a word starts a comment; a blank or a tab must come before it. An empty
// comment after "quit" is allowed too.
TEST(Script, ACommentMayFollowAnyEvent) {
  Script script;
  std::string error;
  ASSERT_TRUE(Script::parse("1.5 up 10 10 # x\n1.6 down 1 2\t#tabbed\n2 key return # enter\n"
                            "2.5 text C# minor # typed\n3 state quit #\n",
                            "s.txt", script, error))
      << error;
  const auto& e = script.events();
  ASSERT_EQ(e.size(), 5u);
  EXPECT_EQ(e[0].phase, host::PointerPhase::Up);
  EXPECT_FLOAT_EQ(e[0].y, 10.0f);
  EXPECT_FLOAT_EQ(e[1].y, 2.0f);
  EXPECT_EQ(e[2].key, host::EditingKey::Return);
  EXPECT_EQ(e[3].text, "C# minor");  // a "#" inside a word is typed; the blank before the comment is not
  EXPECT_EQ(e[4].state, host::WindowState::Quit);
}

TEST(Script, BadLinesAreReportedWithFileAndLine) {
  struct Case {
    std::string text;
    const char* expected;
  };
  // Texts with NUL bytes are built as std::string with an explicit length, since a plain literal
  // would stop at the first NUL. Byte positions count from 1: in "0 down 1 2\r3" the \r at index
  // 10 is reported as byte 11.
  const Case cases[] = {
      {"0 down 1 2\nsoon down 1 2\n", "s.txt:2: \"soon\" is not a time"},
      {"-1 down 1 2\n", "s.txt:1: \"-1\" is not a time"},
      {"2 down 1 2\n1 up 1 2\n", "s.txt:2: the time 1 is before"},
      {"0 down 1\n", "s.txt:1: down needs two numbers, X and Y in screen points; Y is missing"},
      {"0 down # 1 2\n", "s.txt:1: down needs two numbers, X and Y in screen points; both are missing"},
      {"0 move 1 y\n", "s.txt:1: move: \"y\" is not a number (Y in screen points)"},
      {"0 move 1#2 3\n", "s.txt:1: move: \"1#2\" is not a number (X in screen points)"},
      {"0 up 1 2 3\n", "s.txt:1: \"3\" after \"up X Y\" is one word too many (a comment starts with \"#\")"},
      {"1.5 up 10 10 x # y\n", "s.txt:1: \"x\" after \"up X Y\" is one word too many"},
      {"0 key\n", "s.txt:1: key needs return or backspace"},
      {"0 key escape\n", "s.txt:1: key: \"escape\" is not return or backspace"},
      {"0 key return now\n", "s.txt:1: \"now\" after \"key return\" is one word too many"},
      {"0 text\n", "s.txt:1: text needs the text"},
      {"0 text # only a comment\n", "s.txt:1: text needs the text"},
      {"0 text \xC3\x28\n", "s.txt:1: the text is not UTF-8"},
      {"0 state\n", "s.txt:1: state needs minimise"},
      {"0 state sleep\n", "s.txt:1: state: \"sleep\" is not minimise"},
      {"0 state quit now\n", "s.txt:1: \"now\" after \"state quit\" is one word too many"},
      {"1.5# down 1 2\n", "s.txt:1: \"1.5#\" is not a time"},
      {"0 jump 1 2\n", "s.txt:1: unknown event \"jump\""},
      {"\n\n0\n", "s.txt:3: an event is missing"},
      {"0 # nothing\n", "s.txt:1: an event is missing"},
      // The frame count of 35791394 s overflowed a 32-bit count; the latest time is stated.
      {"0 down 1 2\n35791394 up 1 2\n",
       "s.txt:2: the time 35791394 is past the latest a script may use (100000 s)"},
      {"100000.5 up 1 2\n", "s.txt:1: the time 100000.5 is past the latest"},
      {"1e300 up 1 2\n", "s.txt:1: the time 1e300 is past the latest"},
      // Quoted words are shown escaped.
      {"0 jump\xE2\x80\xAEpmuj 1 2\n", "s.txt:1: unknown event \"jump\\u202epmuj\""},
      {"0 key \xE9\n", "s.txt:1: key: \"\\xe9\" is not return or backspace"},
      {"0 up 1 2\n\xEF\xBB\xBF"
       "1 up 1 2\n",
       "s.txt:2: \"\\ufeff1\" is not a time"},  // a mark after the start
      // A control character other than a tab, anywhere in a line: a NUL would end the word it is in,
      // and is in no UTF-8 text.
      {std::string("2\0junk down 160 288\n", 20),
       "s.txt:1: a NUL byte (\\x00) at byte 2 of the line, as in UTF-16 text; a script must be UTF-8 text"},
      {std::string("0 up 1 2\n1 text a\0b\n", 20), "s.txt:2: a NUL byte (\\x00) at byte 9"},
      // Saved as UTF-16, with a byte-order mark either way round or with none.
      {std::string("\xFF\xFE"
                   "0\0 \0u\0p\0 \0"
                   "1\0 \0"
                   "2\0\n\0",
                   20),
       "s.txt:1: the script is UTF-16 text (it starts with the byte-order mark \\xff\\xfe); a script must be "
       "UTF-8 "
       "text"},
      {std::string("\xFE\xFF\0"
                   "0\0 \0u\0p",
                   10),
       "s.txt:1: the script is UTF-16 text (it starts with the byte-order mark \\xfe\\xff)"},
      {std::string("0\0 \0u\0p\0 \0"
                   "1\0 \0"
                   "2\0\n\0",
                   18),
       "s.txt:1: a NUL byte (\\x00) at byte 2 of the line, as in UTF-16"},
      {"0 down 1 2\r3\n", "s.txt:1: the control character \\r at byte 11"},
      {"0 down 1 2 # a \x1b[2J comment\n", "s.txt:1: the control character \\x1b at byte 16"},
      {"#! --seed=7\x7f\n", "s.txt:1: the control character \\x7f at byte 12"},
      {"0\vdown 1 2\n", "s.txt:1: the control character \\x0b at byte 2"},
      {"\x1b]0;title\x07 down 1 2\n", "s.txt:1: the control character \\x1b at byte 1"},
      {"0 jump\xC2\x9B"
       "2J 1 2\n",
       "s.txt:1: the control character \\u009b at byte 7"},  // a C1 control in UTF-8
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Script script;
    std::string error;
    // Each error must start with "s.txt:N: ". Only the start is compared, so the explanation after
    // it may go on.
    EXPECT_FALSE(Script::parse(c.text, "s.txt", script, error));
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
  }
  // The latest time itself is played.
  Script script;
  std::string error;
  // The limit is inclusive: 100000 is played, while 100000.5 was refused above.
  ASSERT_TRUE(Script::parse("100000 state quit\n", "s.txt", script, error)) << error;
  EXPECT_DOUBLE_EQ(script.duration(), Script::kLatestTime);
}

// The limit is ten times the screen in points either way. The phone at 320x480 and scale 1 gives
// ±3200 and ±4800; the tablet's 768x1024 points give ±7680 and ±10240.
TEST(Script, TouchesLieWithinTenTimesTheScreenEitherWay) {
  // The 320x480 phone at scale 1: 320 x 480 points; the tablet at scale 2: 768 x 1024.
  host::DeviceProfile phone = host::DeviceProfile::phone();
  phone.pixelWidth = 320;
  phone.pixelHeight = 480;
  phone.scale = 1;
  const host::DeviceProfile tablet = host::DeviceProfile::tablet();
  struct Case {
    const char* text;
    const host::DeviceProfile& device;
    const char* expected;  // the error, or nullptr when every touch is taken
  };
  const Case cases[] = {
      {"0 down 3200 -4800\n0 move -3200 4800\n0 up 0.5 -0.5\n", phone, nullptr},
      {"0 down 7680 -10240\n", tablet, nullptr},
      {"0 down 1 2\n1 move 3200.5 2\n",
       phone, "s.txt:2: move: X 3200.5 is outside -3200 to 3200 (screen points, within 10 times the screen's width "
              "either way)"},
      {"0 up 1 -4801\n", phone, "s.txt:1: up: Y -4801 is outside -4800 to 4800 (screen points, within 10 times"},
      {"0 down 7681 1\n", tablet, "s.txt:1: down: X 7681 is outside -7680 to 7680"},
      // Far beyond what a float holds: refused, never converted.
      {"0 down 1e39 1\n", phone, "s.txt:1: down: X 1e+39 is outside -3200 to 3200"},
      {"0 down 1 -1e308\n", phone, "s.txt:1: down: Y -1e+308 is outside -4800 to 4800"},
      {"0 key return\n0 text 99999\n", phone, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Script script;
    std::string error;
    // parse accepts any of these numbers, because the range depends on the device. Only
    // checkPoints, given a profile, refuses a point outside it.
    ASSERT_TRUE(Script::parse(c.text, "s.txt", script, error)) << error;
    // Key and text events have no point, so the last case passes on the phone.
    EXPECT_EQ(script.checkPoints(c.device, error), c.expected == nullptr);
    if (c.expected) {
      EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    }
  }
}

TEST(Script, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
  Script script;
  std::string error;
  ASSERT_TRUE(
      Script::parse("\xEF\xBB\xBF"
                    "1.0 down 1 2\n",
                    "s.txt", script, error))
      << error;
  ASSERT_EQ(script.events().size(), 1u);
  EXPECT_EQ(script.events()[0].line, 1);
  EXPECT_DOUBLE_EQ(script.events()[0].time, 1.0);
  ASSERT_TRUE(Script::parse("\xEF\xBB\xBF#! --seed=7\n0 up 1 2\n", "s.txt", script, error)) << error;
  EXPECT_EQ(script.options(), std::vector<std::string>{"--seed=7"});
}

// A one-MiB word is shown cut, with its full length, so the error stays under 700 bytes.
TEST(Script, AWordOrAFileNameInAnErrorIsEscapedAndCut) {
  Script script;
  std::string error;
  const std::string word(1024 * 1024, 'w');
  EXPECT_FALSE(Script::parse(word + " down 1 2\n", "s.txt", script, error));
  EXPECT_LT(error.size(), 700u);
  EXPECT_NE(error.find("... (1048576 bytes in all)\" is not a time in seconds"), std::string::npos) << error;

  // The file name is escaped the same way as words: a newline becomes \n and ESC becomes \x1b.
  EXPECT_FALSE(Script::parse("soon up 1 2\n", "evil\n\x1b[31mname.txt", script, error));
  EXPECT_EQ(error, "evil\\n\\x1b[31mname.txt:1: \"soon\" is not a time in seconds");
}

TEST(Script, OnlyAReadableRegularFileOfAtMostItsLimitIsRead) {
  testsupport::TempDir dir;
  const std::string pipe = dir.file("pipe");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::filesystem::create_directory(dir.file("folder"));
  const std::string largest = dir.write("largest.txt", std::string(Script::kMostBytes, '#'));
  std::filesystem::create_symlink(largest, dir.file("link.txt"));
  struct Case {
    std::string path;
    std::string expected;  // the error, or empty when the file is read
  };
  // A symlink to a regular file is followed and read. One byte over kMostBytes is refused, with
  // the limit stated as 4194304 bytes.
  const Case cases[] = {
      {largest, ""},
      {dir.file("link.txt"), ""},
      {dir.write("over.txt", std::string(Script::kMostBytes + 1, '#')),
       dir.file("over.txt") + " is larger than a script may be (4194304 bytes)"},
      {dir.file("folder"), dir.file("folder") + " is a folder, not a script file"},
      {pipe, pipe + " is a pipe, not a script file"},  // without a writer, and without waiting for one
      {"/dev/zero", "/dev/zero is a device, not a script file"},
      {"/dev/null", "/dev/null is a device, not a script file"},
      {dir.file("missing.txt"), dir.file("missing.txt") + ": cannot be opened (No such file or directory)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string text, error;
    // readFile returns true only when error is left empty.
    EXPECT_EQ(Script::readFile(c.path, text, error), c.expected.empty());
    EXPECT_EQ(error, c.expected);
    // On success text holds the whole file, kMostBytes '#' bytes; on each failure it stays empty.
    EXPECT_EQ(text.size(), c.expected.empty() ? Script::kMostBytes : 0u);
  }
  // A file that cannot be read (the superuser reads every file).
  const std::string locked = dir.write("locked.txt", "0 up 1 2\n");
  std::filesystem::permissions(locked, std::filesystem::perms::none);
  Script script;
  std::string error;
  // This is skipped when run as root, because permission bits do not stop the superuser and load
  // would succeed.
  if (geteuid() != 0) {
    // load reports the open failure in the same form as readFile, with the system's reason in
    // parentheses.
    EXPECT_FALSE(Script::load(locked, script, error));
    EXPECT_EQ(error, locked + ": cannot be opened (Permission denied)");
  }
}

// Options come only from a "#!" line that is the first line. A trailing "# recorded" is dropped,
// and a "#!" on a later line is an ordinary comment.
TEST(Script, ItsFirstLineCarriesTheOptionsItWasRecordedWith) {
  Script script;
  std::string error;
  ASSERT_TRUE(Script::parse("#! --device=phone --frame=320x480 --scale=1 --seed=7 # recorded\n"
                            "#! --seed=9 is a plain comment on a later line\n0.5 down 1 2\n",
                            "v.script", script, error))
      << error;
  EXPECT_EQ(script.options(), (std::vector<std::string>{"--device=phone", "--frame=320x480", "--scale=1", "--seed=7"}));
  ASSERT_EQ(script.events().size(), 1u);

  // Used where the command line does not set the same option, and said so.
  const std::vector<std::string> arguments = {"--headless", "--script=v.script", "--seed", "3"};
  CommandLine options;
  ASSERT_TRUE(CommandLine::parse(arguments, options, error)) << error;
  std::string note;
  // The script's options fill in what the command line leaves unset: --seed 3 beats the script's
  // --seed=7. The note lists the options that were used and names the ones the command line
  // overrode.
  ASSERT_TRUE(script.applyOptions(arguments, options, error, note)) << error;
  EXPECT_EQ(options.device.pixelWidth, 320);
  EXPECT_EQ(options.device.pixelHeight, 480);
  EXPECT_FLOAT_EQ(options.device.scale, 1.0f);
  EXPECT_EQ(options.seed, 3u);
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.script, "v.script");
  EXPECT_EQ(note, "pawclinic: options from the script v.script: --device=phone --frame=320x480 --scale=1 "
                  "(the command line sets --seed)");

  // A value the program cannot use is the script's mistake, on its first line.
  ASSERT_TRUE(Script::parse("#! --seed=many\n", "v.script", script, error));
  CommandLine plain;
  ASSERT_TRUE(CommandLine::parse({"--headless"}, plain, error));
  EXPECT_FALSE(script.applyOptions({"--headless"}, plain, error, note));
  EXPECT_EQ(error.rfind("v.script:1: --seed: \"many\"", 0), 0u) << error;

  // A script without options leaves the command line as it is.
  ASSERT_TRUE(Script::parse("0 down 1 2\n", "v.script", script, error));
  // With no "#!" line, applyOptions succeeds, changes nothing and leaves the note empty.
  EXPECT_TRUE(script.applyOptions({"--headless"}, plain, error, note));
  EXPECT_TRUE(note.empty());
  EXPECT_EQ(plain.device.pixelWidth, host::DeviceProfile::phone().pixelWidth);
}

// A script may not choose files or headless mode, and each option must be "--name=value" in one
// word. The second case shows that a valid --seed before the refused option does not prevent the
// error.
TEST(Script, ItsOptionsNameNoFile) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"#! --home=/tmp/x\n", "s.txt:1: a script cannot set --home"},
      {"#! --seed=1 --screenshot=/tmp/x.png\n", "s.txt:1: a script cannot set --screenshot"},
      {"#! --script=other.txt\n", "s.txt:1: a script cannot set --script"},
      {"#! --headless\n", "s.txt:1: a script cannot set --headless"},
      {"#! --seed 7\n", "s.txt:1: --seed needs its value after \"=\""},
      {"#! seed=7\n", "s.txt:1: \"seed=7\" is not an option"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Script script;
    std::string error;
    EXPECT_FALSE(Script::parse(c.text, "s.txt", script, error));
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
  }
}

}  // namespace
