// The pictures a start loads, decoded ahead on worker threads while the main thread is busy with
// the GL driver's set-up. A start records the full paths it loads (take) and, at finish, keeps
// them in a list file; the next start decodes the listed files meanwhile and hands each result
// to the first load of its file. Built on ImageCodec, writeFileAtomically and std::thread.
// Safe to call from any thread; the program calls it from the main thread.
#pragma once

#include <cstddef>
#include <string>

#include "host/image/ImageCodec.h"

namespace host {

class StartupPictures {
 public:
  // The most decoded bytes the workers hold for takes to come: room for what a start's
  // pictures need on the largest screen, with a margin.
  static constexpr std::size_t kHeldLimit = 32u * 1024 * 1024;

  // Reads the list file (one absolute path per line; a missing, unreadable or damaged file is an
  // empty list, logged nowhere) and starts decoding the listed files on a few worker threads.
  // Only regular files inside the bundle (Bundle::mainPath) are decoded, each file once however
  // many ways the list spells it; anything else listed is skipped, and a path that does not lie
  // in the bundle as written is skipped before anything on disk is looked at. The workers hold at
  // most heldLimit bytes of decoded pixels not yet taken: a picture that does not fit is left to
  // its loader. When no worker thread can start, each picture is decoded when it is taken. Starts
  // recording the paths asked for. A second start before finish does nothing.
  static void start(const std::string& listPath, std::size_t heldLimit = kHeldLimit);

  // Records fullPath as asked (once, in order) while recording. True with the decoded picture
  // moved into out when fullPath names a listed file (by device and inode), decoded without
  // failure, and its file (device, inode, size, modification time) is the one that was read;
  // waits for its decoding if it is under way. Each result is handed out once. False otherwise
  // (out untouched): the caller decodes the file itself.
  static bool take(const std::string& fullPath, DecodedImage& out);

  // Waits until the workers have gone through the whole list (tests).
  static void waitForDecoders();

  // Stops recording, lets the workers end after their current file and joins them, frees the
  // results nobody took, and writes the asked paths that are regular files inside the bundle,
  // each file once, to the list file when they differ from what was read (a failed write is the
  // atomic writer's warning). Does nothing without a start.
  static void finish();
};

}  // namespace host
