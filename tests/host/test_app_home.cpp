// The app's home folders (where they are, what is refused, the lock, the clean-up of cut-short
// writes), the app bundle, atomic writes and property lists.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "LogCapture.h"
#include "NotAFile.h"
#include "TempDir.h"
#include "host/foundation/HomeLock.h"
#include "host/host.h"

namespace {

// An environment variable unset for one scope, then put back.
class Unset {
 public:
  explicit Unset(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) saved_ = v, had_ = true;
    unsetenv(name);
  }
  ~Unset() {
    if (had_) setenv(name_, saved_.c_str(), 1);
  }

 private:
  const char* name_;
  std::string saved_;
  bool had_ = false;
};

// The kind and the identity of what is at a path, without following a link.
std::pair<mode_t, ino_t> whatIsAt(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return {0, 0};
  return {st.st_mode & S_IFMT, st.st_ino};
}

}  // namespace

using host::PlistValue;

TEST(AppHome, OverrideAndEnvironmentChooseTheRootAndFoldersAreCreated) {
  testsupport::TempDir dir;
  host::AppHome::setRoot(dir.file("home/"));
  EXPECT_EQ(host::AppHome::root(), dir.file("home"));
  EXPECT_EQ(host::AppHome::documentsPath(), dir.file("home/Documents"));
  EXPECT_EQ(host::AppHome::preferencesPath(), dir.file("home/Library/Preferences"));
  EXPECT_EQ(host::AppHome::cachesPath(), dir.file("home/Library/Caches"));
  for (const char* sub : {"Documents", "Library/Preferences", "Library/Caches"})
    EXPECT_TRUE(std::filesystem::is_directory(dir.file(std::string("home/") + sub))) << sub;

  host::AppHome::setRoot("");
  setenv("PAWCLINIC_HOME", dir.file("env").c_str(), 1);
  EXPECT_EQ(host::AppHome::root(), dir.file("env"));
  unsetenv("PAWCLINIC_HOME");
  setenv("XDG_DATA_HOME", dir.file("xdg").c_str(), 1);
  EXPECT_EQ(host::AppHome::root(), dir.file("xdg/pawclinic"));
  unsetenv("XDG_DATA_HOME");

  // Without HOME, the user's home in the password database (never a fixed folder in /tmp).
  Unset noHome("HOME");
  const passwd* user = getpwuid(getuid());
  ASSERT_NE(user, nullptr);
  std::string root, error;
  ASSERT_TRUE(host::AppHome::locate(root, error)) << error;
  EXPECT_EQ(root, std::string(user->pw_dir) + "/.local/share/pawclinic");
}

TEST(AppHome, AHomeReachedThroughALinkInAFolderEveryUserWritesIsRefused) {
  testsupport::TempDir dir;
  std::filesystem::create_directories(dir.file("shared/plain"));
  std::filesystem::create_directories(dir.file("private"));
  std::filesystem::create_directories(dir.file("real"));
  chmod(dir.file("shared").c_str(), 01777);  // as /tmp
  std::filesystem::create_directory_symlink(dir.file("real"), dir.file("shared/link"));
  std::filesystem::create_directory_symlink(dir.file("real"), dir.file("private/link"));
  struct Case {
    std::string home;
    std::string refusal;  // "" when the home is used
  };
  const std::string refused = "the home folder cannot be used: " + dir.file("shared/link") +
                              " is a symbolic link in " + dir.file("shared") +
                              ", a folder every user can write to, so another user could have made it; pass the "
                              "folder it leads to";
  const Case cases[] = {
      {dir.file("shared/link"), refused},
      {dir.file("shared/link/pawclinic"), refused},  // the link anywhere on the way
      {dir.file("private/link/pawclinic"), ""},
      {dir.file("shared/plain/pawclinic"), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.home);
    host::AppHome::setRoot(c.home);
    std::string error;
    EXPECT_EQ(host::AppHome::prepare(error), c.refusal.empty());
    EXPECT_EQ(error, c.refusal);
    if (!c.refusal.empty()) {
      EXPECT_FALSE(std::filesystem::exists(dir.file("real/Documents")));
    }
  }
  host::AppHome::setRoot("");
  host::unlockHome();
}

