// Readers the asset tests use to look at the generated app bundle: the asset list, image sizes,
// pixels and property lists.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <png.h>
#include <tinyxml2.h>

#include "BuildPaths.h"

namespace bundletest {

inline const std::string kBundle = testsupport::build::kBundleDir;
inline const char* const kDevices[] = {"iphone", "ipad"};

struct ManifestRow {
  std::string kind, name;
};

// The asset list: "kind<TAB>name" lines; "#" starts a comment line.
inline std::vector<ManifestRow> readManifest() {
  std::vector<ManifestRow> rows;
  std::ifstream in(std::string(testsupport::build::kSourceDir) + "/tests/tools/bundle_manifest.txt");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const auto tab = line.find('\t');
    if (tab == std::string::npos) continue;
    rows.push_back({line.substr(0, tab), line.substr(tab + 1)});
  }
  return rows;
}

// What a holds and b does not, in order.
inline std::vector<std::string> onlyIn(const std::set<std::string>& a, const std::set<std::string>& b) {
  std::vector<std::string> out;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out));
  return out;
}

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct ImageSize {
  int width = 0, height = 0;
  bool ok() const { return width > 0 && height > 0; }
};

inline std::uint32_t bigEndian32(const std::string& b, size_t at) {
  return (std::uint32_t(std::uint8_t(b[at])) << 24) | (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
         (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint8_t(b[at + 3]);
}

// The size of a PNG (from its header) or a baseline/progressive JPEG (from its frame marker);
// zero when the bytes are neither.
inline ImageSize imageSize(const std::string& bytes) {
  static const std::string png("\x89PNG\r\n\x1a\n", 8);
  if (bytes.size() > 24 && bytes.compare(0, 8, png) == 0 && bytes.compare(12, 4, "IHDR") == 0)
    return {int(bigEndian32(bytes, 16)), int(bigEndian32(bytes, 20))};
  if (bytes.size() > 4 && std::uint8_t(bytes[0]) == 0xFF && std::uint8_t(bytes[1]) == 0xD8) {
    size_t at = 2;
    while (at + 9 < bytes.size() && std::uint8_t(bytes[at]) == 0xFF) {
      const int marker = std::uint8_t(bytes[at + 1]);
      const int length = (std::uint8_t(bytes[at + 2]) << 8) | std::uint8_t(bytes[at + 3]);
      if (marker == 0xC0 || marker == 0xC2) {
        const int h = (std::uint8_t(bytes[at + 5]) << 8) | std::uint8_t(bytes[at + 6]);
        const int w = (std::uint8_t(bytes[at + 7]) << 8) | std::uint8_t(bytes[at + 8]);
        return {w, h};
      }
      at += 2 + length;
    }
  }
  return {};
}

inline ImageSize imageFileSize(const std::string& path) { return imageSize(readFile(path)); }

// The pixels of a PNG as straight-alpha RGBA; empty when it does not decode.
inline std::vector<unsigned char> decodeRgba(const std::string& png, ImageSize* size = nullptr) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return {};
  if (size) *size = {int(image.width), int(image.height)};
  return rgba;
}

// A property-list value: text for strings, numbers and booleans ("1"/"0", as the engine's reader
// hands them on), members for dictionaries, items for arrays.
struct Plist {
  enum Kind { Text, Dict, Array } kind = Text;
  std::string text;
  std::vector<std::pair<std::string, Plist>> members;
  std::vector<Plist> items;

  const Plist* find(const std::string& key) const {
    for (const auto& m : members)
      if (m.first == key) return &m.second;
    return nullptr;
  }
  std::string str(const std::string& key) const {
    const Plist* v = find(key);
    return v && v->kind == Text ? v->text : std::string();
  }
};

inline bool convertPlist(const tinyxml2::XMLElement* e, Plist& out) {
  const std::string tag = e->Name();
  if (tag == "dict") {
    out.kind = Plist::Dict;
    for (const auto* k = e->FirstChildElement(); k; k = k->NextSiblingElement()) {
      if (std::string(k->Name()) != "key") return false;
      const auto* v = k->NextSiblingElement();
      if (!v) return false;
      Plist value;
      if (!convertPlist(v, value)) return false;
      out.members.emplace_back(k->GetText() ? k->GetText() : "", std::move(value));
      k = v;
    }
    return true;
  }
  if (tag == "array") {
    out.kind = Plist::Array;
    for (const auto* v = e->FirstChildElement(); v; v = v->NextSiblingElement()) {
      Plist value;
      if (!convertPlist(v, value)) return false;
      out.items.push_back(std::move(value));
    }
    return true;
  }
  out.kind = Plist::Text;
  if (tag == "true") out.text = "1";
  else if (tag == "false") out.text = "0";
  else if (tag == "string" || tag == "integer" || tag == "real") out.text = e->GetText() ? e->GetText() : "";
  else return false;
  return true;
}

// Parses a property-list file; false when it is missing, not XML, or not a property list.
inline bool readPlist(const std::string& path, Plist& out) {
  tinyxml2::XMLDocument doc;
  if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) return false;
  const auto* root = doc.RootElement();
  if (!root || std::string(root->Name()) != "plist" || !root->FirstChildElement()) return false;
  return convertPlist(root->FirstChildElement(), out);
}

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

// "{{x,y},{w,h}}" as the sheets write it; false on any other text.
inline bool parseRect(const std::string& s, Rect& r) {
  return std::sscanf(s.c_str(), "{{%d,%d},{%d,%d}}", &r.x, &r.y, &r.w, &r.h) == 4;
}

}  // namespace bundletest
