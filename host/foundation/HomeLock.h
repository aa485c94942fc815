// One program per app home: an advisory lock (flock) on the file ".lock" in the home's root,
// held for the rest of the process's life and released by the system when the process ends,
// however it ends. Two programs on one home would each rewrite the whole settings file from their
// own memory and lose what the other saved. Main thread.
#pragma once

#include <string>

namespace host {

// Takes the lock of the home whose root folder (which must exist) is given. True when this
// process holds it (again, for the same root); a lock held on another root is given up first.
// False with the reason in error when another process holds it, or when the lock file is a link
// or not a regular file. A file system without locks is logged in one line and accepted.
bool lockHome(const std::string& root, std::string& error);

// Gives up the lock, if held (tests).
void unlockHome();

}  // namespace host
