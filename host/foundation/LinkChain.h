// Following a symbolic link to the file it finally leads to, step by step as the kernel does,
// refusing a way that another user could change: the writer that saves a store through a link
// (AtomicFile) only replaces a file reached this way.
#pragma once

#include <sys/stat.h>

#include <string>

namespace host {

// Where a chain of links ends: the canonical path of what it leads to and what lstat says of it.
struct LinkChainEnd {
  std::string path;
  struct stat st {};
};

// Follows path through every symbolic link on its way (in its folders or at its end, at most 40,
// as the kernel allows) to what it finally names. Refused, with the reason in refused ("it is a
// symbolic link that ..."), when a step leads to nothing, when a link on the way belongs to
// another user than the user or root, or when a folder whose entry is looked up belongs to
// another user than the user or root or, without the sticky bit, can be written by every user:
// that user could otherwise aim the chain at any file of the user's (ssh refuses such a path to a
// key file the same way). A relative path starts at the current folder.
bool followLinkChain(const std::string& path, LinkChainEnd& end, std::string& refused);

}  // namespace host
