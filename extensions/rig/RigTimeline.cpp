// Timelines: key storage, key search, curves and the apply operation of every kind.
#include "extensions/rig/RigTimeline.h"

#include <cmath>
#include <cstring>

#include "extensions/rig/RigEvent.h"
#include "extensions/rig/RigExtension.h"
#include "extensions/rig/RigSkeleton.h"
#include "extensions/rig/RigSkeletonData.h"

namespace {

// Each interval's six curve floats begin with a marker: 0 means linear, -1 means stepped, and any
// other value is the first x difference of a Bézier curve.
constexpr float kCurveLinear = 0;
constexpr float kCurveStepped = -1;
// Per interval: the first, second and third forward differences of x and y, stored as dfx, dfy,
// ddfx, ddfy, dddfx, dddfy.
constexpr int kCurveSize = 6;

using ApplyFunction = void (*)(const RigTimeline*, RigSkeleton*, float, float, RigEvent**, int*, float);

// Each timeline gets its own operations table, and its dispose function frees that table together
// with the timeline.
void initTimeline(RigTimeline* self, ApplyFunction apply, void (*dispose)(RigTimeline*)) {
  self->operations = static_cast<RigTimelineOperations*>(rigCalloc(1, sizeof(RigTimelineOperations)));
  self->operations->apply = apply;
  self->operations->dispose = dispose;
}

// Frees the owned arrays and the table before the object itself, because they are reached through
// its fields.
void disposeBase(RigTimeline* timeline) {
  auto* self = static_cast<RigBaseTimeline*>(timeline);
  rigFree(self->curves);
  rigFree(self->frames);
  rigFree(self->operations);
  rigFree(self);
}

// Into -180..180. A key far beyond one turn is reduced by whole turns first: adding 360 to a float
// of 1e30 changes nothing, so the steps alone would never end; a turn that is not finite is none.
float wrapDegrees(float amount) {
  if (!std::isfinite(amount)) return 0;
  // For example, 1000 becomes 280 by fmod, and then -80 after one step of the loop below.
  if (amount > 540 || amount < -540) amount = std::fmod(amount, 360.0f);
  while (amount > 180) amount -= 360;
  while (amount < -180) amount += 360;
  return amount;
}

// Eased percent of time between the key before frameIndex and the key at frameIndex.
float intervalPercent(const RigBaseTimeline* self, int frameIndex, int frameSize, float time) {
  float frameTime = self->frames[frameIndex];
  // frameIndex is the float index of the later key, and frameIndex - frameSize is the earlier key.
  // With keys at 1 and 3 and time 1.5, this gives 1 - (-1.5 / -2) = 0.25 of the way through.
  float percent = 1 - (time - frameTime) / (self->frames[frameIndex - frameSize] - frameTime);
  percent = percent < 0 ? 0 : (percent > 1 ? 1 : percent);
  // The interval number is the earlier key's number. With frameSize 2 and frameIndex 4, the later
  // key is key 2, so the interval is 1.
  return rigCurveTimelineGetCurvePercent(self, frameIndex / frameSize - 1, percent);
}

// Keyed angles are offsets from the setup rotation. The bone moves by alpha of the wrapped
// difference, so alpha 1 reaches the key and 0 leaves the bone unchanged.
void applyRotate(const RigTimeline* timeline, RigSkeleton* skeleton, float, float time, RigEvent**, int*,
                 float alpha) {
  auto* self = static_cast<const RigBaseTimeline*>(timeline);
  const float* frames = self->frames;
  int length = self->framesLength;
  // Needs at least one key. Before the first key's time, the bone is left as it is.
  if (length < 2 || time < frames[0]) return;
  RigBone* bone = skeleton->bones[self->boneIndex];
  // At or past the last key's time, the last angle holds and no search is done.
  if (time >= frames[length - 2]) {
    float amount = wrapDegrees(bone->data->rotation + frames[length - 1] - bone->rotation);
    bone->rotation += amount * alpha;
    return;
  }
  // i indexes the later key's time, so frames[i - 1] is the earlier angle and frames[i + 1] the
  // later one.
  int i = rigBinarySearch(frames, length, time, 2);
  float percent = intervalPercent(self, i, 2, time);
  float last = frames[i - 1];
  // Wrapping makes the interpolation go the short way. From 170 to -170, delta is -340, which
  // wraps to 20, so the angle passes through 180.
  float delta = wrapDegrees(frames[i + 1] - last);
  float amount = wrapDegrees(bone->data->rotation + (last + delta * percent) - bone->rotation);
  bone->rotation += amount * alpha;
}

// Keyed x and y are offsets from the setup position. For example, bone x 10, setup 0, key 20 and
// alpha 0.5 give 10 + (20 - 10) * 0.5 = 15.
void applyTranslate(const RigTimeline* timeline, RigSkeleton* skeleton, float, float time, RigEvent**, int*,
                    float alpha) {
  auto* self = static_cast<const RigBaseTimeline*>(timeline);
  const float* frames = self->frames;
  int length = self->framesLength;
  if (length < 3 || time < frames[0]) return;
  RigBone* bone = skeleton->bones[self->boneIndex];
  if (time >= frames[length - 3]) {
    bone->x += (bone->data->x + frames[length - 2] - bone->x) * alpha;
    bone->y += (bone->data->y + frames[length - 1] - bone->y) * alpha;
    return;
  }
  int i = rigBinarySearch(frames, length, time, 3);
  float percent = intervalPercent(self, i, 3, time);
  float lastX = frames[i - 2];
  float lastY = frames[i - 1];
  bone->x += (bone->data->x + lastX + (frames[i + 1] - lastX) * percent - bone->x) * alpha;
  bone->y += (bone->data->y + lastY + (frames[i + 2] - lastY) * percent - bone->y) * alpha;
}

// A keyed scale of 1 means the setup scale. For example, setup 2 and key 1.5 give a target of 2 -
// 1 + 1.5 = 2.5.
void applyScale(const RigTimeline* timeline, RigSkeleton* skeleton, float, float time, RigEvent**, int*,
                float alpha) {
  auto* self = static_cast<const RigBaseTimeline*>(timeline);
  const float* frames = self->frames;
  int length = self->framesLength;
  if (length < 3 || time < frames[0]) return;
  RigBone* bone = skeleton->bones[self->boneIndex];
  if (time >= frames[length - 3]) {
    bone->scaleX += (bone->data->scaleX - 1 + frames[length - 2] - bone->scaleX) * alpha;
    bone->scaleY += (bone->data->scaleY - 1 + frames[length - 1] - bone->scaleY) * alpha;
    return;
  }
  int i = rigBinarySearch(frames, length, time, 3);
  float percent = intervalPercent(self, i, 3, time);
  float lastX = frames[i - 2];
  float lastY = frames[i - 1];
  bone->scaleX += (bone->data->scaleX - 1 + lastX + (frames[i + 1] - lastX) * percent - bone->scaleX) * alpha;
  bone->scaleY += (bone->data->scaleY - 1 + lastY + (frames[i + 2] - lastY) * percent - bone->scaleY) * alpha;
}

// Colours are absolute, not offsets from setup. Past the last key they are set outright, whatever
// alpha is.
void applyColor(const RigTimeline* timeline, RigSkeleton* skeleton, float, float time, RigEvent**, int*,
                float alpha) {
  auto* self = static_cast<const RigBaseTimeline*>(timeline);
  const float* frames = self->frames;
  int length = self->framesLength;
  if (length < 5 || time < frames[0]) return;
  RigSlot* slot = skeleton->slots[self->slotIndex];
  if (time >= frames[length - 5]) {
    slot->r = frames[length - 4];
    slot->g = frames[length - 3];
    slot->b = frames[length - 2];
    slot->a = frames[length - 1];
    return;
  }
  int i = rigBinarySearch(frames, length, time, 5);
  float percent = intervalPercent(self, i, 5, time);
  float value[4];
  for (int c = 0; c < 4; ++c) {
    // The earlier key's r, g, b, a sit at i - 4 to i - 1, and the later key's at i + 1 to i + 4.
    float last = frames[i - 4 + c];
    value[c] = last + (frames[i + 1 + c] - last) * percent;
  }
  float* channels[4] = {&slot->r, &slot->g, &slot->b, &slot->a};
  for (int c = 0; c < 4; ++c) {
    // An alpha of 1 or more sets the colour exactly, instead of mixing toward it.
    if (alpha < 1)
      *channels[c] += (value[c] - *channels[c]) * alpha;
    else
      *channels[c] = value[c];
  }
}

// Index of the key in force at time, for timelines of one float per key; -1 before the first key.
int keyInForce(const float* frames, int length, float time) {
  // A single key is handled here without searching, so the search below always sees at least two
  // keys. For example, times {0, 1, 2} at 1.5: the search returns 2, so key 1 is in force.
  if (length < 1 || time < frames[0]) return -1;
  if (time >= frames[length - 1]) return length - 1;
  return rigBinarySearch(frames, length, time, 1) - 1;
}

// Alpha is ignored. A null key name clears the slot's attachment. The slot is set on every apply,
// even when the key in force has not changed.
void applyAttachment(const RigTimeline* timeline, RigSkeleton* skeleton, float, float time, RigEvent**, int*,
                     float) {
  auto* self = static_cast<const RigAttachmentTimeline*>(timeline);
  int key = keyInForce(self->frames, self->framesLength, time);
  if (key < 0) return;
  const char* name = self->attachmentNames[key];
  rigSlotSetAttachment(skeleton->slots[self->slotIndex],
                       name ? rigSkeletonGetAttachmentForSlotIndex(skeleton, self->slotIndex, name) : nullptr);
}

void disposeAttachment(RigTimeline* timeline) {
  auto* self = static_cast<RigAttachmentTimeline*>(timeline);
  // One owned name copy per key.
  for (int i = 0; i < self->framesLength; ++i) rigFree(const_cast<char*>(self->attachmentNames[i]));
  rigFree(self->attachmentNames);
  rigFree(self->frames);
  rigFree(self->operations);
  rigFree(self);
}

// Appends the events whose keys fall after lastTime and up to time. Alpha is ignored, and no
// events are collected without a buffer.
void applyEvent(const RigTimeline* timeline, RigSkeleton* skeleton, float lastTime, float time,
                RigEvent** firedEvents, int* eventCount, float alpha) {
  auto* self = static_cast<const RigEventTimeline*>(timeline);
  const float* frames = self->frames;
  int length = self->framesLength;
  if (!firedEvents || length < 1) return;
  if (lastTime > time) {
    // The animation looped: fire what came after lastTime, then start again from 0.
    applyEvent(timeline, skeleton, lastTime, 2147483648.0f, firedEvents, eventCount, alpha);
    // The rest of this call then fires keys from the start of the animation up to time.
    lastTime = 0;
  } else if (lastTime >= frames[length - 1]) {
    // Every key has already fired, so there is nothing new.
    return;
  }
  int index = 0;
  // Index 0 is used when lastTime is at or before the first key. That lets a first key at time 0
  // fire after a loop has reset lastTime to 0.
  if (lastTime > frames[0] && length > 1) {
    index = rigBinarySearch(frames, length, lastTime, 1);
    float frameTime = frames[index];
    while (index > 0 && frames[index - 1] == frameTime) --index;
  }
  // Never write past the buffer, whatever the caller asks for.
  for (; index < length && time >= frames[index] && *eventCount < RIG_MAX_FIRED_EVENTS; ++index)
    firedEvents[(*eventCount)++] = self->events[index];
}

// The timeline owns its events, so they are disposed of along with it.
void disposeEvent(RigTimeline* timeline) {
  auto* self = static_cast<RigEventTimeline*>(timeline);
  for (int i = 0; i < self->framesLength; ++i) rigEventDispose(self->events[i]);
  rigFree(self->events);
  rigFree(self->frames);
  rigFree(self->operations);
  rigFree(self);
}

// A null order restores the skeleton's slots-array order. Otherwise each position takes the slot
// the key names. Alpha is ignored.
void applyDrawOrder(const RigTimeline* timeline, RigSkeleton* skeleton, float, float time, RigEvent**, int*,
                    float) {
  auto* self = static_cast<const RigDrawOrderTimeline*>(timeline);
  int key = keyInForce(self->frames, self->framesLength, time);
  if (key < 0) return;
  const int* order = self->drawOrders[key];
  if (!order) {
    if (skeleton->slotCount > 0)
      std::memcpy(skeleton->drawOrder, skeleton->slots, sizeof(RigSlot*) * skeleton->slotCount);
    return;
  }
  // Only the smaller of the two slot counts is written. Any further drawOrder entries keep their
  // previous slots.
  int count = self->slotCount < skeleton->slotCount ? self->slotCount : skeleton->slotCount;
  for (int p = 0; p < count; ++p) skeleton->drawOrder[p] = skeleton->slots[order[p]];
}

void disposeDrawOrder(RigTimeline* timeline) {
  auto* self = static_cast<RigDrawOrderTimeline*>(timeline);
  for (int i = 0; i < self->framesLength; ++i) rigFree(const_cast<int*>(self->drawOrders[i]));
  rigFree(self->drawOrders);
  rigFree(self->frames);
  rigFree(self->operations);
  rigFree(self);
}

// Every setter checks this, and an out-of-range index is ignored.
bool validKey(int frameIndex, int frameCount) { return frameIndex >= 0 && frameIndex < frameCount; }

}  // namespace

