// Reference counting and autorelease of CCObject.
#include "engine/base/CCObject.h"

#include "engine/base/CCDataVisitor.h"
#include "engine/base/CCPoolStack.h"

namespace canvas {
namespace {
// Plain integer (no object behind it), so the first object of the process gets id 1.
uint32_t g_lastObjectId = 0;
}  // namespace

CCObject::CCObject() : objectId(++g_lastObjectId), scriptHandle(0), referenceCount(1), autoreleaseCount(0) {}

CCObject::~CCObject() {
  // An object over-released while still in a pool must not be released again when it drains.
  if (autoreleaseCount != 0) {
    CCPoolStack::sharedPoolStack()->removeObject(this);
  }
  // No script engine is ever installed, so there is no script binding to drop.
}

CCObject* CCObject::copyWithTarget(CCCopyTarget* /*target*/) { return nullptr; }

bool CCObject::isEqual(const CCObject* other) { return this == other; }

void CCObject::acceptVisitor(CCDataVisitor& visitor) { visitor.visitObject(this); }

void CCObject::update(float /*dt*/) {}

void CCObject::retain() { ++referenceCount; }

void CCObject::release() {
  --referenceCount;
  if (referenceCount == 0) {
    delete this;
  }
}

CCObject* CCObject::autorelease() {
  CCPoolStack::sharedPoolStack()->addObject(this);
  return this;
}

CCObject* CCObject::copy() { return copyWithTarget(nullptr); }

}  // namespace canvas
