// Name resolution, whole-file reads and zip entries of the file utilities.
#include "engine/platform/CCFileUtils.h"

#include <sys/stat.h>
#include <unzip.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/base/CCArray.h"
#include "engine/base/CCDictionary.h"
#include "engine/base/CCLog.h"
#include "engine/base/CCString.h"
#include "engine/platform/linux/CCFileUtilsIOS.h"
#include "engine/support/ZipUtils.h"
#include "host/foundation/Printable.h"

namespace canvas {

// The process-wide instance handed out by sharedFileUtils. purgeFileUtils deletes it and sets it
// back to null, so the next sharedFileUtils call builds and initialises a new one.
CCFileUtils* CCFileUtils::sharedInstance = nullptr;

namespace {
// This flag is kept at file scope instead of in the instance, so a value set through
// setPopupNotify survives purgeFileUtils and is seen by the next shared instance.
bool popupNotify = true;
}

CCFileUtils* CCFileUtils::sharedFileUtils() {
  if (!sharedInstance) {
    sharedInstance = new CCFileUtilsIOS();
    // init runs once, right after construction and before any caller gets the pointer, so the
    // search lists are never empty when a lookup first happens.
    sharedInstance->init();
  }
  return sharedInstance;
}

void CCFileUtils::purgeFileUtils() {
  delete sharedInstance;
  sharedInstance = nullptr;
}

CCFileUtils::CCFileUtils() : lookupDictionary(nullptr) {}

CCFileUtils::~CCFileUtils() {
  // This balances the retain taken in setFilenameLookupDictionary.
  if (lookupDictionary) lookupDictionary->release();
}

int64_t CCFileUtils::getClassTypeInfo() { return TypeInfo::classTypeId<CCFileUtils>(); }

bool CCFileUtils::init() {
  // A fresh instance has one search path (the root) and one resolution folder (""), so a name
  // first resolves to defaultResRootPath + name.
  searchPathArray.push_back(defaultResRootPath);
  searchResolutionsOrder.push_back("");
  return true;
}

void CCFileUtils::purgeCachedEntries() { fullPathCache.clear(); }

unsigned char* CCFileUtils::getFileData(const char* fileName, const char* mode,
                                        unsigned long* outSize) {
  // *outSize is zeroed first, so every early return below leaves it at 0.
  if (outSize) *outSize = 0;
  if (!fileName || !mode) return nullptr;
  const std::string path = fullPathForFilename(fileName);
  FILE* file = std::fopen(path.c_str(), mode);
  if (!file) return nullptr;
  // A folder or a pipe opens but has no meaningful size: treat it as unreadable.
  struct stat st {};
  if (fstat(fileno(file), &st) != 0 || !S_ISREG(st.st_mode) || std::fseek(file, 0, SEEK_END) != 0) {
    std::fclose(file);
    return nullptr;
  }
  long size = std::ftell(file);
  if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
    std::fclose(file);
    return nullptr;
  }
  auto* buffer = new (std::nothrow) unsigned char[static_cast<size_t>(size)];
  if (!buffer) {
    std::fclose(file);
    return nullptr;
  }
  // *outSize reports the bytes fread really delivered, which can be fewer than size if reading
  // stops early. The buffer is returned all the same.
  size_t read = std::fread(buffer, 1, static_cast<size_t>(size), file);
  std::fclose(file);
  if (outSize) *outSize = read;
  return buffer;
}

