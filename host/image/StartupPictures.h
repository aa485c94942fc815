// The pictures a start loads, decoded ahead on worker threads while the main thread is busy with
// the GL driver's set-up. A start records the full paths it loads (take) and, at finish, keeps
// them in a list file; the next start decodes the listed files meanwhile and hands each result
// to the first load of its path. Built on ImageCodec, writeFileAtomically and std::thread.
// Safe to call from any thread; the program calls it from the main thread.
#pragma once

#include <string>

#include "host/image/ImageCodec.h"

namespace host {

class StartupPictures {
 public:
  // Reads the list file (one absolute path per line; a missing, unreadable or damaged file is an
  // empty list, logged nowhere) and starts decoding the listed files on a few worker threads.
  // Starts recording the paths asked for. A second start before finish does nothing.
  static void start(const std::string& listPath);

  // Records fullPath as asked (once, in order) while recording. True with the decoded picture
  // moved into out when fullPath is listed, decoded without failure and its file (device, inode,
  // size, modification time) is the one that was read; waits for its decoding if it is under
  // way. Each result is handed out once. False otherwise (out untouched): the caller decodes the
  // file itself.
  static bool take(const std::string& fullPath, DecodedImage& out);

  // Stops recording, lets the workers end after their current file and joins them, frees the
  // results nobody took, and writes the asked paths that are regular files to the list file when
  // they differ from what was read (a failed write is the atomic writer's warning). Does nothing
  // without a start.
  static void finish();
};

}  // namespace host