void rigTimelineApply(const RigTimeline* self, RigSkeleton* skeleton, float lastTime, float time,
                      RigEvent** firedEvents, int* eventCount, float alpha) {
  // The call is routed to the kind's own apply function, chosen when the timeline was created.
  self->operations->apply(self, skeleton, lastTime, time, firedEvents, eventCount, alpha);
}

void rigTimelineDispose(RigTimeline* self) {
  // Null is accepted. Afterwards the pointer no longer refers to a timeline.
  if (self) self->operations->dispose(self);
}

// Expects at least two keys, with target at or after the first key time and before the last (the
// callers check this). Keys 0 to 3 at times 0, 1, 2, 3 with step 3 and target 1.5 return 6, which
// is key 2.
int rigBinarySearch(const float* values, int valuesLength, float target, int step) {
  int low = 0;
  int high = valuesLength / step - 2;
  // With two keys there is only one interval, so the answer is the second key.
  if (high == 0) return step;
  int current = high >> 1;
  while (true) {
    if (values[(current + 1) * step] <= target)
      low = current + 1;
    else
      high = current;
    if (low == high) return (low + 1) * step;
    current = (low + high) >> 1;
  }
}

// Curves exist only between keys: a curve on the last key has no interval and is ignored.
void rigCurveTimelineSetStepped(RigCurveTimeline* self, int frameIndex) {
  if (!validKey(frameIndex, self->curveCount)) return;
  self->curves[frameIndex * kCurveSize] = kCurveStepped;
}