unsigned char* CCFileUtils::getFileDataFromZip(const char* zipFilePath, const char* fileName,
                                               unsigned long* outSize) {
  if (outSize) *outSize = 0;
  // An empty archive path is refused before minizip sees it.
  if (!zipFilePath || !fileName || !*zipFilePath) return nullptr;
  unzFile zip = unzOpen(zipFilePath);
  if (!zip) return nullptr;
  unsigned char* buffer = nullptr;
  char name[260];
  unz_file_info info;
  if (unzLocateFile(zip, fileName, 1) == UNZ_OK &&
      unzGetCurrentFileInfo(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) == UNZ_OK) {
    // uncompressed_size is what the archive claims. It is checked against kCCMaxInflatedLength
    // before anything is inflated.
    const unsigned long size = info.uncompressed_size;
    if (size > kCCMaxInflatedLength) {
      CCLog("Zip: the entry %s of %s claims %lu bytes, more than %u; refused",
            host::printable(fileName).c_str(), host::printable(zipFilePath).c_str(), size,
            kCCMaxInflatedLength);
    } else if (unzOpenCurrentFile(zip) == UNZ_OK) {
      // Read in pieces, so that an entry whose stated size lies costs only what it really holds.
      std::vector<unsigned char> bytes;
      unsigned char piece[64 * 1024];
      int read = 0;
      // The loop ends at end of entry (0), on an error (negative), or when the next piece would
      // pass size. In the last case read stays positive, so whole is false. For example, with size
      // 100 and two 64-byte pieces, 64 + 64 = 128 > 100 stops it with read 64.
      while ((read = unzReadCurrentFile(zip, piece, sizeof piece)) > 0 && bytes.size() + read <= size)
        bytes.insert(bytes.end(), piece, piece + read);
      // Fewer or more bytes than the entry's size, or a checksum that does not match, is a
      // damaged archive, not a success.
      const bool whole = read == 0 && bytes.size() == size;
      // minizip reports a CRC mismatch from unzCloseCurrentFile after a full read, so this result
      // must be true as well as whole.
      if (unzCloseCurrentFile(zip) == UNZ_OK && whole) {
        // An empty entry still gets a one-byte array, so that a successful zero-length read
        // returns non-null and differs from a failure.
        buffer = new (std::nothrow) unsigned char[size > 0 ? size : 1];
        if (buffer) {
          if (size > 0) std::memcpy(buffer, bytes.data(), size);
          if (outSize) *outSize = size;
        }
      }
    }
  }
  unzClose(zip);
  return buffer;
}

std::string CCFileUtils::getNewFilename(const std::string& fileName) {
  if (lookupDictionary) {
    // A value that is not a CCString, or is empty, leaves the requested name unchanged.
    auto* name = dynamic_cast<CCString*>(lookupDictionary->objectForKey(fileName));
    if (name && name->length() != 0) return name->text();
  }
  return fileName;
}

std::string CCFileUtils::getPathForFilename(const std::string& fileName,
                                            const std::string& resolutionDirectory,
                                            const std::string& searchPath) {
  std::string file = fileName;
  std::string directory;
  // The directory part of the name goes in front of the resolution folder. For example,
  // "ui/btn.png" with resolution "hd/" and search path "res/" becomes "res/ui/hd/btn.png".
  size_t slash = fileName.rfind('/');
  if (slash != std::string::npos) {
    directory = fileName.substr(0, slash + 1);
    file = fileName.substr(slash + 1);
  }
  return getFullPathForDirectoryAndFilename(searchPath + directory + resolutionDirectory, file);
}

std::string CCFileUtils::getFullPathForDirectoryAndFilename(const std::string& directory,
                                                            const std::string& fileName) {
  // An empty result means "not there", which the loops in fullPathForFilename treat as a miss.
  std::string path = directory + fileName;
  return isFileExist(path) ? path : std::string();
}

std::string CCFileUtils::fullPathForFilename(const std::string& fileName) {
  // Absolute names bypass the cache and the lookup dictionary entirely.
  if (isAbsolutePath(fileName)) return fileName;
  auto cached = fullPathCache.find(fileName);
  // The cache is keyed by the requested name, before the lookup dictionary maps it. The setters
  // that replace search paths, resolutions or the dictionary clear the cache.
  if (cached != fullPathCache.end()) return cached->second;
  const std::string newName = getNewFilename(fileName);
  // Search paths form the outer loop, so every resolution folder of the first path is tried before
  // the second path.
  for (const std::string& searchPath : searchPathArray) {
    for (const std::string& resolution : searchResolutionsOrder) {
      std::string full = getPathForFilename(newName, resolution, searchPath);
      if (!full.empty()) {
        fullPathCache[fileName] = full;
        return full;
      }
    }
  }
  // Misses are not cached, so a file that appears later is found on a later call.
  return fileName;
}

const char* CCFileUtils::fullPathFromRelativeFile(const char* fileName, const char* relativeFile) {
  std::string relative = relativeFile ? relativeFile : "";
  size_t slash = relative.rfind('/');
  std::string folder = slash == std::string::npos ? std::string() : relative.substr(0, slash + 1);
  // The folder of relativeFile is joined to the looked-up name, without checking that the file
  // exists. For example, "a/b/c.plist" with "x.png" gives "a/b/x.png". A relativeFile with no "/"
  // gives just the name.
  CCString* result = CCString::create(folder + getNewFilename(fileName ? fileName : ""));
  return result->cString();
}

