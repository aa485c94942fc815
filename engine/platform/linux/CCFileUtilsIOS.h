// The platform's file utilities: names resolve inside the app bundle (host::Bundle) unless they
// are absolute, the writable folder is the app home's Documents/, and property lists are read
// and written through the host's XML property lists.
#pragma once

#include "engine/platform/CCFileUtils.h"

namespace canvas {

class CCFileUtilsIOS : public CCFileUtils {
 public:
  std::string getWritablePath() override;
  bool isFileExist(const std::string& path) override;
  bool isAbsolutePath(const std::string& path) override;
  std::string getFullPathForDirectoryAndFilename(const std::string& directory,
                                                 const std::string& fileName) override;
  CCDictionary* createCCDictionaryWithContentsOfFile(const std::string& fileName) override;
  bool writeToFile(CCDictionary* dictionary, const std::string& fullPath) override;
  CCArray* createCCArrayWithContentsOfFile(const std::string& fileName) override;
};

}  // namespace canvas