TEST(AppHome, AHomeInUseByAnotherProgramIsRefusedUntouched) {
  testsupport::TempDir dir;
  const std::string home = dir.file("home");
  // The other program: its lock, and a write of its own under way.
  const std::string itsWrite = dir.write("home/Documents/photo.png.tmp-a1B2c3", "half a photo");
  int other = open(dir.write("home/.lock", "").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);

  host::AppHome::setRoot(home);
  std::string error;
  EXPECT_FALSE(host::AppHome::prepare(error));
  EXPECT_EQ(error, "the home folder " + home +
                       " is in use by another pawclinic; one program at a time can use a home");
  EXPECT_TRUE(std::filesystem::exists(itsWrite));
  EXPECT_FALSE(std::filesystem::exists(dir.file("home/Library")));

  close(other);  // the other program ends (a kill releases it the same way)
  EXPECT_TRUE(host::AppHome::prepare(error)) << error;
  EXPECT_TRUE(host::AppHome::prepare(error)) << "the program's own lock again";
  EXPECT_FALSE(std::filesystem::exists(itsWrite)) << "left over once no program writes";
  host::AppHome::setRoot("");
  host::unlockHome();
}

TEST(AppHome, PreparingRemovesOnlyTheTemporaryFilesOfCutShortWrites) {
  testsupport::TempDir dir;
  const std::string outside = dir.write("outside.png.tmp-a1B2c3", "not the home's");
  struct Case {
    std::string name;  // in the home
    bool removed;
  };
  const Case files[] = {
      {"Documents/photo.png.tmp-a1B2c3", true},
      {"Library/Preferences/defaults.plist.tmp-Zz9Zz9", true},
      {"Library/LocalNotifications.json.tmp-000000", true},
      {"Library/Caches/images/abc.tmp-QWERTY", true},
      {"Documents/photo.png", false},
      {"Documents/photo.png.tmp-a1B2c", false},   // not the writer's name
      {"Documents/photo.png.tmp-a1B2c!", false},  // not the writer's name
      {"Documents/.tmp-a1B2c3", false},            // a sibling of nothing
      {"Documents/saved/photo.png.tmp-a1B2c3", false},  // a folder the program does not write in
      {"photo.png.tmp-a1B2c3", false},                  // nor in the root
  };
  for (const Case& c : files) dir.write("home/" + c.name, "bytes");
  std::filesystem::create_directories(dir.file("home/Documents/folder.tmp-a1B2c3"));
  std::filesystem::create_symlink(outside, dir.file("home/Documents/link.tmp-a1B2c3"));

  host::AppHome::setRoot(dir.file("home"));
  testsupport::LogCapture log;
  std::string error;
  ASSERT_TRUE(host::AppHome::prepare(error)) << error;
  for (const Case& c : files) EXPECT_EQ(std::filesystem::exists(dir.file("home/" + c.name)), !c.removed) << c.name;
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("home/Documents/folder.tmp-a1B2c3")));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("home/Documents/link.tmp-a1B2c3")));
  EXPECT_EQ(testsupport::TempDir::read(outside), "not the home's");
  EXPECT_TRUE(log.contains("AtomicFile: removed 1 unfinished temporary file (5 bytes) in " + dir.file("home/Documents")))
      << log.text();
  host::AppHome::setRoot("");
  host::unlockHome();
}

TEST(Bundle, FindsResourcesAndReadsItsInformationList) {
  testsupport::TempDir dir;
  dir.write("App/Info.plist",
            "<plist version=\"1.0\"><dict><key>APP_ID</key><string>123456</string></dict></plist>");
  dir.write("App/a.png", "x");
  dir.write("App/ipad/b.png", "y");
  host::Bundle::setMainPath(dir.file("App"));
  EXPECT_EQ(host::Bundle::pathForResource("a.png", ""), dir.file("App/a.png"));
  EXPECT_EQ(host::Bundle::pathForResource("b.png", "ipad/"), dir.file("App/ipad/b.png"));
  EXPECT_EQ(host::Bundle::pathForResource("b.png", ""), "");
  EXPECT_EQ(host::Bundle::pathForResource("", ""), "");
  EXPECT_EQ(host::Bundle::infoValue("APP_ID").stringValue(), "123456");
  EXPECT_TRUE(host::Bundle::infoValue("missing").isNull());
  host::Bundle::setMainPath("");
}