void rigCurveTimelineSetCurve(RigCurveTimeline* self, int frameIndex, float cx1, float cy1, float cx2, float cy2) {
  if (!validKey(frameIndex, self->curveCount)) return;
  // The Bézier from (0,0) to (1,1) is sampled at ten equal parameter steps of 0.1, using forward
  // differences.
  const float subdivStep = 0.1f;
  const float subdivStep2 = subdivStep * subdivStep;
  const float subdivStep3 = subdivStep2 * subdivStep;
  const float pre1 = 3 * subdivStep;
  const float pre2 = 3 * subdivStep2;
  const float pre4 = 6 * subdivStep2;
  const float pre5 = 6 * subdivStep3;
  float tmp1x = -cx1 * 2 + cx2;
  float tmp1y = -cy1 * 2 + cy2;
  float tmp2x = (cx1 - cx2) * 3 + 1;
  float tmp2y = (cy1 - cy2) * 3 + 1;
  float* curve = self->curves + frameIndex * kCurveSize;
  // curve[0..1] hold the first step's x and y, curve[2..3] the second differences and curve[4..5]
  // the constant third differences.
  curve[0] = cx1 * pre1 + tmp1x * pre2 + tmp2x * subdivStep3;
  curve[1] = cy1 * pre1 + tmp1y * pre2 + tmp2y * subdivStep3;
  curve[2] = tmp1x * pre4 + tmp2x * pre5;
  curve[3] = tmp1y * pre4 + tmp2y * pre5;
  curve[4] = tmp2x * pre5;
  curve[5] = tmp2y * pre5;
}

