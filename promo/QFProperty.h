// The kit's object setters: retain the new value, release the old one (the same object is kept).
#pragma once

namespace qf {

template <class T>
void setRetained(T*& member, T* value) {
  if (member == value) return;
  if (value) value->retain();
  if (member) member->release();
  member = value;
}

}  // namespace qf
