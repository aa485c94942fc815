// Double dispatch over the engine's value types: every CCObject hands itself to the visitor's
// operation for its own class through acceptVisitor.
#pragma once

namespace canvas {

class CCObject;
class CCBool;
class CCInteger;
class CCFloatNumber;
class CCDouble;
class CCString;
class CCArray;
class CCDictionary;
class CCSet;

class CCDataVisitor {
 public:
  virtual ~CCDataVisitor() = default;

  // Any object whose class has no visit operation of its own.
  virtual void visitObject(const CCObject* p) = 0;

  virtual void visit(const CCBool* p) = 0;
  virtual void visit(const CCInteger* p) = 0;
  virtual void visit(const CCFloatNumber* p) = 0;
  virtual void visit(const CCDouble* p) = 0;
  virtual void visit(const CCString* p) = 0;
  virtual void visit(const CCArray* p) = 0;
  virtual void visit(const CCDictionary* p) = 0;
  virtual void visit(const CCSet* p) = 0;
};

}  // namespace canvas