TEST(AtomicFile, ReplacesWholeFilesAndRefusesFoldersAndMissingFiles) {
  testsupport::TempDir dir;
  const std::string path = dir.file("f.txt");
  ASSERT_TRUE(host::writeFileAtomically(path, "first"));
  ASSERT_TRUE(host::writeFileAtomically(path, "second"));
  std::string text;
  ASSERT_TRUE(host::readWholeFile(path, text));
  EXPECT_EQ(text, "second");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // no temp left
  EXPECT_FALSE(host::readWholeFile(dir.file("missing"), text));
  EXPECT_FALSE(host::readWholeFile(dir.path().string(), text));
  EXPECT_FALSE(host::writeFileAtomically(dir.file("no/such/folder/f"), "x"));
}

TEST(AtomicFile, ReplacesOnlyAMissingOrRegularFileAndLeavesAnythingElseAsItIs) {
  testsupport::TempDir dir;
  const std::string outside = dir.write("outside.txt", "kept");
  int made = 0;
  for (const testsupport::NotAFile& thing : testsupport::notAFiles()) {
    SCOPED_TRACE(thing.kind);
    const std::string path = dir.file(std::to_string(made));
    if (!thing.make(path, outside)) continue;  // a device, by a user who may not make one
    ++made;
    const auto before = whatIsAt(path);
    std::string why;
    EXPECT_FALSE(host::writeFileAtomically(path, "new", &why));
    EXPECT_EQ(why, std::string("it is ") + thing.kind + ", not a regular file; left as it is");
    EXPECT_EQ(whatIsAt(path), before);
  }
  EXPECT_GE(made, 3);
  EXPECT_EQ(testsupport::TempDir::read(outside), "kept");
  const std::string file = dir.write("file", "old");
  ASSERT_TRUE(host::writeFileAtomically(file, "new"));
  EXPECT_EQ(testsupport::TempDir::read(file), "new");
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_FALSE(host::isTemporarySiblingName(entry.path().filename().string())) << entry.path();
}

TEST(PropertyList, RoundTripsEveryKind) {
  PlistValue::Dictionary inner{{"n", PlistValue(-7)}, {"s", PlistValue("<a&b>")}};
  PlistValue value(PlistValue::Dictionary{
      {"bool", PlistValue(true)},
      {"no", PlistValue(false)},
      {"int", PlistValue(std::int64_t(1) << 40)},
      {"real", PlistValue(0.1)},
      {"text", PlistValue("héllo  spaced ")},
      {"empty", PlistValue("")},
      {"date", PlistValue::date(1700000000)},
      {"data", PlistValue::data(std::string("\0\x01\xff", 3))},
      {"list", PlistValue(PlistValue::Array{PlistValue(1), PlistValue(inner), PlistValue::Array{}})},
  });
  testsupport::TempDir dir;
  ASSERT_TRUE(host::PropertyList::writeFile(dir.file("p.plist"), value));
  PlistValue back;
  ASSERT_TRUE(host::PropertyList::readFile(dir.file("p.plist"), back));
  EXPECT_EQ(back, value);
}

TEST(PropertyList, RejectsMalformedInput) {
  PlistValue out;
  for (const char* bad : {"", "not xml", "<plist><dict><key>a</key></dict></plist>",
                          "<plist><dict><string>x</string><string>y</string></dict></plist>",
                          "<plist><unknown/></plist>", "<plist><date>yesterday</date></plist>"}) {
    EXPECT_FALSE(host::PropertyList::parse(bad, out)) << bad;
    EXPECT_TRUE(out.isNull());
  }
  EXPECT_TRUE(host::PropertyList::parse("<plist version=\"1.0\"><array/></plist>", out));
  ASSERT_NE(out.asArray(), nullptr);
}

TEST(PlistValue, ConvertsBetweenNumbersAndTexts) {
  struct Case {
    PlistValue value;
    bool b;
    std::int64_t i;
    std::string s;
  } cases[] = {
      {PlistValue(true), true, 1, "1"},       {PlistValue(false), false, 0, "0"},
      {PlistValue(3), true, 3, "3"},          {PlistValue(2.5), true, 2, "2.5"},
      {PlistValue("YES"), true, 0, "YES"},    {PlistValue("true"), true, 0, "true"},
      {PlistValue("12abc"), true, 12, "12abc"}, {PlistValue("0"), false, 0, "0"},
      {PlistValue("no"), false, 0, "no"},     {PlistValue(), false, 0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.boolValue(), c.b) << c.s;
    EXPECT_EQ(c.value.integerValue(), c.i) << c.s;
    EXPECT_EQ(c.value.stringValue(), c.s);
  }
}
