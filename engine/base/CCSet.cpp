// Ordered object set.
#include "engine/base/CCSet.h"

#include "engine/base/CCDataVisitor.h"

namespace canvas {

CCSet::CCSet() = default;

// The copy is a fresh object with a new id and a count of 1; each shared member gains one retain,
// so both sets own a reference.
CCSet::CCSet(const CCSet& other) : CCObject(), members_(other.members_) {
  for (CCObject* member : members_) member->retain();
}

CCSet::~CCSet() {
  // Emptied before the releases, so a member's destructor never sees a half-cleared set.
  std::set<CCObject*> members;
  members.swap(members_);
  for (CCObject* member : members) member->release();
}

// Both copy forms make the same new set with a count of 1, owned by the caller.
CCSet* CCSet::copy() { return new CCSet(*this); }

CCSet* CCSet::mutableCopy() { return new CCSet(*this); }

void CCSet::addObject(CCObject* object) {
  if (object == nullptr) return;
  // A duplicate fails the insert and is not retained again, so each member holds exactly one
  // reference from the set.
  if (members_.insert(object).second) object->retain();
}

void CCSet::removeObject(CCObject* object) {
  // Only an object actually erased is released, so removing a non-member or null leaves all counts
  // alone.
  if (members_.erase(object) > 0) object->release();
}

bool CCSet::containsObject(CCObject* object) const { return members_.count(object) > 0; }

CCObject* CCSet::anyObject() const { return members_.empty() ? nullptr : *members_.begin(); }

void CCSet::acceptVisitor(CCDataVisitor& visitor) { visitor.visit(this); }

}  // namespace canvas
