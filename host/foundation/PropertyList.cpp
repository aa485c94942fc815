// XML property-list parsing and writing on tinyxml2.
#include "host/foundation/PropertyList.h"

#include <tinyxml2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "host/foundation/AtomicFile.h"
#include "host/foundation/Base64.h"
#include "host/foundation/Log.h"

namespace host {

namespace {

// Needs at least year, month and day; hour, minute and second stay 0 when absent, so a date alone
// reads as midnight. timegm takes the fields as UTC, and the trailing Z is never checked.
bool parseDate(const char* text, double& seconds) {
  std::tm tm{};
  int y, mo, d, h = 0, mi = 0, s = 0;
  if (!text || std::sscanf(text, "%d-%d-%dT%d:%d:%dZ", &y, &mo, &d, &h, &mi, &s) < 3) return false;
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  seconds = static_cast<double>(timegm(&tm));
  return true;
}

// The cast drops any fraction of a second, and the output has the shape parseDate reads. A value
// written and read back therefore keeps only whole seconds.
std::string formatDate(double seconds) {
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

// An element without text (<string/>, <integer/>) reads as "". That gives an empty string, or 0
// through strtoll and strtod.
const char* textOf(const tinyxml2::XMLElement* e) {
  const char* t = e->GetText();
  return t ? t : "";
}

// Any element name outside the property-list kinds fails the whole parse, not just that value.
// depth starts at 0 at the root and grows by one per dict or array level.
bool parseElement(const tinyxml2::XMLElement* e, PlistValue& out, int depth) {
  if (depth > 512) return false;  // refuse absurd nesting instead of exhausting the stack
  const char* name = e->Name();
  if (!std::strcmp(name, "dict")) {
    PlistValue::Dictionary dict;
    for (const tinyxml2::XMLElement* k = e->FirstChildElement(); k; k = k->NextSiblingElement()) {
      // Children must alternate key, value: a value where a key is expected, or a trailing key,
      // rejects the dictionary.
      if (std::strcmp(k->Name(), "key") != 0) return false;
      const tinyxml2::XMLElement* v = k->NextSiblingElement();
      if (!v) return false;
      PlistValue value;
      if (!parseElement(v, value, depth + 1)) return false;
      dict[textOf(k)] = std::move(value);
      // Skips past the value, so the loop's NextSiblingElement lands on the next key.
      k = v;
    }
    out = PlistValue(std::move(dict));
  } else if (!std::strcmp(name, "array")) {
    PlistValue::Array array;
    for (const tinyxml2::XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
      PlistValue value;
      if (!parseElement(c, value, depth + 1)) return false;
      array.push_back(std::move(value));
    }
    out = PlistValue(std::move(array));
  } else if (!std::strcmp(name, "string")) {
    out = PlistValue(std::string(textOf(e)));
  } else if (!std::strcmp(name, "integer")) {
    // No end pointer is checked, so non-numeric text gives 0 and trailing characters are ignored.
    // strtoll clamps out-of-range numbers to the int64 limits.
    out = PlistValue(static_cast<std::int64_t>(std::strtoll(textOf(e), nullptr, 10)));
  } else if (!std::strcmp(name, "real")) {
    out = PlistValue(std::strtod(textOf(e), nullptr));
  } else if (!std::strcmp(name, "true")) {
    out = PlistValue(true);
  } else if (!std::strcmp(name, "false")) {
    out = PlistValue(false);
  } else if (!std::strcmp(name, "date")) {
    double seconds = 0;
    // Uses GetText directly rather than textOf, so an empty <date/> reaches parseDate as null and
    // fails.
    if (!parseDate(e->GetText(), seconds)) return false;
    out = PlistValue::date(seconds);
  } else if (!std::strcmp(name, "data")) {
    std::string bytes;
    if (!base64Decode(textOf(e), bytes)) return false;
    out = PlistValue::data(std::move(bytes));
  } else {
    return false;
  }
  return true;
}

// Appends the elements for v at the end of parent, recursing into arrays and dictionaries.
void writeElement(tinyxml2::XMLDocument& doc, tinyxml2::XMLElement* parent, const PlistValue& v) {
  auto add = [&](const char* name) {
    tinyxml2::XMLElement* e = doc.NewElement(name);
    parent->InsertEndChild(e);
    return e;
  };
  switch (v.type()) {
    // A Null inside an array is simply left out, so the written array is shorter than the value's.
    case PlistValue::Type::Null: break;  // nothing can stand for "no value" in a property list
    case PlistValue::Type::Bool: add(v.boolValue() ? "true" : "false"); break;
    case PlistValue::Type::Integer: add("integer")->SetText(std::to_string(v.integerValue()).c_str()); break;
    case PlistValue::Type::Real: add("real")->SetText(PlistValue::formatReal(v.realValue()).c_str()); break;
    case PlistValue::Type::String: add("string")->SetText(v.asString()->c_str()); break;
    case PlistValue::Type::Date: add("date")->SetText(formatDate(v.dateValue()).c_str()); break;
    case PlistValue::Type::Data: add("data")->SetText(base64Encode(*v.asData()).c_str()); break;
    case PlistValue::Type::Array: {
      tinyxml2::XMLElement* a = add("array");
      for (const PlistValue& item : *v.asArray()) writeElement(doc, a, item);
      break;
    }
    case PlistValue::Type::Dictionary: {
      tinyxml2::XMLElement* d = add("dict");
      for (const auto& [key, item] : *v.asDictionary()) {
        // The key is skipped along with its Null value. A key without a following element would
        // make parseElement reject the whole dictionary on reading.
        if (item.isNull()) continue;
        tinyxml2::XMLElement* k = doc.NewElement("key");
        k->SetText(key.c_str());
        d->InsertEndChild(k);
        writeElement(doc, d, item);
      }
      break;
    }
  }
}

}  // namespace

bool PropertyList::parse(const std::string& xml, PlistValue& out) {
  // Reset first so that every early return below leaves out Null.
  out = PlistValue();
  tinyxml2::XMLDocument doc;
  if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) return false;
  const tinyxml2::XMLElement* root = doc.RootElement();
  if (!root) return false;
  // The <plist> wrapper is optional in files written by hand.
  if (!std::strcmp(root->Name(), "plist")) root = root->FirstChildElement();
  if (!root) return false;
  PlistValue value;
  if (!parseElement(root, value, 0)) return false;
  out = std::move(value);
  return true;
}

bool PropertyList::readFile(const std::string& path, PlistValue& out, std::size_t maxBytes) {
  std::string text;
  if (!readWholeFile(path, text, maxBytes)) {
    out = PlistValue();
    return false;
  }
  return parse(text, out);
}

std::string PropertyList::serialize(const PlistValue& value) {
  tinyxml2::XMLDocument doc;
  doc.InsertEndChild(doc.NewDeclaration("xml version=\"1.0\" encoding=\"UTF-8\""));
  tinyxml2::XMLElement* plist = doc.NewElement("plist");
  plist->SetAttribute("version", "1.0");
  doc.InsertEndChild(plist);
  // An empty dictionary keeps the output readable by parse, which needs an element inside <plist>.
  if (value.isNull())
    plist->InsertEndChild(doc.NewElement("dict"));
  else
    writeElement(doc, plist, value);
  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  // CStrSize counts the terminating NUL, which must not end up in the string.
  return std::string(printer.CStr(), printer.CStrSize() > 0 ? printer.CStrSize() - 1 : 0);
}

bool PropertyList::writeFile(const std::string& path, const PlistValue& value, LinkPolicy links) {
  return writeFileAtomically(path, serialize(value), nullptr, links);
}

}  // namespace host
