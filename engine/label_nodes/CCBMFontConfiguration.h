// A parsed bitmap-font description (".fnt", text format): every character's rectangle in the
// atlas image with its offsets and advance, the kerning pairs, the line height and the atlas
// image's full path; plus the process-wide cache of configurations by file name that the
// bitmap-font labels share. Depends on the file utilities and uthash. Main thread only.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "engine/base/CCGeometry.h"
#include "engine/base/CCObject.h"

namespace canvas {

// One character of the font, in pixels of the atlas image (origin at its top-left).
struct ccBMFontDef {
  uint32_t charID;
  CCRectangle rect;
  int16_t xOffset;
  int16_t yOffset;
  int16_t xAdvance;
};

struct ccBMFontPadding {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};

struct ccBMFontDefHashElement;
struct ccKerningHashElement;

class CCBMFontConfiguration : public CCObject {
 public:
  CCBMFontConfiguration();
  ~CCBMFontConfiguration() override;

  // A parsed configuration, autoreleased; null (with a log line) when the file cannot be read.
  static CCBMFontConfiguration* create(const char* fntFile);
  bool initWithFNTfile(const char* fntFile);

  // Reads and parses the file; the character set, or null when the file cannot be read.
  std::set<unsigned int>* parseConfigFile(const char* fntFile);

  // One line each; a key missing from its line leaves its field at 0.
  void parseInfoArguments(const std::string& line);
  void parseCommonArguments(const std::string& line);
  void parseImageFileName(const std::string& line, const char* fntFile);
  void parseCharacterDefinition(const std::string& line, ccBMFontDef* definition);
  void parseKerningEntry(const std::string& line);

  // Every char id that has a definition (owned by the configuration).
  std::set<unsigned int>* getCharacterSet() const { return characterSet_; }
  // The definition of a char id, or null.
  const ccBMFontDef* definitionForChar(unsigned int charID) const;
  // The amount for the key (first << 16) | (second & 0xFFFF), 0 when absent.
  int kerningAmountForKey(unsigned int key) const;
  int getCommonHeight() const { return commonHeight_; }
  const ccBMFontPadding& getPadding() const { return padding_; }
  const std::string& getAtlasName() const { return atlasName_; }

 private:
  void purgeTables();

  ccBMFontDefHashElement* fontDefDictionary_;  // owned
  int commonHeight_;
  ccBMFontPadding padding_;
  std::string atlasName_;
  ccKerningHashElement* kerningDictionary_;  // owned
  std::set<unsigned int>* characterSet_;     // owned
};

// The configuration cached under the file name exactly as passed, parsed and cached on first
// request; null (nothing cached) when it cannot be created.
CCBMFontConfiguration* FNTConfigLoadFile(const char* fntFile);
// Releases every cached configuration and the cache itself.
void FNTConfigRemoveCache();

}  // namespace canvas
