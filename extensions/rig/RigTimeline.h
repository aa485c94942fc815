// Timelines of the skeletal-animation runtime: keyed values for one property of a bone or a slot,
// or for the skeleton's events or draw order, posing a skeleton at any time.
#pragma once

struct RigSkeleton;
struct RigEvent;
struct RigTimeline;

// The most events one apply may append to a fired-events buffer; buffers must hold this many.
enum { RIG_MAX_FIRED_EVENTS = 64 };

struct RigTimelineOperations {
  void (*apply)(const RigTimeline* self, RigSkeleton* skeleton, float lastTime, float time, RigEvent** firedEvents,
                int* eventCount, float alpha);
  void (*dispose)(RigTimeline* self);
};

struct RigTimeline {
  RigTimelineOperations* operations;  // owned
};

struct RigCurveTimeline : RigTimeline {
  float* curves;  // six floats per interval between consecutive keys
  int curveCount;  // number of intervals (keys - 1)
};

// Bone and slot timelines share one layout.
struct RigBaseTimeline : RigCurveTimeline {
  int framesLength;  // floats in frames
  float* frames;
  union {
    int slotIndex;
    int boneIndex;
  };
};

using RigRotateTimeline = RigBaseTimeline;     // key: time, angle
using RigTranslateTimeline = RigBaseTimeline;  // key: time, x, y
using RigScaleTimeline = RigBaseTimeline;      // key: time, x, y
using RigColorTimeline = RigBaseTimeline;      // key: time, r, g, b, a

struct RigAttachmentTimeline : RigTimeline {
  int framesLength;  // keys
  float* frames;
  int slotIndex;
  const char** attachmentNames;  // owned copies; null hides the attachment
};

struct RigEventTimeline : RigTimeline {
  int framesLength;  // keys
  float* frames;
  RigEvent** events;  // owned
};

struct RigDrawOrderTimeline : RigTimeline {
  int framesLength;  // keys
  float* frames;
  const int** drawOrders;  // per key: slotCount slot indexes, or null for the setup order
  int slotCount;
};

void rigTimelineApply(const RigTimeline* self, RigSkeleton* skeleton, float lastTime, float time,
                      RigEvent** firedEvents, int* eventCount, float alpha);
void rigTimelineDispose(RigTimeline* self);

// The float index of the first key after the one in force at target (keys of step floats).
int rigBinarySearch(const float* values, int valuesLength, float target, int step);

void rigCurveTimelineSetStepped(RigCurveTimeline* self, int frameIndex);
void rigCurveTimelineSetCurve(RigCurveTimeline* self, int frameIndex, float cx1, float cy1, float cx2, float cy2);
float rigCurveTimelineGetCurvePercent(const RigCurveTimeline* self, int frameIndex, float percent);

RigBaseTimeline* rigBaseTimelineCreate(int frameCount, int frameSize,
                                       void (*apply)(const RigTimeline*, RigSkeleton*, float, float, RigEvent**,
                                                     int*, float));

RigRotateTimeline* rigRotateTimelineCreate(int frameCount);
void rigRotateTimelineSetFrame(RigRotateTimeline* self, int frameIndex, float time, float angle);

RigTranslateTimeline* rigTranslateTimelineCreate(int frameCount);
// Also sets the keys of scale timelines.
void rigTranslateTimelineSetFrame(RigTranslateTimeline* self, int frameIndex, float time, float x, float y);

RigScaleTimeline* rigScaleTimelineCreate(int frameCount);

RigColorTimeline* rigColorTimelineCreate(int frameCount);
void rigColorTimelineSetFrame(RigColorTimeline* self, int frameIndex, float time, float r, float g, float b,
                              float a);

RigAttachmentTimeline* rigAttachmentTimelineCreate(int frameCount);
void rigAttachmentTimelineSetFrame(RigAttachmentTimeline* self, int frameIndex, float time,
                                   const char* attachmentName);

RigEventTimeline* rigEventTimelineCreate(int frameCount);
// Takes ownership of the event.
void rigEventTimelineSetFrame(RigEventTimeline* self, int frameIndex, float time, RigEvent* event);

RigDrawOrderTimeline* rigDrawOrderTimelineCreate(int frameCount, int slotCount);
// Copies slotCount indexes, or stores null for the setup order.
void rigDrawOrderTimelineSetFrame(RigDrawOrderTimeline* self, int frameIndex, float time, const int* drawOrder);
