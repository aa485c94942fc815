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

// With the home at the user's own folder (--home="$HOME"), Documents is the user's: only the
// program's own temporary files go, never a file of the user's that looks like one.
TEST(AppHome, PreparingRemovesOnlyTheTemporaryFilesOfCutShortWrites) {
  testsupport::TempDir dir;
  const std::string outside = dir.write("outside.png.tmp-a1B2c3", "not the home's");
  struct Case {
    std::string name;  // in the home
    bool removed;
  };
  const Case files[] = {
      // The writer's own temporary files, whatever file they were for.
      {"Documents/photo.png.pawclinic-tmp-a1B2c3", true},
      {"Documents/shot.png.pawclinic-tmp-Zz9Zz9", true},
      {"Documents/icons/app.png.pawclinic-tmp-000000", true},
      {"Library/Caches/images/0123456789abcdef.pawclinic-tmp-QWERTY", true},
      // An earlier version's, of the files the program writes (a home cut short by an older build).
      {"Documents/photo.png.tmp-a1B2c3", true},
      {"Documents/qfcollect_remote.xml.tmp-a1B2c3", true},
      {"Library/Preferences/defaults.plist.tmp-Zz9Zz9", true},
      {"Library/LocalNotifications.json.tmp-000000", true},
      {"Library/Keychain/keychain.json.tmp-aaaaaa", true},
      {"Library/Caches/UserDefault.xml.tmp-bbbbbb", true},
      {"Library/Caches/startup-pictures.tmp-cccccc", true},
      {"Library/Caches/images/0123456789abcdef.tmp-QWERTY", true},
      // The user's own files, named as an earlier version named its temporary files.
      {"Documents/notes.txt.tmp-AbC123", false},
      {"Documents/photo.jpg.tmp-a1B2c3", false},
      {"Documents/icons/app.png.tmp-a1B2c3", false},  // the icons' names come from outside
      {"Library/Caches/images/abc.tmp-QWERTY", false},
      {"Library/Preferences/other.plist.tmp-Zz9Zz9", false},
      // Not the writer's names at all.
      {"Documents/photo.png", false},
      {"Documents/photo.png.pawclinic-tmp-a1B2c", false},
      {"Documents/photo.png.pawclinic-tmp-a1B2c!", false},
      {"Documents/.pawclinic-tmp-a1B2c3", false},                 // a sibling of nothing
      {"Documents/saved/photo.png.pawclinic-tmp-a1B2c3", false},  // a folder the program does not write in
      {"photo.png.pawclinic-tmp-a1B2c3", false},                  // nor in the root
  };
  for (const Case& c : files) dir.write("home/" + c.name, "bytes");
  std::filesystem::create_directories(dir.file("home/Documents/folder.pawclinic-tmp-a1B2c3"));
  std::filesystem::create_symlink(outside, dir.file("home/Documents/link.pawclinic-tmp-a1B2c3"));
  std::filesystem::create_symlink(outside, dir.file("home/Documents/photo.png.tmp-b1B2c3"));

  host::AppHome::setRoot(dir.file("home"));
  testsupport::LogCapture log;
  std::string error;
  ASSERT_TRUE(host::AppHome::prepare(error)) << error;
  for (const Case& c : files) EXPECT_EQ(std::filesystem::exists(dir.file("home/" + c.name)), !c.removed) << c.name;
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("home/Documents/folder.pawclinic-tmp-a1B2c3")));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("home/Documents/link.pawclinic-tmp-a1B2c3")));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("home/Documents/photo.png.tmp-b1B2c3")));
  EXPECT_EQ(testsupport::TempDir::read(outside), "not the home's");
  EXPECT_TRUE(log.contains("AtomicFile: removed 4 unfinished temporary files (20 bytes) in " +
                           dir.file("home/Documents")))
      << log.text();
  host::AppHome::setRoot("");
  host::unlockHome();
}

