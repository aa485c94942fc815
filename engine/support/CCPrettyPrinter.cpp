// The pretty printer's scalar and container formats.
#include "engine/support/CCPrettyPrinter.h"

#include <cstdio>

#include "engine/base/CCArray.h"
#include "engine/base/CCBool.h"
#include "engine/base/CCDictionary.h"
#include "engine/base/CCDouble.h"
#include "engine/base/CCFloatNumber.h"
#include "engine/base/CCInteger.h"
#include "engine/base/CCSet.h"
#include "engine/base/CCString.h"

namespace canvas {

namespace {

// The first snprintf, given a null buffer, returns the length needed. The second writes that many
// characters plus the terminator, which the resize then drops. An encoding error or empty output
// gives "".
template <typename... Args>
std::string format(const char* pattern, Args... args) {
  // Two passes: "%lf" of a large double runs to hundreds of digits.
  const int length = std::snprintf(nullptr, 0, pattern, args...);
  if (length <= 0) return std::string();
  std::string text(static_cast<size_t>(length) + 1, '\0');
  std::snprintf(&text[0], text.size(), pattern, args...);
  text.resize(static_cast<size_t>(length));
  return text;
}

}  // namespace

CCPrettyPrinter::CCPrettyPrinter(int32_t level) { setIndentLevel(level); }

void CCPrettyPrinter::clear() { result.clear(); }

std::string CCPrettyPrinter::getResult() { return result; }

// A negative level is stored as it is but produces no tabs.
void CCPrettyPrinter::setIndentLevel(int32_t level) {
  indentLevel = level;
  indent.assign(level > 0 ? static_cast<size_t>(level) : 0, '\t');
}

// The child printer starts at this printer's current level, which the container visits have
// already raised by one, so each nested container is indented one more tab. It starts with an
// empty result, which is returned.
std::string CCPrettyPrinter::printElement(const CCObject* element) const {
  CCPrettyPrinter deeper(indentLevel);
  // Visiting does not change the element; acceptVisitor is simply not const.
  const_cast<CCObject*>(element)->acceptVisitor(deeper);
  return deeper.getResult();
}

void CCPrettyPrinter::visitObject(const CCObject* p) { result += format("%p", static_cast<const void*>(p)); }

void CCPrettyPrinter::visit(const CCBool* p) { result += p->getValue() ? "true" : "false"; }

void CCPrettyPrinter::visit(const CCInteger* p) { result += format("%d", p->getValue()); }

void CCPrettyPrinter::visit(const CCFloatNumber* p) {
  result += format("%f", static_cast<double>(p->getValue()));
}

void CCPrettyPrinter::visit(const CCDouble* p) { result += format("%lf", p->getValue()); }

void CCPrettyPrinter::visit(const CCString* p) { result += p->text(); }

// Two integers at level 0 print as "\n<array>\n\t00: 1\n\t01: 2\n</array>": each element after the
// first starts on a new line, and the level is restored before the closing tag.
void CCPrettyPrinter::visit(const CCArray* p) {
  result += "\n" + indent + "<array>\n";
  setIndentLevel(indentLevel + 1);
  if (p) {
    int i = 0;
    for (CCObject* element : *p) {
      // Printing stops at the first null element.
      if (!element) break;
      if (i > 0) result += "\n";
      // "%02d" pads the index to two digits: index 7 prints "07", and index 123 prints "123".
      result += indent + format("%02d: ", i);
      result += printElement(element);
      ++i;
    }
  }
  setIndentLevel(indentLevel - 1);
  result += "\n" + indent + "</array>";
}

// Same layout as arrays, with "key: " in place of the index. A null element value is still passed
// on to printElement.
void CCPrettyPrinter::visit(const CCDictionary* p) {
  result += "\n" + indent + "<dict>\n";
  setIndentLevel(indentLevel + 1);
  if (p) {
    bool first = true;
    for (CCDictElement* element : *p) {
      if (!first) result += "\n";
      first = false;
      result += indent + element->getStringKey() + ": ";
      result += printElement(element->getObject());
    }
  }
  setIndentLevel(indentLevel - 1);
  result += "\n" + indent + "</dict>";
}

// Elements carry no index, and the closing tag, unlike those of arrays and dictionaries, is
// followed by a newline.
void CCPrettyPrinter::visit(const CCSet* p) {
  result += "\n" + indent + "<set>\n";
  setIndentLevel(indentLevel + 1);
  if (p) {
    bool first = true;
    for (CCObject* element : *p) {
      if (!first) result += "\n";
      first = false;
      result += indent;
      result += printElement(element);
    }
  }
  setIndentLevel(indentLevel - 1);
  result += "\n" + indent + "</set>\n";
}

}  // namespace canvas