void CCFileUtils::setSearchResolutionsOrder(const std::vector<std::string>& order) {
  fullPathCache.clear();
  searchResolutionsOrder.clear();
  bool hasEmpty = false;
  for (std::string entry : order) {
    if (entry.empty()) hasEmpty = true;
    // Non-empty folders get a trailing "/", so "hd" and "hd/" both become "hd/".
    if (!entry.empty() && entry.back() != '/') entry += '/';
    searchResolutionsOrder.push_back(entry);
  }
  // "" is appended last when it is missing, so the plain folder is still searched after every
  // resolution folder.
  if (!hasEmpty) searchResolutionsOrder.push_back("");
}

void CCFileUtils::addSearchResolutionsOrder(const std::string& order) {
  // The order is used exactly as given: no "/" is added, and cached full paths stay until
  // purgeCachedEntries.
  searchResolutionsOrder.push_back(order);
}

const std::vector<std::string>& CCFileUtils::getSearchResolutionsOrder() {
  return searchResolutionsOrder;
}

std::string CCFileUtils::normalizedSearchPath(const std::string& entry) {
  // A relative entry is put under the resource root. For example, with a root of "/data/", "fonts"
  // becomes "/data/fonts/".
  std::string path = isAbsolutePath(entry) ? entry : defaultResRootPath + entry;
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

void CCFileUtils::setSearchPaths(const std::vector<std::string>& paths) {
  fullPathCache.clear();
  searchPathArray.clear();
  bool hasRoot = false;
  for (const std::string& entry : paths) {
    std::string path = normalizedSearchPath(entry);
    if (path == defaultResRootPath) hasRoot = true;
    searchPathArray.push_back(path);
  }
  // The root is appended last when it is missing, so it stays the final fallback.
  if (!hasRoot) searchPathArray.push_back(defaultResRootPath);
}

void CCFileUtils::addSearchPath(const std::string& path) {
  // The new path is searched after the existing ones. Cached full paths are kept.
  searchPathArray.push_back(normalizedSearchPath(path));
}

void CCFileUtils::removeSearchPath(const std::string& path) {
  const std::string target = normalizedSearchPath(path);
  // Only the first entry equal to the normalized path is removed.
  for (auto it = searchPathArray.begin(); it != searchPathArray.end(); ++it) {
    if (*it == target) {
      searchPathArray.erase(it);
      return;
    }
  }
}

const std::vector<std::string>& CCFileUtils::getSearchPaths() { return searchPathArray; }

void CCFileUtils::setFilenameLookupDictionary(CCDictionary* dictionary) {
  fullPathCache.clear();
  // Retaining before releasing means that passing the dictionary already installed cannot free it
  // in between.
  if (dictionary) dictionary->retain();
  if (lookupDictionary) lookupDictionary->release();
  lookupDictionary = dictionary;
}

void CCFileUtils::loadFilenameLookupDictionaryFromFile(const std::string& fileName) {
  const std::string full = fullPathForFilename(fileName);
  if (full.empty()) return;
  CCDictionary* dict = createCCDictionaryWithContentsOfFile(full);
  if (!dict) return;
  // The outer dictionary only needs to live until the pool drains. The inner "filenames"
  // dictionary survives because setFilenameLookupDictionary retains it.
  dict->autorelease();
  auto* metadata = dynamic_cast<CCDictionary*>(dict->objectForKey("metadata"));
  auto* version = metadata ? dynamic_cast<CCString*>(metadata->objectForKey("version")) : nullptr;
  // The file is used only when metadata.version is 1. If "filenames" is then missing or not a
  // dictionary, null is passed and any current lookup is removed.
  if (version && version->intValue() == 1)
    setFilenameLookupDictionary(dynamic_cast<CCDictionary*>(dict->objectForKey("filenames")));
}

// Only a leading "/" counts as absolute.
bool CCFileUtils::isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

void CCFileUtils::setPopupNotify(bool notify) { popupNotify = notify; }

bool CCFileUtils::isPopupNotify() { return popupNotify; }

// The base versions of the property-list calls report nothing: null or false.
CCDictionary* CCFileUtils::createCCDictionaryWithContentsOfFile(const std::string&) { return nullptr; }

bool CCFileUtils::writeToFile(CCDictionary*, const std::string&) { return false; }

CCArray* CCFileUtils::createCCArrayWithContentsOfFile(const std::string&) { return nullptr; }

}  // namespace canvas