// Outside the intervals, and for linear curves, percent is returned unchanged. For the control
// points (1/3, 1/3, 2/3, 2/3), samples lie at 0.1, 0.2 and so on, so 0.25 lands between 0.2 and
// 0.3 and gives 0.25.
float rigCurveTimelineGetCurvePercent(const RigCurveTimeline* self, int frameIndex, float percent) {
  if (!validKey(frameIndex, self->curveCount)) return percent;
  const float* curve = self->curves + frameIndex * kCurveSize;
  float dfx = curve[0];
  if (dfx == kCurveLinear) return percent;
  if (dfx == kCurveStepped) return 0;
  float dfy = curve[1];
  float ddfx = curve[2];
  float ddfy = curve[3];
  float dddfx = curve[4];
  float dddfy = curve[5];
  float x = dfx;
  float y = dfy;
  // The first sample plus eight more steps gives samples at t = 0.1 through 0.9.
  int i = 8;
  while (true) {
    if (x >= percent) {
      // Subtracting the last step gives the previous sample, which for the first sample is (0, 0).
      float lastX = x - dfx;
      float lastY = y - dfy;
      return lastY + (y - lastY) * (percent - lastX) / (x - lastX);
    }
    if (i == 0) break;
    i--;
    dfx += ddfx;
    dfy += ddfy;
    ddfx += dddfx;
    ddfy += dddfy;
    x += dfx;
    y += dfy;
  }
  // When percent is beyond the 0.9 sample, the result is interpolated toward the end point (1, 1).
  return y + (1 - y) * (percent - x) / (1 - x);
}

