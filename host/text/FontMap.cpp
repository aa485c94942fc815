// Font-name mapping over fontconfig.
#include "host/text/FontMap.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <cctype>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "host/foundation/Threads.h"

namespace host {

namespace {

struct Mapping {
  const char* name;    // as the game writes it (compared without case, spaces or dashes)
  const char* family;  // installed free family
  bool bold;
};

// The platform fonts the game names, and the free family that stands in for each.
const Mapping kMappings[] = {
    {"helvetica", "DejaVu Sans", false},
    {"helveticabold", "DejaVu Sans", true},
    {"helveticaneue", "DejaVu Sans", false},
    {"helveticaneuebold", "DejaVu Sans", true},
    {"arial", "DejaVu Sans", false},
    {"arialmt", "DejaVu Sans", false},
    {"arialbold", "DejaVu Sans", true},
    {"arialboldmt", "DejaVu Sans", true},
    {"verdana", "DejaVu Sans", false},
    {"verdanabold", "DejaVu Sans", true},
    {"markerfelt", "DejaVu Sans", false},
    {"markerfeltwide", "DejaVu Sans", true},
    {"markerfeltthin", "DejaVu Sans", false},
    {"americantypewriter", "DejaVu Serif", false},
    {"americantypewriterbold", "DejaVu Serif", true},
    {"timesnewroman", "DejaVu Serif", false},
    {"timesnewromanpsmt", "DejaVu Serif", false},
    {"georgia", "DejaVu Serif", false},
    {"courier", "DejaVu Sans Mono", false},
    {"couriernew", "DejaVu Sans Mono", false},
    {"courierbold", "DejaVu Sans Mono", true},
};

std::string squeeze(const std::string& name) {
  std::string out;
  for (char c : name)
    if (c != ' ' && c != '-' && c != '_') out += static_cast<char>(std::tolower((unsigned char)c));
  return out;
}

std::mutex& fcMutex() {
  static std::mutex m;
  return m;
}

// Our own fontconfig configuration (not the library's global one), released at exit so that
// nothing of it outlives the process's other clean-up. Read with the mutex held.
FcConfig*& config() {
  static FcConfig* cfg = nullptr;
  return cfg;
}

FcConfig* loadConfig() {
  if (!config()) config() = FcInitLoadConfigAndFonts();
  return config();
}

// The thread that reads the configuration ahead; started and joined on the main thread.
std::thread& aheadThread() {
  static std::thread thread;
  return thread;
}

// Registered after aheadThread() exists, so it runs before that thread's destructor: exit
// destroys statics and runs these in the reverse order of their making. A lookup made before
// loadAhead registers it too, so the thread is made here first, whichever comes first.
void releaseAtExit() {
  static std::once_flag once;
  std::call_once(once, [] {
    aheadThread();
    std::atexit([] {
      if (aheadThread().joinable()) aheadThread().join();
      std::lock_guard<std::mutex> lock(fcMutex());
      if (config()) FcConfigDestroy(config());
      config() = nullptr;
    });
  });
}

// Asks fontconfig for the best file of a family; with exactFamily the match must carry that
// family name, since fontconfig otherwise answers any request with some font.
std::string match(const std::string& family, bool bold, bool exactFamily) {
  releaseAtExit();
  std::lock_guard<std::mutex> lock(fcMutex());
  FcConfig* cfg = loadConfig();
  if (!cfg) return std::string();
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(cfg, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(cfg, pattern, &result);
  std::string path;
  if (found) {
    FcChar8* file = nullptr;
    bool familyOk = !exactFamily;
    FcChar8* name = nullptr;
    for (int i = 0; exactFamily && FcPatternGetString(found, FC_FAMILY, i, &name) == FcResultMatch; ++i)
      if (squeeze(reinterpret_cast<const char*>(name)) == squeeze(family)) familyOk = true;
    if (familyOk && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch)
      path = reinterpret_cast<const char*>(file);
    FcPatternDestroy(found);
  }
  FcPatternDestroy(pattern);
  return path;
}

}  // namespace

std::string FontMap::fileForName(const std::string& fontName) {
  if (fontName.empty()) return std::string();
  const std::string key = squeeze(fontName);
  for (const Mapping& m : kMappings)
    if (key == m.name) return match(m.family, m.bold, false);
  // An installed family asked for by its own name, e.g. "DejaVu Serif" or "DejaVuSans-Bold".
  bool bold = key.size() > 4 && key.compare(key.size() - 4, 4, "bold") == 0;
  std::string family = fontName;
  if (bold) {
    size_t cut = fontName.find_last_of("- ");
    if (cut != std::string::npos) family = fontName.substr(0, cut);
  }
  return match(family, bold, true);
}

std::string FontMap::systemFontFile() { return match("sans-serif", false, false); }

void FontMap::loadAhead() {
  std::thread& thread = aheadThread();
  releaseAtExit();
  if (thread.joinable()) return;
  startThread(thread, "the font list's reader", "the first font lookup reads the font list", [] {
    std::lock_guard<std::mutex> lock(fcMutex());
    loadConfig();
  });
}

}  // namespace host
