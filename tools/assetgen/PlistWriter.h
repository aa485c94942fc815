// Writes XML property lists (dictionaries, arrays, strings, integers, reals, booleans) as text.
#pragma once

#include <string>

namespace assetgen {

class PlistWriter {
 public:
  PlistWriter();

  void beginDict();
  void endDict();
  void beginArray();
  void endArray();
  void key(const std::string& k);
  void string(const std::string& v);
  void integer(long long v);
  void real(double v);
  void boolean(bool v);

  // Shorthands for one dictionary member.
  void entry(const std::string& k, const std::string& v) { key(k); string(v); }
  void entry(const std::string& k, const char* v) { key(k); string(v); }
  void entryInt(const std::string& k, long long v) { key(k); integer(v); }
  void entryReal(const std::string& k, double v) { key(k); real(v); }
  void entryBool(const std::string& k, bool v) { key(k); boolean(v); }

  // The finished document.
  std::string finish();

 private:
  void line(const std::string& text);
  std::string out_;
  int depth_ = 1;
};

// Text made safe for an XML element.
std::string xmlEscape(const std::string& text);

}  // namespace assetgen
