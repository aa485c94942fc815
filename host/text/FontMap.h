// Finds font files for the font names the game asks for ("Helvetica", "Arial-BoldMT",
// "American Typewriter", ...) among the installed free fonts, through fontconfig. Known names map
// to DejaVu families; any other name is found only when an installed family carries it.
#pragma once

#include <string>

namespace host {

class FontMap {
 public:
  // The font file for a font name, or an empty text when no installed font has that name.
  static std::string fileForName(const std::string& fontName);
  // The font file of the system font (the sans-serif family). Empty only when no font at all
  // is installed.
  static std::string systemFontFile();
  // Starts reading fontconfig's configuration and font list (about 7 ms) on a thread of its own,
  // so that the first label finds it read; a lookup made meanwhile waits for it. Once a process.
  // Without a thread (the system refuses one) the first lookup reads it. Lookups before or
  // without it are fine too.
  static void loadAhead();
};

}  // namespace host