// A store kept elsewhere through a link is saved beside the file it leads to: a save cut short
// there is cleared at the next start too, and nothing else in that folder.
TEST(AppHome, PreparingRemovesTheTemporaryFilesOfAStoreSavedThroughALink) {
  testsupport::TempDir dir;
  const std::string kept = dir.write("dotfiles/defaults.plist", "<plist/>");
  const std::string cutShort = dir.write("dotfiles/defaults.plist.pawclinic-tmp-a1B2c3", "half");
  // The copy kept of the file when its store could not read it is written beside it too.
  const std::string copyCutShort =
      dir.write("dotfiles/defaults.plist.unreadable.pawclinic-tmp-b1B2c3", "half");
  const std::string others[] = {
      dir.write("dotfiles/defaults.plist.tmp-a1B2c3", "the user's"),
      dir.write("dotfiles/notes.txt.pawclinic-tmp-a1B2c3", "not the store's"),
      dir.write("dotfiles/defaults.plist.pawclinic-tmp-a1B2", "not a temporary name")};
  std::filesystem::create_directories(dir.file("home/Library/Preferences"));
  std::filesystem::create_symlink(kept, dir.file("home/Library/Preferences/defaults.plist"));

  host::AppHome::setRoot(dir.file("home"));
  std::string error;
  ASSERT_TRUE(host::AppHome::prepare(error)) << error;
  EXPECT_FALSE(std::filesystem::exists(cutShort));
  EXPECT_FALSE(std::filesystem::exists(copyCutShort));
  for (const std::string& other : others) EXPECT_TRUE(std::filesystem::exists(other)) << other;
  EXPECT_EQ(testsupport::TempDir::read(kept), "<plist/>");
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

// The folder is outside text (the home comes from the command line or the environment): its
// control characters are escaped in the line about what was removed.
TEST(AtomicFile, TheLineAboutRemovedTemporaryFilesQuotesTheFolderEscaped) {
  testsupport::TempDir dir;
  const std::string folder = dir.file("home\x1b[2J\nx");
  dir.write("home\x1b[2J\nx/photo.png.pawclinic-tmp-a1B2c3", "bytes");
  testsupport::LogCapture log;
  EXPECT_EQ(host::removeTemporarySiblings(folder, nullptr), 1u);
  EXPECT_EQ(log.text(), "AtomicFile: removed 1 unfinished temporary file (5 bytes) in " +
                            dir.file("home\\x1b[2J\\nx") + "\n");
}

// A store the user keeps in another folder through a link (a dotfiles folder) is saved through
// it: the file it leads to is replaced in its own folder and the link stays. A link to anything
// else is left as it is, as is every link for a writer that does not save through links (a
// screenshot named on the command line).
TEST(AtomicFile, AStoreIsSavedThroughALinkToTheUsersOwnFileOnly) {
  testsupport::TempDir dir;
  const std::string own = dir.write("dotfiles/defaults.plist", "old");
  const std::string other = dir.write("others/theirs.plist", "theirs");
  // Another user's file: made so by root, or one of the system's for anyone else.
  const bool root = geteuid() == 0;
  const std::string anotherUsers = root ? other : "/etc/passwd";
  if (root) {
    ASSERT_EQ(chown(other.c_str(), 65534, 65534), 0);
  }
  std::filesystem::create_directories(dir.file("a-folder"));
  ASSERT_EQ(mkfifo(dir.file("a-pipe").c_str(), 0600), 0);
  std::filesystem::create_symlink(own, dir.file("link-to-own"));

  struct Case {
    const char* name;
    std::string leadsTo;  // the link's target
    host::LinkPolicy links;
    std::string refusal;  // "" when it is saved through
  };
  const Case cases[] = {
      {"to the user's own file", own, host::LinkPolicy::ThroughToOwnFile, ""},
      {"to a link to the user's own file", dir.file("link-to-own"), host::LinkPolicy::ThroughToOwnFile, ""},
      {"relative, to the user's own file", "../dotfiles/defaults.plist", host::LinkPolicy::ThroughToOwnFile,
       ""},
      {"to nothing", dir.file("gone.plist"), host::LinkPolicy::ThroughToOwnFile,
       "it is a symbolic link that leads to no file (No such file or directory); left as it is"},
      {"to itself", "loop", host::LinkPolicy::ThroughToOwnFile,
       "it is a symbolic link that leads to no file (Too many levels of symbolic links); left as it is"},
      {"to a folder", dir.file("a-folder"), host::LinkPolicy::ThroughToOwnFile,
       "it is a symbolic link to a folder, not to a regular file; left as it is"},
      {"to a named pipe", dir.file("a-pipe"), host::LinkPolicy::ThroughToOwnFile,
       "it is a symbolic link to a named pipe, not to a regular file; left as it is"},
      {"to a device", "/dev/null", host::LinkPolicy::ThroughToOwnFile,
       "it is a symbolic link to a device, not to a regular file; left as it is"},
      {"to another user's file", anotherUsers, host::LinkPolicy::ThroughToOwnFile,
       "it is a symbolic link to a file of another user; left as it is"},
      {"for a writer that refuses links", own, host::LinkPolicy::Refuse,
       "it is a symbolic link, not a regular file; left as it is"},
  };
  std::filesystem::create_directories(dir.file("home"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string link =
        dir.file(std::string("home/") + (std::string(c.name) == "to itself" ? "loop" : "store"));
    std::filesystem::remove(link);
    std::filesystem::create_symlink(c.leadsTo, link);
    std::string target;
    for (std::filesystem::path p = link; std::filesystem::is_symlink(p);) {
      const std::filesystem::path next = std::filesystem::read_symlink(p);
      p = next.is_absolute() ? next : p.parent_path() / next;
      target = p.lexically_normal().string();
      if (target == link) break;
    }
    const auto targetBefore = whatIsAt(target);
    // Read only a regular file: a pipe would wait for a writer.
    const auto contents = [](const std::string& path, mode_t kind) {
      return kind == S_IFREG ? testsupport::TempDir::read(path) : std::string();
    };
    const std::string before = contents(target, targetBefore.first);
    std::string why;
    const bool saved = host::writeFileAtomically(link, "new", &why, c.links);
    EXPECT_EQ(saved, c.refusal.empty());
    EXPECT_EQ(why, c.refusal);
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << "the link stays";
    EXPECT_EQ(std::filesystem::read_symlink(link).string(), c.leadsTo);
    if (c.refusal.empty()) {
      EXPECT_EQ(testsupport::TempDir::read(own), "new");
      EXPECT_NE(whatIsAt(own).second, targetBefore.second) << "replaced whole, not written in place";
      EXPECT_EQ(whatIsAt(own).first, S_IFREG);
      ASSERT_TRUE(host::writeFileAtomically(own, "old"));
    } else {
      EXPECT_EQ(whatIsAt(target), targetBefore);
      EXPECT_EQ(contents(target, whatIsAt(target).first), before);
    }
  }
  EXPECT_EQ(testsupport::TempDir::read(own), "old");
  EXPECT_EQ(testsupport::TempDir::read(other), "theirs");
  for (const char* folder : {"home", "dotfiles", "others"})
    for (const auto& entry : std::filesystem::directory_iterator(dir.file(folder)))
      EXPECT_FALSE(host::isTemporarySiblingName(entry.path().filename().string())) << entry.path();
}

// A file a store is saved to through a link is the user's own (a dotfiles folder): it is
// replaced with its own mode and group, where a file in the home itself is the user's only.
TEST(AtomicFile, AFileSavedThroughALinkKeepsItsModeAndGroup) {
  testsupport::TempDir dir;
  std::filesystem::create_directories(dir.file("home"));
  // Root can give the file any group; anyone else one of their own groups.
  const bool root = geteuid() == 0;
  const gid_t group = root ? 54321 : getegid();
  for (const mode_t mode : {0644, 0640, 0664, 0600, 0444}) {
    SCOPED_TRACE(std::to_string(mode));
    const std::string own = dir.write("dotfiles/defaults.plist", "old");
    ASSERT_EQ(chmod(own.c_str(), mode), 0);
    ASSERT_EQ(chown(own.c_str(), static_cast<uid_t>(-1), group), 0);
    const std::string link = dir.file("home/defaults.plist");
    std::filesystem::remove(link);
    std::filesystem::create_symlink(own, link);
    ASSERT_TRUE(host::writeFileAtomically(link, "new", nullptr, host::LinkPolicy::ThroughToOwnFile));
    EXPECT_EQ(testsupport::TempDir::read(own), "new");
    struct stat st {};
    ASSERT_EQ(stat(own.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode);
    EXPECT_EQ(st.st_gid, group);
  }
  const std::string inHome = dir.write("home/keychain.json", "old");
  ASSERT_EQ(chmod(inHome.c_str(), 0644), 0);
  ASSERT_TRUE(host::writeFileAtomically(inHome, "new", nullptr, host::LinkPolicy::ThroughToOwnFile));
  struct stat st {};
  ASSERT_EQ(stat(inHome.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u) << "a file of the home is the user's only";
}

// Every step of a link chain is checked, not only its end: a link of another user on the way, or
// a folder on the way that another user can change, could aim the save at any file of the user's.
// Root's and the user's own links and folders, and shared folders with the sticky bit (as /tmp),
// stay allowed.
TEST(AtomicFile, ALinkChainThatAnotherUserCouldChangeIsRefused) {
  testsupport::TempDir dir;
  const bool root = geteuid() == 0;
  const uid_t someoneElse = 54321;  // no such user: root can still give files to it
  const std::string own = dir.write("dotfiles/defaults.plist", "mine");
  // A link of another user's, leading to the user's own file.
  std::filesystem::create_symlink(own, dir.file("theirs-link"));
  const bool foreignLink = root && lchown(dir.file("theirs-link").c_str(), someoneElse, someoneElse) == 0;
  // A folder every user can write to, with the user's own file and link in it; and one that is
  // sticky, as /tmp is.
  const std::string inOpen = dir.write("open/defaults.plist", "mine");
  std::filesystem::create_symlink(own, dir.file("open/link"));
  ASSERT_EQ(chmod(dir.file("open").c_str(), 0777), 0);
  const std::string inSticky = dir.write("sticky/defaults.plist", "mine");
  ASSERT_EQ(chmod(dir.file("sticky").c_str(), 01777), 0);
  // A folder of another user's, holding the user's own file.
  const std::string inTheirs = dir.write("theirs/defaults.plist", "mine");
  const bool foreignFolder = root && chown(dir.file("theirs").c_str(), someoneElse, someoneElse) == 0;
  // A folder reached through the user's own link.
  std::filesystem::create_directory_symlink(dir.file("dotfiles"), dir.file("dots"));

  struct Case {
    const char* name;
    std::string leadsTo;
    std::string changed;  // the file a save would replace
    std::string through;  // the step refused; "" when the chain is allowed
    const char* what;
    bool made;
  };
  const Case cases[] = {
      {"through another user's link", dir.file("theirs-link"), own, dir.file("theirs-link"),
       "a symbolic link of another user", foreignLink},
      {"to a file in a folder every user can write to", inOpen, inOpen, dir.file("open"),
       "a folder every user can write to", true},
      {"through a link in a folder every user can write to", dir.file("open/link"), own, dir.file("open"),
       "a folder every user can write to", true},
      {"to a file in another user's folder", inTheirs, inTheirs, dir.file("theirs"),
       "a folder of another user", foreignFolder},
      {"to a file in a sticky shared folder", inSticky, inSticky, "", "", true},
      {"through the user's own folder link", dir.file("dots/defaults.plist"), own, "", "", true},
  };
  std::filesystem::create_directories(dir.file("home"));
  const std::string link = dir.file("home/defaults.plist");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.made) continue;  // another user's files can only be made by root
    std::filesystem::remove(link);
    std::filesystem::create_symlink(c.leadsTo, link);
    testsupport::LogCapture log;
    std::string why;
    const bool saved = host::writeFileAtomically(link, "new", &why, host::LinkPolicy::ThroughToOwnFile);
    if (c.through.empty()) {
      EXPECT_TRUE(saved) << why;
      EXPECT_EQ(testsupport::TempDir::read(c.changed), "new");
      ASSERT_TRUE(host::writeFileAtomically(c.changed, "mine"));
      continue;
    }
    EXPECT_FALSE(saved);
    const std::string refusal =
        "it is a symbolic link whose way goes through " + c.through + ", " + c.what + "; left as it is";
    EXPECT_EQ(why, refusal);
    EXPECT_EQ(log.text(), "AtomicFile: warning: " + link + " not saved (refused: " + refusal +
                              "); further failed saves of it are not logged until one succeeds\n");
    EXPECT_EQ(testsupport::TempDir::read(c.changed), "mine");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    // Saved once as a file of its own, so that the next case's failure is said again.
    std::filesystem::remove(link);
    ASSERT_TRUE(host::writeFileAtomically(link, "reset"));
    std::filesystem::remove(link);
  }
  if (!root) GTEST_LOG_(INFO) << "another user's link and folder were not tried: they need root";
}

// The settings, saved through a link, are there at the next start, run after run.
TEST(UserDefaultsThroughALink, ProgressIsKeptInTheFileTheLinkLeadsTo) {
  testsupport::TempDir dir;
  const std::string kept = dir.write("dotfiles/defaults.plist", host::PropertyList::serialize(PlistValue()));
  std::filesystem::create_directories(dir.file("home"));
  std::filesystem::create_symlink(kept, dir.file("home/defaults.plist"));
  testsupport::LogCapture log;
  for (int run = 1; run <= 3; ++run) {
    host::UserDefaults store(dir.file("home/defaults.plist"));
    EXPECT_EQ(store.integerForKey("dogsTreated"), run - 1);
    store.setInteger("dogsTreated", run);
    EXPECT_TRUE(store.synchronize());
  }
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("home/defaults.plist")));
  EXPECT_EQ(host::UserDefaults(kept).integerForKey("dogsTreated"), 3);
  EXPECT_EQ(log.text(), "");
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
