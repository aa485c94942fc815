// The engine's one way from a resource name to a readable file: resolution against search paths
// and resolution folders (cached), an optional file-name lookup dictionary, whole-file and zip
// entry reads, and property lists to and from the engine's containers. Depends on CCDictionary,
// CCArray, CCString; the platform questions are answered by CCFileUtilsIOS (platform/linux).
// Main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/TypeInfo.h"

namespace canvas {

class CCArray;
class CCDictionary;

class CCFileUtils : public TypeInfo {
 public:
  // The shared instance (the platform class), created and initialised on first use.
  static CCFileUtils* sharedFileUtils();
  // Deletes the shared instance; nothing when there is none.
  static void purgeFileUtils();

  int64_t getClassTypeInfo() override;
  ~CCFileUtils() override;

  // Empties the full-path cache.
  virtual void purgeCachedEntries();
  // The whole file as a new array (owned by the caller, delete[]; not NUL-terminated), its
  // length in *outSize. Null with *outSize 0 when the file cannot be read or is no regular file.
  virtual unsigned char* getFileData(const char* fileName, const char* mode, unsigned long* outSize);
  // One entry of a zip archive as a new array (delete[]), or null with *outSize 0 (also for a
  // damaged entry and one larger than kCCMaxInflatedLength, which is refused with a log line).
  virtual unsigned char* getFileDataFromZip(const char* zipFilePath, const char* fileName,
                                            unsigned long* outSize);
  // The full path of a resource name; the name unchanged when nothing matches.
  virtual std::string fullPathForFilename(const std::string& fileName);
  virtual void loadFilenameLookupDictionaryFromFile(const std::string& fileName);
  // Installs (retains) a lookup dictionary from requested name to real name; null removes it.
  virtual void setFilenameLookupDictionary(CCDictionary* dictionary);
  // The folder of relativeFile (with its "/") followed by the looked-up fileName; the text of an
  // autoreleased CCString, valid until the pool drains.
  virtual const char* fullPathFromRelativeFile(const char* fileName, const char* relativeFile);
  virtual void setSearchResolutionsOrder(const std::vector<std::string>& searchResolutionsOrder);
  virtual void addSearchResolutionsOrder(const std::string& order);
  virtual const std::vector<std::string>& getSearchResolutionsOrder();
  virtual void setSearchPaths(const std::vector<std::string>& searchPaths);
  virtual void addSearchPath(const std::string& path);
  virtual void removeSearchPath(const std::string& path);
  virtual const std::vector<std::string>& getSearchPaths();
  // The writable folder, ending in "/".
  virtual std::string getWritablePath() = 0;
  virtual bool isFileExist(const std::string& path) = 0;
  virtual bool isAbsolutePath(const std::string& path);
  virtual void setPopupNotify(bool notify);
  virtual bool isPopupNotify();
  virtual bool init();
  // The name the lookup dictionary maps fileName to, or fileName.
  virtual std::string getNewFilename(const std::string& fileName);
  virtual std::string getPathForFilename(const std::string& fileName,
                                         const std::string& resolutionDirectory,
                                         const std::string& searchPath);
  virtual std::string getFullPathForDirectoryAndFilename(const std::string& directory,
                                                         const std::string& fileName);
  // A property-list dictionary as a new CCDictionary (reference count 1, owned by the caller),
  // or null when the file is missing or holds no dictionary.
  virtual CCDictionary* createCCDictionaryWithContentsOfFile(const std::string& fileName);
  // Writes the dictionary as a property list to fullPath, atomically. False when it failed.
  virtual bool writeToFile(CCDictionary* dictionary, const std::string& fullPath);
  // A property-list array as a new CCArray (reference count 1), empty when unreadable.
  virtual CCArray* createCCArrayWithContentsOfFile(const std::string& fileName);

 protected:
  CCFileUtils();

  CCDictionary* lookupDictionary;  // retained, null when none
  std::vector<std::string> searchResolutionsOrder;
  std::vector<std::string> searchPathArray;
  std::string defaultResRootPath;
  std::map<std::string, std::string> fullPathCache;

  static CCFileUtils* sharedInstance;

 private:
  std::string normalizedSearchPath(const std::string& path);
};

}  // namespace canvas
