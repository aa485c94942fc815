// Parsing of bitmap-font description files and the configuration cache.
#include "engine/label_nodes/CCBMFontConfiguration.h"

#include <uthash.h>

#include <cstdio>
#include <cstring>

#include "engine/base/CCDictionary.h"
#include "engine/base/CCLog.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/support/ccNamedFiles.h"
#include "host/foundation/Printable.h"

namespace canvas {

// One entry of the character table, keyed by the char id; HASH_FIND compares the bytes of key, so
// lookups must pass an unsigned int.
struct ccBMFontDefHashElement {
  unsigned int key;
  ccBMFontDef fontDef;
  UT_hash_handle hh;
};

// One kerning pair; key packs both char ids into one unsigned int so a single lookup finds the
// pair.
struct ccKerningHashElement {
  unsigned int key;  // (first << 16) | (second & 0xFFFF)
  int amount;
  UT_hash_handle hh;
};

namespace {

// The shared cache of parsed configurations, keyed by file name; FNTConfigLoadFile creates it and
// FNTConfigRemoveCache sets it back to null.
CCDictionary* s_configurations = nullptr;  // owned; created on first use

// The text from the first occurrence of key up to the next blank (or the line's end); empty
// when the key is absent. Scanning it with the key's pattern reads the value.
std::string valueText(const std::string& line, const char* key) {
  // For the line char id=65 x=10 y=20 and the key x=, start is at x= and end at the next blank,
  // giving x=10, which the pattern x=%f reads as 10.
  const size_t start = line.find(key);
  if (start == std::string::npos) return std::string();
  const size_t end = line.find(' ', start);
  return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool startsWith(const std::string& line, const char* prefix) {
  return line.compare(0, std::strlen(prefix), prefix) == 0;
}

}  // namespace

CCBMFontConfiguration::CCBMFontConfiguration()
    : fontDefDictionary_(nullptr),
      commonHeight_(0),
      padding_{0, 0, 0, 0},
      kerningDictionary_(nullptr),
      characterSet_(nullptr) {}

CCBMFontConfiguration::~CCBMFontConfiguration() {
  purgeTables();
  delete characterSet_;
}

void CCBMFontConfiguration::purgeTables() {
  ccBMFontDefHashElement *def, *defTmp;
  // HASH_ITER keeps the next element in defTmp, which lets each element be unlinked and deleted
  // during the walk.
  HASH_ITER(hh, fontDefDictionary_, def, defTmp) {
    HASH_DEL(fontDefDictionary_, def);
    delete def;
  }
  ccKerningHashElement *kern, *kernTmp;
  HASH_ITER(hh, kerningDictionary_, kern, kernTmp) {
    HASH_DEL(kerningDictionary_, kern);
    delete kern;
  }
}

CCBMFontConfiguration* CCBMFontConfiguration::create(const char* fntFile) {
  auto* configuration = new CCBMFontConfiguration();
  if (configuration->initWithFNTfile(fntFile)) {
    configuration->autorelease();
    return configuration;
  }
  delete configuration;
  return nullptr;
}

// A failed parse returns before touching any member, so the configuration keeps its earlier state;
// on success the old character set is freed and replaced.
bool CCBMFontConfiguration::initWithFNTfile(const char* fntFile) {
  std::set<unsigned int>* characters = parseConfigFile(fntFile);
  if (!characters) return false;
  delete characterSet_;
  characterSet_ = characters;
  return true;
}

std::set<unsigned int>* CCBMFontConfiguration::parseConfigFile(const char* fntFile) {
  if (!fntFile || !*fntFile) {
    CCLog("Bitmap font: no description file named");
    return nullptr;
  }
  const std::string fullPath = CCFileUtils::sharedFileUtils()->fullPathForFilename(fntFile);
  unsigned long size = 0;
  unsigned char* bytes = CCFileUtils::sharedFileUtils()->getFileData(fullPath.c_str(), "rb", &size);
  if (!bytes) {
    CCLog("Bitmap font: cannot read %s", host::printable(fullPath).c_str());
    return nullptr;
  }
  // The bytes are copied into a string with their exact size, so the buffer need not end in a
  // zero, and are then freed with delete[].
  const std::string contents(reinterpret_cast<const char*>(bytes), size);
  delete[] bytes;

  auto* characters = new std::set<unsigned int>();
  size_t lineStart = 0;
  // Lines are split on '\n' only; a '\r' before it stays at the line's end, where each sscanf
  // stops reading a number anyway.
  while (lineStart < contents.size()) {
    size_t lineEnd = contents.find('\n', lineStart);
    if (lineEnd == std::string::npos) lineEnd = contents.size();
    const std::string line = contents.substr(lineStart, lineEnd - lineStart);
    // Past the last line lineStart exceeds the size, which ends the loop; a final line without
    // '\n' is still read.
    lineStart = lineEnd + 1;

    // The chars c test must come before the char test, since chars lines also begin with char.
    if (startsWith(line, "info face")) {
      parseInfoArguments(line);
    } else if (startsWith(line, "common lineHeight")) {
      parseCommonArguments(line);
    } else if (startsWith(line, "page id")) {
      parseImageFileName(line, fntFile);
    } else if (startsWith(line, "chars c")) {
      // The character count: every char line is read anyway.
    } else if (startsWith(line, "char")) {
      ccBMFontDef definition{};
      parseCharacterDefinition(line, &definition);
      unsigned int key = definition.charID;
      // A repeated id: the later definition is the one looked up.
      ccBMFontDefHashElement* element = nullptr;
      // The lookup decides between updating an existing entry and adding one, so each id keeps a
      // single entry.
      HASH_FIND(hh, fontDefDictionary_, &key, sizeof(key), element);
      if (!element) {
        element = new ccBMFontDefHashElement();
        element->key = key;
        HASH_ADD(hh, fontDefDictionary_, key, sizeof(element->key), element);
      }
      element->fontDef = definition;
      // The set ignores a repeated id, so it holds each defined id once.
      characters->insert(key);
    } else if (startsWith(line, "kerning first")) {
      parseKerningEntry(line);
    }
  }
  return characters;
}

void CCBMFontConfiguration::parseInfoArguments(const std::string& line) {
  // Stored top, right, bottom, left, in the order the file lists them.
  int values[4] = {0, 0, 0, 0};
  // sscanf fills only the values it matches, so a missing or short padding list leaves the rest at
  // 0.
  std::sscanf(valueText(line, "padding=").c_str(), "padding=%d,%d,%d,%d", &values[0], &values[1], &values[2],
              &values[3]);
  padding_.top = values[0];
  padding_.right = values[1];
  padding_.bottom = values[2];
  padding_.left = values[3];
}

void CCBMFontConfiguration::parseCommonArguments(const std::string& line) {
  int height = 0;
  std::sscanf(valueText(line, "lineHeight=").c_str(), "lineHeight=%d", &height);
  commonHeight_ = height;
  // scaleW, scaleH and pages are present in the format but the label needs none of them.
}

// The image name is taken between the first two double quotes of the line; with either quote
// missing, atlasName_ keeps its earlier value.
void CCBMFontConfiguration::parseImageFileName(const std::string& line, const char* fntFile) {
  const size_t open = line.find('"');
  if (open == std::string::npos) return;
  const size_t close = line.find('"', open + 1);
  if (close == std::string::npos) return;
  const std::string name = line.substr(open + 1, close - open - 1);
  // A name that ccIsNameInsideFolder rejects is logged and leaves atlasName_ as it was.
  if (!ccIsNameInsideFolder(name)) {
    CCLog("Bitmap font: the page image %s lies outside the folder of %s; not loaded",
          host::printable(name).c_str(), host::printable(fntFile).c_str());
    return;
  }
  CCFileUtils* files = CCFileUtils::sharedFileUtils();
  const std::string fntPath = files->fullPathForFilename(fntFile);
  // The page name is resolved relative to the full path of the description file, not the working
  // folder.
  atlasName_ = files->fullPathFromRelativeFile(name.c_str(), fntPath.c_str());
}

void CCBMFontConfiguration::parseCharacterDefinition(const std::string& line, ccBMFontDef* definition) {
  unsigned int id = 0;
  float x = 0, y = 0, width = 0, height = 0;
  short xOffset = 0, yOffset = 0, xAdvance = 0;
  std::sscanf(valueText(line, "id=").c_str(), "id=%u", &id);
  std::sscanf(valueText(line, "x=").c_str(), "x=%f", &x);
  std::sscanf(valueText(line, "y=").c_str(), "y=%f", &y);
  std::sscanf(valueText(line, "width=").c_str(), "width=%f", &width);
  std::sscanf(valueText(line, "height=").c_str(), "height=%f", &height);
  std::sscanf(valueText(line, "xoffset=").c_str(), "xoffset=%hd", &xOffset);
  std::sscanf(valueText(line, "yoffset=").c_str(), "yoffset=%hd", &yOffset);
  std::sscanf(valueText(line, "xadvance=").c_str(), "xadvance=%hd", &xAdvance);
  definition->charID = id;
  definition->rect = CCRectangle(x, y, width, height);
  definition->xOffset = xOffset;
  definition->yOffset = yOffset;
  definition->xAdvance = xAdvance;
}

void CCBMFontConfiguration::parseKerningEntry(const std::string& line) {
  int first = 0, second = 0, amount = 0;
  std::sscanf(valueText(line, "first=").c_str(), "first=%d", &first);
  std::sscanf(valueText(line, "second=").c_str(), "second=%d", &second);
  std::sscanf(valueText(line, "amount=").c_str(), "amount=%d", &amount);
  // For first=65 and second=86 the key is 65 << 16 = 4259840, or 86, giving 4259926; the mask
  // keeps a negative second from spilling into the high half.
  const unsigned int key =
      (static_cast<unsigned int>(first) << 16) | (static_cast<unsigned int>(second) & 0xFFFF);
  ccKerningHashElement* existing = nullptr;
  HASH_FIND(hh, kerningDictionary_, &key, sizeof(key), existing);
  if (existing) {
    existing->amount = amount;  // the later pair is the one looked up
    return;
  }
  auto* element = new ccKerningHashElement();
  element->key = key;
  element->amount = amount;
  HASH_ADD(hh, kerningDictionary_, key, sizeof(element->key), element);
}

// The returned pointer points into the table entry and stays valid until the tables are purged in
// the destructor.
const ccBMFontDef* CCBMFontConfiguration::definitionForChar(unsigned int charID) const {
  ccBMFontDefHashElement* element = nullptr;
  HASH_FIND(hh, fontDefDictionary_, &charID, sizeof(charID), element);
  return element ? &element->fontDef : nullptr;
}

int CCBMFontConfiguration::kerningAmountForKey(unsigned int key) const {
  ccKerningHashElement* element = nullptr;
  HASH_FIND(hh, kerningDictionary_, &key, sizeof(key), element);
  return element ? element->amount : 0;
}

CCBMFontConfiguration* FNTConfigLoadFile(const char* fntFile) {
  if (!fntFile || !*fntFile) return nullptr;
  // The cache is created on the first request and again after FNTConfigRemoveCache.
  if (!s_configurations) s_configurations = new CCDictionary();
  auto* configuration =
      static_cast<CCBMFontConfiguration*>(s_configurations->objectForKey(std::string(fntFile)));
  // Keys are the names exactly as passed, so two spellings of one path parse the file twice.
  if (configuration) return configuration;
  configuration = CCBMFontConfiguration::create(fntFile);
  if (configuration) s_configurations->setObject(configuration, std::string(fntFile));
  return configuration;
}

void FNTConfigRemoveCache() {
  if (!s_configurations) return;
  s_configurations->removeAllObjects();
  s_configurations->release();
  s_configurations = nullptr;
}

}  // namespace canvas
