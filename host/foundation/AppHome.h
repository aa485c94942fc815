// The app's home: the one folder the app keeps its files in. It holds Documents/ (the
// writable folder), Library/Preferences/ (the user-defaults file) and Library/Caches/.
// Root: $PAWCLINIC_HOME, else $XDG_DATA_HOME/pawclinic, else ~/.local/share/pawclinic, where ~ is
// $HOME or, without it, the user's home in the password database; tests set their own root with
// setRoot.
#pragma once

#include <string>

namespace host {

class AppHome {
 public:
  // The root folder (no trailing "/"). Created on first use. Without any home to go by (no
  // setting, no HOME, none in the password database) a new private folder is made for the
  // process and one line logged; the program itself stops earlier, in prepare.
  static std::string root();
  // Replaces the root (tests); an empty text goes back to the environment's choice.
  static void setRoot(const std::string& path);

  // Where the root is, without making anything. False with the reason when there is no home to
  // go by.
  static bool locate(std::string& root, std::string& error);

  // Readies the home for the program, before anything is written to it: finds the root (as
  // locate), refuses one reached through a symbolic link in a folder every user can write to
  // (another user could have made the link), makes the root, takes the home's lock (HomeLock: a
  // home already in use by another program is refused), makes the three standard folders and
  // checks that each can be written to, and removes the temporary files of writes cut short by a
  // killed program. False with the reason (naming the folder) when the home cannot be used; logs
  // nothing then.
  static bool prepare(std::string& error);

  // The three standard folders, each without a trailing "/", created when missing.
  static std::string documentsPath();
  static std::string preferencesPath();
  static std::string cachesPath();

 private:
  static std::string ensure(const std::string& relative);
};

}  // namespace host
