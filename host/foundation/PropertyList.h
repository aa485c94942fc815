// XML property lists (the <plist version="1.0"> format) read and written with tinyxml2.
// Kinds: dict, array, string, integer, real, true, false, date (ISO 8601, UTC) and data (base64).
#pragma once

#include <cstddef>
#include <string>

#include "host/foundation/AtomicFile.h"

#include "host/foundation/PlistValue.h"

namespace host {

class PropertyList {
 public:
  // Parses XML text. Returns false (out Null) when the text is no property list.
  static bool parse(const std::string& xml, PlistValue& out);
  // Reads a file of at most maxBytes. Returns false when it is missing, not a regular file,
  // larger, or not a property list.
  static bool readFile(const std::string& path, PlistValue& out, std::size_t maxBytes = kDefaultReadLimit);
  // The XML text of a value (a Null value writes an empty dictionary).
  static std::string serialize(const PlistValue& value);
  // Writes the XML text atomically (a link at path as links says). Returns false (and logs) when
  // the write failed.
  static bool writeFile(const std::string& path, const PlistValue& value,
                        LinkPolicy links = LinkPolicy::Refuse);
};

}  // namespace host
