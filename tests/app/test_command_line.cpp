// Reading the command line and scripts: good forms, and every mistake named with its option or
// its file and line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Script.h"

namespace {

TEST(CommandLine, OptionsTakeValuesAfterAnEqualsSignOrAsTheNextArgument) {
  CommandLine options;
  std::string error;
  ASSERT_TRUE(CommandLine::parse({"--headless", "--frames=120", "--screenshot", "out.png", "--script=s.txt",
                                  "--home", "/tmp/h", "--seed=7", "--device", "tablet", "--orientation=landscape-left"},
                                 options, error))
      << error;
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.frames, 120);
  EXPECT_EQ(options.screenshot, "out.png");
  EXPECT_EQ(options.script, "s.txt");
  EXPECT_EQ(options.home, "/tmp/h");
  EXPECT_EQ(options.seed, 7u);
  EXPECT_EQ(options.device.idiom, host::DeviceIdiom::Tablet);
  // A landscape tablet shows its frame turned.
  EXPECT_EQ(options.device.pixelWidth, 2048);
  EXPECT_EQ(options.device.pixelHeight, 1536);

  CommandLine plain;
  ASSERT_TRUE(CommandLine::parse({}, plain, error));
  EXPECT_FALSE(plain.headless);
  EXPECT_EQ(plain.device.pixelWidth, host::DeviceProfile::phone().pixelWidth);
}

TEST(CommandLine, HelpIsAskedForEitherWayAndStatesTheDefaults) {
  for (const char* form : {"-h", "--help"}) {
    CommandLine options;
    std::string error;
    ASSERT_TRUE(CommandLine::parse({"--device=tablet", form}, options, error)) << form << ": " << error;
    EXPECT_TRUE(options.help) << form;
  }
  // What README promises a person who asks: the headless run's length and where the home is.
  const std::string usage = CommandLine::usage();
  for (const char* text : {"-h, --help", "--frames=N", "one second after the", "script's last event",
                           "$PAWCLINIC_HOME, else $XDG_DATA_HOME/pawclinic,", "else ~/.local/share/pawclinic"}) {
    EXPECT_NE(usage.find(text), std::string::npos) << text;
  }
}

TEST(CommandLine, MistakesAreNamed) {
  struct Case {
    std::vector<std::string> arguments;
    const char* expected;  // a part of the error
  };
  const Case cases[] = {
      {{"--fly"}, "unknown option --fly"},
      {{"stray"}, "unexpected argument \"stray\""},
      {{"--headless", "--frames"}, "--frames needs a value"},
      {{"--headless", "--frames=0"}, "--frames: \"0\""},
      {{"--headless", "--frames=12x"}, "--frames: \"12x\""},
      {{"--seed=-1"}, "--seed: \"-1\""},
      {{"--seed=4294967296"}, "--seed"},
      {{"--device=watch"}, "--device: cannot use \"watch\""},
      {{"--frame=640"}, "--frame: cannot use \"640\""},
      {{"--scale=0"}, "--scale"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--home="}, "--home needs a file name"},
      {{"--frames=10"}, "--frames needs --headless"},
      {{"--screenshot=a.png"}, "--screenshot needs --headless"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    CommandLine options;
    std::string error;
    EXPECT_FALSE(CommandLine::parse(c.arguments, options, error));
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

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
  EXPECT_EQ(e[7].line, 10);
  EXPECT_DOUBLE_EQ(script.duration(), 3);
}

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
    const char* text;
    const char* expected;
  };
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Script script;
    std::string error;
    EXPECT_FALSE(Script::parse(c.text, "s.txt", script, error));
    EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
  }
  Script script;
  std::string error;
  EXPECT_FALSE(Script::load("/nonexistent/script.txt", script, error));
  EXPECT_EQ(error, "/nonexistent/script.txt: cannot be read");
}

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
  EXPECT_TRUE(script.applyOptions({"--headless"}, plain, error, note));
  EXPECT_TRUE(note.empty());
  EXPECT_EQ(plain.device.pixelWidth, host::DeviceProfile::phone().pixelWidth);
}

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
