// Turns a tree of engine values (booleans, numbers, strings, arrays, dictionaries, sets) into
// indented text, one tab per level; the configuration's information dump uses it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/CCDataVisitor.h"

namespace canvas {

class CCPrettyPrinter : public CCDataVisitor {
 public:
  explicit CCPrettyPrinter(int32_t indentLevel = 0);

  void visitObject(const CCObject* p) override;
  void visit(const CCBool* p) override;
  void visit(const CCInteger* p) override;
  void visit(const CCFloatNumber* p) override;
  void visit(const CCDouble* p) override;
  void visit(const CCString* p) override;
  void visit(const CCArray* p) override;
  void visit(const CCDictionary* p) override;
  void visit(const CCSet* p) override;

  virtual void clear();
  virtual std::string getResult();

  // Stores the level and rebuilds the indent (no tabs for 0 or less).
  void setIndentLevel(int32_t indentLevel);

 private:
  // Prints one element with a new printer one level deeper than this one's entry level.
  std::string printElement(const CCObject* element) const;

  int32_t indentLevel;
  std::string indent;
  std::string result;
};

}  // namespace canvas