// A negative count becomes zero. There is one curve per interval, so keys minus one. The bone or
// slot index stays for the caller to set; both names share one storage.
RigBaseTimeline* rigBaseTimelineCreate(int frameCount, int frameSize, ApplyFunction apply) {
  if (frameCount < 0) frameCount = 0;
  auto* self = static_cast<RigBaseTimeline*>(rigCalloc(1, sizeof(RigBaseTimeline)));
  initTimeline(self, apply, disposeBase);
  self->curveCount = frameCount > 0 ? frameCount - 1 : 0;
  self->curves = static_cast<float*>(rigCalloc(self->curveCount * kCurveSize, sizeof(float)));
  self->framesLength = frameCount * frameSize;
  self->frames = static_cast<float*>(rigCalloc(self->framesLength, sizeof(float)));
  return self;
}

// Keys of two floats: time and angle.
RigRotateTimeline* rigRotateTimelineCreate(int frameCount) { return rigBaseTimelineCreate(frameCount, 2, applyRotate); }

void rigRotateTimelineSetFrame(RigRotateTimeline* self, int frameIndex, float time, float angle) {
  // Key indexes run from 0 to framesLength / 2 - 1.
  if (!validKey(frameIndex, self->framesLength / 2)) return;
  self->frames[frameIndex * 2] = time;
  self->frames[frameIndex * 2 + 1] = angle;
}

// Keys of three floats: time, x and y.
RigTranslateTimeline* rigTranslateTimelineCreate(int frameCount) {
  return rigBaseTimelineCreate(frameCount, 3, applyTranslate);
}

void rigTranslateTimelineSetFrame(RigTranslateTimeline* self, int frameIndex, float time, float x, float y) {
  if (!validKey(frameIndex, self->framesLength / 3)) return;
  self->frames[frameIndex * 3] = time;
  self->frames[frameIndex * 3 + 1] = x;
  self->frames[frameIndex * 3 + 2] = y;
}

// Same layout as translate, so keys are set with rigTranslateTimelineSetFrame.
RigScaleTimeline* rigScaleTimelineCreate(int frameCount) { return rigBaseTimelineCreate(frameCount, 3, applyScale); }

