// Interrupt groups: a changed switch goes to every child in the order they were added.
#include "audio/CDAudioInterruptTargetGroup.h"

#include <algorithm>

#include "audio/CDConfig.h"

namespace Chime {

namespace {
// Targets that are also reference-counted objects are found by this cross-cast; a target that
// implements only the protocol gives null here and is kept without any retain or release.
canvas::CCObject* asObject(CDAudioInterruptProtocol* target) {
  return dynamic_cast<canvas::CCObject*>(target);
}
}  // namespace

CDAudioInterruptTargetGroup::CDAudioInterruptTargetGroup() { children_.reserve(32); }

CDAudioInterruptTargetGroup::~CDAudioInterruptTargetGroup() {
  for (auto* child : children_)
    if (auto* o = asObject(child)) o->release();
}

bool CDAudioInterruptTargetGroup::init() {
  mute_ = false;
  enabled_ = true;
  return true;
}

void CDAudioInterruptTargetGroup::addAudioInterruptTarget(CDAudioInterruptProtocol* target) {
  // A null target is ignored.
  if (!target) return;
  // The new child takes the group's current values before it is kept, so it starts in step; later
  // changes reach it only when the group's own value actually changes.
  target->setMute(mute_);
  target->setEnabled(enabled_);
  if (auto* o = asObject(target)) o->retain();
  children_.push_back(target);
}

void CDAudioInterruptTargetGroup::removeAudioInterruptTarget(CDAudioInterruptProtocol* target) {
  // Only the first match is removed, with one release; a target added twice stays once, still
  // holding one retain.
  auto it = std::find(children_.begin(), children_.end(), target);
  if (it == children_.end()) return;
  children_.erase(it);
  if (auto* o = asObject(target)) o->release();
}

void CDAudioInterruptTargetGroup::setMute(bool mute) {
  // A call with the current value returns early, so a child that was switched on its own keeps its
  // own value.
  if (mute == mute_) return;
  mute_ = mute;
  for (auto* child : children_) child->setMute(mute);
}

void CDAudioInterruptTargetGroup::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  for (auto* child : children_) child->setEnabled(enabled);
}

}  // namespace Chime
