// XML property-list text.
#include "assetgen/PlistWriter.h"

#include <cstdio>

namespace assetgen {

// Only these four characters are replaced; an apostrophe passes through, which element text
// allows.
std::string xmlEscape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// depth_ starts at 1, so the top-level dict gets no indent.
PlistWriter::PlistWriter() {
  out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
}

// Indents two spaces for each level past the first: depth 2 gives two spaces, depth 3 four.
void PlistWriter::line(const std::string& text) {
  out_.append(static_cast<size_t>(depth_ - 1) * 2, ' ');
  out_ += text;
  out_ += '\n';
}

void PlistWriter::beginDict() { line("<dict>"); ++depth_; }
// The depth drops before the line is written, so a closing tag lines up with its opening tag.
void PlistWriter::endDict() { --depth_; line("</dict>"); }
void PlistWriter::beginArray() { line("<array>"); ++depth_; }
void PlistWriter::endArray() { --depth_; line("</array>"); }
void PlistWriter::key(const std::string& k) { line("<key>" + xmlEscape(k) + "</key>"); }
void PlistWriter::string(const std::string& v) { line("<string>" + xmlEscape(v) + "</string>"); }
void PlistWriter::integer(long long v) { line("<integer>" + std::to_string(v) + "</integer>"); }
void PlistWriter::boolean(bool v) { line(v ? "<true/>" : "<false/>"); }

// Six significant digits: 1.4 gives "1.4", -1 gives "-1", 0.85 gives "0.85".
void PlistWriter::real(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  line(std::string("<real>") + buf + "</real>");
}

std::string PlistWriter::finish() {
  out_ += "</plist>\n";
  return out_;
}

}  // namespace assetgen
