// The app's home: the one folder the app keeps its files in. It holds Documents/ (the
// writable folder), Library/Preferences/ (the user-defaults file) and Library/Caches/.
// Root: $PAWCLINIC_HOME, else $XDG_DATA_HOME/pawclinic, else ~/.local/share/pawclinic; tests set
// their own root with setRoot.
#pragma once

#include <string>

namespace host {

class AppHome {
 public:
  // The root folder (no trailing "/"). Created on first use.
  static std::string root();
  // Replaces the root (tests); an empty text goes back to the environment's choice.
  static void setRoot(const std::string& path);

  // Makes the root and the three standard folders and checks that each can be written to. False
  // with the reason (the folder and the system's error) when the home cannot be used; logs nothing.
  static bool prepare(std::string& error);

  // The three standard folders, each without a trailing "/", created when missing.
  static std::string documentsPath();
  static std::string preferencesPath();
  static std::string cachesPath();

 private:
  static std::string ensure(const std::string& relative);
};

}  // namespace host