// Keys of five floats: time, r, g, b and a.
RigColorTimeline* rigColorTimelineCreate(int frameCount) { return rigBaseTimelineCreate(frameCount, 5, applyColor); }

void rigColorTimelineSetFrame(RigColorTimeline* self, int frameIndex, float time, float r, float g, float b,
                              float a) {
  if (!validKey(frameIndex, self->framesLength / 5)) return;
  float* key = self->frames + frameIndex * 5;
  key[0] = time;
  key[1] = r;
  key[2] = g;
  key[3] = b;
  key[4] = a;
}

// One time per key and no curves. Names stay null until set, and null means no attachment.
RigAttachmentTimeline* rigAttachmentTimelineCreate(int frameCount) {
  if (frameCount < 0) frameCount = 0;
  auto* self = static_cast<RigAttachmentTimeline*>(rigCalloc(1, sizeof(RigAttachmentTimeline)));
  initTimeline(self, applyAttachment, disposeAttachment);
  self->framesLength = frameCount;
  self->frames = static_cast<float*>(rigCalloc(frameCount, sizeof(float)));
  self->attachmentNames = static_cast<const char**>(rigCalloc(frameCount, sizeof(char*)));
  return self;
}

void rigAttachmentTimelineSetFrame(RigAttachmentTimeline* self, int frameIndex, float time,
                                   const char* attachmentName) {
  if (!validKey(frameIndex, self->framesLength)) return;
  self->frames[frameIndex] = time;
  rigReplaceString(&self->attachmentNames[frameIndex], attachmentName);
}

// One time and one owned event per key.
RigEventTimeline* rigEventTimelineCreate(int frameCount) {
  if (frameCount < 0) frameCount = 0;
  auto* self = static_cast<RigEventTimeline*>(rigCalloc(1, sizeof(RigEventTimeline)));
  initTimeline(self, applyEvent, disposeEvent);
  self->framesLength = frameCount;
  self->frames = static_cast<float*>(rigCalloc(frameCount, sizeof(float)));
  self->events = static_cast<RigEvent**>(rigCalloc(frameCount, sizeof(RigEvent*)));
  return self;
}

void rigEventTimelineSetFrame(RigEventTimeline* self, int frameIndex, float time, RigEvent* event) {
  if (!validKey(frameIndex, self->framesLength)) {
    // Ownership passes in even when the index is rejected, so the event is disposed of here.
    rigEventDispose(event);
    return;
  }
  self->frames[frameIndex] = time;
  // The event being replaced belongs to the timeline, so it is disposed of.
  rigEventDispose(self->events[frameIndex]);
  self->events[frameIndex] = event;
}

// slotCount is fixed here and sets the length of every copied order.
RigDrawOrderTimeline* rigDrawOrderTimelineCreate(int frameCount, int slotCount) {
  if (frameCount < 0) frameCount = 0;
  auto* self = static_cast<RigDrawOrderTimeline*>(rigCalloc(1, sizeof(RigDrawOrderTimeline)));
  initTimeline(self, applyDrawOrder, disposeDrawOrder);
  self->framesLength = frameCount;
  self->frames = static_cast<float*>(rigCalloc(frameCount, sizeof(float)));
  self->drawOrders = static_cast<const int**>(rigCalloc(frameCount, sizeof(int*)));
  self->slotCount = slotCount;
  return self;
}

void rigDrawOrderTimelineSetFrame(RigDrawOrderTimeline* self, int frameIndex, float time, const int* drawOrder) {
  if (!validKey(frameIndex, self->framesLength)) return;
  self->frames[frameIndex] = time;
  // The earlier copy for this key is freed before it is replaced.
  rigFree(const_cast<int*>(self->drawOrders[frameIndex]));
  int* copy = nullptr;
  if (drawOrder) {
    // The caller's array must hold slotCount indexes.
    copy = static_cast<int*>(rigCalloc(self->slotCount, sizeof(int)));
    if (self->slotCount > 0) std::memcpy(copy, drawOrder, sizeof(int) * self->slotCount);
  }
  self->drawOrders[frameIndex] = copy;
}
