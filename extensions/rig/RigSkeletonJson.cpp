// Skeleton JSON reading: setup pose, skins, event definitions and animations. Every failure
// leaves one message (at most 255 characters) on the reader and releases what was built.
#include "extensions/rig/RigSkeletonJson.h"

#include <cstdio>
#include <cstring>

#include "extensions/rig/RigAnimation.h"
#include "extensions/rig/RigAttachmentLoader.h"
#include "extensions/rig/RigExtension.h"
#include "extensions/rig/RigJson.h"

namespace {

// Same rule as the data lookups: a null on either side never matches.
bool same(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

// snprintf cuts the joined text to 255 characters plus the terminator, and a null detail adds
// nothing. The new text replaces any earlier error. When root is passed, the parsed tree is
// released too, so callers that hold the tree can report and clean up in one call; callers passing
// null keep it.
void setError(RigSkeletonJson* self, RigJson* root, const char* message, const char* detail) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, "%s%s", message, detail ? detail : "");
  rigReplaceString(&self->error, buffer);
  if (root) rigJsonDispose(root);
}

// "stepped" marks the frame as stepped. An array passes its first four values in order, with 0 for
// any missing one. Any other curve value is ignored.
void readCurve(RigCurveTimeline* timeline, int frameIndex, const RigJson* frame) {
  const RigJson* curve = rigJsonGetItem(frame, "curve");
  if (!curve) return;
  if (curve->type == RIG_JSON_STRING && same(curve->valueString, "stepped")) {
    rigCurveTimelineSetStepped(timeline, frameIndex);
  } else if (curve->type == RIG_JSON_ARRAY) {
    const RigJson* c = curve->child;
    float points[4];
    for (int i = 0; i < 4; ++i, c = c ? c->next : nullptr) points[i] = c ? c->valueFloat : 0;
    rigCurveTimelineSetCurve(timeline, frameIndex, points[0], points[1], points[2], points[3]);
  }
}

// Returns true when there is no curve or the curve is not an array. An array needs at least four
// number children, and other children do not count: [0.1, "x", 0.2, 0.3] has three numbers and
// fails.
bool isCurveValid(const RigJson* frame) {
  const RigJson* curve = rigJsonGetItem(frame, "curve");
  if (!curve || curve->type != RIG_JSON_ARRAY) return true;
  int numbers = 0;
  for (const RigJson* c = curve->child; c; c = c->next)
    if (c->type == RIG_JSON_NUMBER) ++numbers;
  return numbers >= 4;
}

// A timeline beyond the precomputed capacity is disposed rather than stored, but its last key time
// still extends the duration either way.
void addTimeline(RigAnimation* animation, int capacity, RigTimeline* timeline, float lastKeyTime) {
  if (animation->timelineCount < capacity)
    animation->timelines[animation->timelineCount++] = timeline;
  else
    rigTimelineDispose(timeline);
  if (lastKeyTime > animation->duration) animation->duration = lastKeyTime;
}

// Reads one animation into data; false with the error set (the caller releases data).
bool readAnimation(RigSkeletonJson* self, const RigJson* root, RigSkeletonData* data) {
  const RigJson* bones = rigJsonGetItem(root, "bones");
  const RigJson* slots = rigJsonGetItem(root, "slots");
  const RigJson* events = rigJsonGetItem(root, "events");
  const RigJson* drawOrder = rigJsonGetItem(root, "draworder");

  // Each bone or slot map's size is its number of timeline arrays, and events and draw order add
  // one timeline each. For example, a bone with rotate and translate (2), a slot with color (1)
  // and an events array give 4.
  int capacity = 0;
  for (const RigJson* map = bones ? bones->child : nullptr; map; map = map->next) capacity += map->size;
  for (const RigJson* map = slots ? slots->child : nullptr; map; map = map->next) capacity += map->size;
  if (events) ++capacity;
  if (drawOrder) ++capacity;

  // timelineCount is reset to 0 because addTimeline appends from that count.
  RigAnimation* animation = rigAnimationCreate(root->name, capacity);
  animation->timelineCount = 0;
  // The animation is listed right away, so if the read fails later, the caller's dispose of the
  // data also releases it and every timeline already added.
  data->animations[data->animationCount++] = animation;

  for (const RigJson* boneMap = bones ? bones->child : nullptr; boneMap; boneMap = boneMap->next) {
    // Bone names resolve against the setup bones read earlier, and an unknown name fails the whole
    // read.
    int boneIndex = rigSkeletonDataFindBoneIndex(data, boneMap->name);
    if (boneIndex == -1) {
      setError(self, nullptr, "Bone not found: ", boneMap->name);
      return false;
    }
    for (const RigJson* timelineArray = boneMap->child; timelineArray; timelineArray = timelineArray->next) {
      const char* type = timelineArray->name;
      // The frame count is the number of keys in the array and sizes the timeline.
      int frameCount = timelineArray->size;
      bool rotate = same(type, "rotate");
      bool translate = same(type, "translate");
      bool scale = same(type, "scale");
      // Bones accept only these three timeline types; any other name fails the read.
      if (!rotate && !translate && !scale) {
        setError(self, nullptr, "Invalid timeline type for a bone: ", type);
        return false;
      }
      // Every frame's curve is checked before the timeline exists, so these errors have no
      // timeline to release.
      for (const RigJson* frame = timelineArray->child; frame; frame = frame->next) {
        if (!isCurveValid(frame)) {
          setError(self, nullptr, "Invalid curve: ", "fewer than four numbers");
          return false;
        }
      }
      RigBaseTimeline* timeline;
      int frameSize;
      // Rotate frames hold two floats (time, angle). Translate and scale frames hold three (time,
      // x, y). frameSize is used only to find the last key time.
      if (rotate) {
        timeline = rigRotateTimelineCreate(frameCount);
        frameSize = 2;
      } else {
        // Scale timelines are filled below through the same translate setter.
        timeline = translate ? rigTranslateTimelineCreate(frameCount) : rigScaleTimelineCreate(frameCount);
        frameSize = 3;
      }
      timeline->boneIndex = boneIndex;
      // Only translate values are lengths and take the reader scale; angles and scale factors do
      // not. With scale 0.5, an x of 40 is stored as 20.
      float lengthScale = translate ? self->scale : 1;
      int i = 0;
      for (const RigJson* frame = timelineArray->child; frame; frame = frame->next, ++i) {
        float time = rigJsonGetFloat(frame, "time", 0);
        if (rotate)
          rigRotateTimelineSetFrame(timeline, i, time, rigJsonGetFloat(frame, "angle", 0));
        else
          rigTranslateTimelineSetFrame(timeline, i, time, rigJsonGetFloat(frame, "x", 0) * lengthScale,
                                       rigJsonGetFloat(frame, "y", 0) * lengthScale);
        readCurve(timeline, i, frame);
      }
      // The last key time is the first float of the last frame. For three rotate frames that is
      // frames[(3 - 1) * 2] = frames[4]. An empty array gives 0.
      float last = frameCount > 0 ? timeline->frames[(frameCount - 1) * frameSize] : 0;
      addTimeline(animation, capacity, timeline, last);
    }
  }

  for (const RigJson* slotMap = slots ? slots->child : nullptr; slotMap; slotMap = slotMap->next) {
    // An unknown slot name fails the read, as for bones.
    int slotIndex = rigSkeletonDataFindSlotIndex(data, slotMap->name);
    if (slotIndex == -1) {
      setError(self, nullptr, "Slot not found: ", slotMap->name);
      return false;
    }
    for (const RigJson* timelineArray = slotMap->child; timelineArray; timelineArray = timelineArray->next) {
      const char* type = timelineArray->name;
      int frameCount = timelineArray->size;
      if (same(type, "color")) {
        for (const RigJson* frame = timelineArray->child; frame; frame = frame->next) {
          if (!isCurveValid(frame)) {
            setError(self, nullptr, "Invalid curve: ", "fewer than four numbers");
            return false;
          }
        }
        RigColorTimeline* timeline = rigColorTimelineCreate(frameCount);
        timeline->slotIndex = slotIndex;
        int i = 0;
        for (const RigJson* frame = timelineArray->child; frame; frame = frame->next, ++i) {
          const char* s = rigJsonGetString(frame, "color", nullptr);
          // Each channel comes from the RRGGBBAA text. A missing or unreadable color gives -1 for
          // every channel.
          rigColorTimelineSetFrame(timeline, i, rigJsonGetFloat(frame, "time", 0), rigSkeletonJsonToColor(s, 0),
                                   rigSkeletonJsonToColor(s, 1), rigSkeletonJsonToColor(s, 2),
                                   rigSkeletonJsonToColor(s, 3));
          readCurve(timeline, i, frame);
        }
        // Color frames hold five floats (time, r, g, b, a), so the last key time is at (frameCount
        // - 1) * 5.
        float last = frameCount > 0 ? timeline->frames[(frameCount - 1) * 5] : 0;
        addTimeline(animation, capacity, timeline, last);
      } else if (same(type, "attachment")) {
        RigAttachmentTimeline* timeline = rigAttachmentTimelineCreate(frameCount);
        timeline->slotIndex = slotIndex;
        int i = 0;
        for (const RigJson* frame = timelineArray->child; frame; frame = frame->next, ++i) {
          const RigJson* name = rigJsonGetItem(frame, "name");
          // The name key is required, but it may be JSON null, which stores a null name for that
          // key. The timeline is not yet in the animation, so it is released here.
          if (!name) {
            rigTimelineDispose(timeline);
            setError(self, nullptr, "Missing required key: ", "name");
            return false;
          }
          rigAttachmentTimelineSetFrame(timeline, i, rigJsonGetFloat(frame, "time", 0),
                                        name->type == RIG_JSON_NULL ? nullptr : name->valueString);
        }
        // Attachment frames hold one float each, their time.
        float last = frameCount > 0 ? timeline->frames[frameCount - 1] : 0;
        addTimeline(animation, capacity, timeline, last);
      } else {
        // Slots accept only color and attachment timelines.
        setError(self, nullptr, "Invalid timeline type for a slot: ", type);
        return false;
      }
    }
  }

  // All event keys go into one timeline, which matches the single slot counted in the capacity.
  if (events) {
    RigEventTimeline* timeline = rigEventTimelineCreate(events->size);
    int i = 0;
    for (const RigJson* frame = events->child; frame; frame = frame->next, ++i) {
      // A missing name is null, finds no event, and fails with just "Event not found: ".
      const char* name = rigJsonGetString(frame, "name", nullptr);
      RigEventData* eventData = rigSkeletonDataFindEvent(data, name);
      if (!eventData) {
        rigTimelineDispose(timeline);
        setError(self, nullptr, "Event not found: ", name);
        return false;
      }
      // Each key gets its own event. Int, float and string fall back to the definition's values,
      // and the string is copied into the event.
      RigEvent* event = rigEventCreate(eventData);
      event->intValue = rigJsonGetInt(frame, "int", eventData->intValue);
      event->floatValue = rigJsonGetFloat(frame, "float", eventData->floatValue);
      event->stringValue = rigCopyString(rigJsonGetString(frame, "string", eventData->stringValue));
      rigEventTimelineSetFrame(timeline, i, rigJsonGetFloat(frame, "time", 0), event);
    }
    float last = events->size > 0 ? timeline->frames[events->size - 1] : 0;
    addTimeline(animation, capacity, timeline, last);
  }

  if (drawOrder) {
    int slotCount = data->slotCount;
    RigDrawOrderTimeline* timeline = rigDrawOrderTimelineCreate(drawOrder->size, slotCount);
    // Both scratch arrays are sized to the slot count and reused for every key.
    int* order = static_cast<int*>(rigCalloc(slotCount, sizeof(int)));
    int* unchanged = static_cast<int*>(rigCalloc(slotCount, sizeof(int)));
    // Releases the scratch arrays and the timeline not yet added, then sets the error; each
    // failure below returns through it.
    auto fail = [&](const char* message, const char* detail) {
      rigFree(order);
      rigFree(unchanged);
      rigTimelineDispose(timeline);
      setError(self, nullptr, message, detail);
      return false;
    };
    int i = 0;
    for (const RigJson* frame = drawOrder->child; frame; frame = frame->next, ++i) {
      const RigJson* offsets = rigJsonGetItem(frame, "offsets");
      // A key without offsets stores a null order.
      if (!offsets) {
        rigDrawOrderTimelineSetFrame(timeline, i, rigJsonGetFloat(frame, "time", 0), nullptr);
        continue;
      }
      // -1 marks a draw position that no offset has claimed yet.
      for (int s = 0; s < slotCount; ++s) order[s] = -1;
      int originalIndex = 0;
      int unchangedCount = 0;
      // Each offset moves one slot from its setup index. The slots passed over before it are
      // queued in unchanged, in ascending order.
      for (const RigJson* offsetMap = offsets->child; offsetMap; offsetMap = offsetMap->next) {
        const char* slotName = rigJsonGetString(offsetMap, "slot", nullptr);
        int slotIndex = rigSkeletonDataFindSlotIndex(data, slotName);
        if (slotIndex == -1) return fail("Slot not found: ", slotName);
        // Offsets name slots in ascending order and keep every slot inside the draw order.
        if (slotIndex < originalIndex) return fail("Invalid draw order offset for slot: ", slotName);
        while (originalIndex != slotIndex) unchanged[unchangedCount++] = originalIndex++;
        // The sum is formed in long long, so a huge offset cannot overflow int before the range
        // check.
        long long position = static_cast<long long>(originalIndex) + rigJsonGetInt(offsetMap, "offset", 0);
        // The target position must lie inside the draw order and must not already be taken by an
        // earlier offset.
        if (position < 0 || position >= slotCount || order[position] != -1)
          return fail("Invalid draw order offset for slot: ", slotName);
        order[position] = originalIndex++;
      }
      while (originalIndex < slotCount) unchanged[unchangedCount++] = originalIndex++;
      // Free positions are filled from the back with the queue's tail, so unchanged slots keep
      // their relative order. With 4 slots and slot 1 at offset +2: order[3] = 1 and unchanged =
      // [0, 2, 3], giving [0, 2, 3, 1].
      for (int p = slotCount - 1; p >= 0; --p)
        if (order[p] == -1) order[p] = unchanged[--unchangedCount];
      rigDrawOrderTimelineSetFrame(timeline, i, rigJsonGetFloat(frame, "time", 0), order);
    }
    rigFree(order);
    rigFree(unchanged);
    // Draw order frames hold one float each, their time.
    float last = drawOrder->size > 0 ? timeline->frames[drawOrder->size - 1] : 0;
    addTimeline(animation, capacity, timeline, last);
  }
  return true;
}

// Reads the attachments of one skin; false with the error set.
bool readSkin(RigSkeletonJson* self, const RigJson* skinMap, RigSkin* skin, RigSkeletonData* data) {
  // An unknown slot name is not an error here; the entry is stored with slot index -1.
  for (const RigJson* slotEntry = skinMap->child; slotEntry; slotEntry = slotEntry->next) {
    int slotIndex = rigSkeletonDataFindSlotIndex(data, slotEntry->name);
    for (const RigJson* attachmentMap = slotEntry->child; attachmentMap; attachmentMap = attachmentMap->next) {
      // The map key is the skin's lookup key. The name, which defaults to that key, is what the
      // loader receives.
      const char* key = attachmentMap->name;
      const char* name = rigJsonGetString(attachmentMap, "name", key);
      // A missing type means region.
      const char* typeName = rigJsonGetString(attachmentMap, "type", "region");
      RigAttachmentType type;
      if (same(typeName, "region")) {
        type = RIG_ATTACHMENT_REGION;
      } else if (same(typeName, "regionsequence")) {
        type = RIG_ATTACHMENT_REGION_SEQUENCE;
      } else if (same(typeName, "boundingbox")) {
        type = RIG_ATTACHMENT_BOUNDING_BOX;
      } else {
        setError(self, nullptr, "Unknown attachment type: ", typeName);
        return false;
      }
      const RigJson* vertices = rigJsonGetItem(attachmentMap, "vertices");
      // Bounding boxes need a vertices array. This is checked before the loader runs, so the error
      // has no attachment to release.
      if (type == RIG_ATTACHMENT_BOUNDING_BOX && (!vertices || vertices->type != RIG_JSON_ARRAY)) {
        setError(self, nullptr, "Missing required key: ", "vertices");
        return false;
      }

      // A null result with error1 set fails the read. A null result without it just skips this
      // attachment.
      RigAttachment* attachment = rigAttachmentLoaderNewAttachment(self->attachmentLoader, skin, type, name);
      if (!attachment) {
        if (self->attachmentLoader->error1) {
          setError(self, nullptr, self->attachmentLoader->error1, self->attachmentLoader->error2);
          return false;
        }
        continue;
      }

      // The fields set depend on the type of the attachment returned, not the type requested.
      if (attachment->type == RIG_ATTACHMENT_REGION || attachment->type == RIG_ATTACHMENT_REGION_SEQUENCE) {
        auto* region = static_cast<RigRegionAttachment*>(attachment);
        // Position and size are lengths and take the reader scale; scales and rotation do not.
        // Width and height default to 32 before scaling.
        region->x = rigJsonGetFloat(attachmentMap, "x", 0) * self->scale;
        region->y = rigJsonGetFloat(attachmentMap, "y", 0) * self->scale;
        region->scaleX = rigJsonGetFloat(attachmentMap, "scaleX", 1);
        region->scaleY = rigJsonGetFloat(attachmentMap, "scaleY", 1);
        region->rotation = rigJsonGetFloat(attachmentMap, "rotation", 0);
        region->width = rigJsonGetFloat(attachmentMap, "width", 32) * self->scale;
        region->height = rigJsonGetFloat(attachmentMap, "height", 32) * self->scale;
        // The offset is recomputed only after every field it depends on is set.
        rigRegionAttachmentUpdateOffset(region);
      } else if (attachment->type == RIG_ATTACHMENT_BOUNDING_BOX && vertices) {
        auto* box = static_cast<RigBoundingBoxAttachment*>(attachment);
        box->verticesCount = vertices->size;
        box->vertices = static_cast<float*>(rigCalloc(vertices->size, sizeof(float)));
        int i = 0;
        for (const RigJson* v = vertices->child; v; v = v->next, ++i) box->vertices[i] = v->valueFloat * self->scale;
      }
      // The skin takes ownership of the attachment, keyed by the map key.
      rigSkinAddAttachment(skin, slotIndex, key, attachment);
    }
  }
  return true;
}

}  // namespace

// The zeroed reader starts with no error and does not own the loader; the scale starts at 1.
RigSkeletonJson* rigSkeletonJsonCreate(RigAttachmentLoader* attachmentLoader) {
  auto* self = static_cast<RigSkeletonJson*>(rigCalloc(1, sizeof(RigSkeletonJson)));
  self->scale = 1;
  self->attachmentLoader = attachmentLoader;
  return self;
}

// The reader owns this loader and releases it in dispose.
RigSkeletonJson* rigSkeletonJsonCreateWithAtlas(RigAtlas* atlas) {
  RigSkeletonJson* self = rigSkeletonJsonCreate(rigAtlasAttachmentLoaderCreate(atlas));
  self->ownsLoader = 1;
  return self;
}

void rigSkeletonJsonDispose(RigSkeletonJson* self) {
  if (!self) return;
  if (self->ownsLoader) rigAttachmentLoaderDispose(self->attachmentLoader);
  rigFree(const_cast<char*>(self->error));
  rigFree(self);
}

// The text must be exactly eight characters. Channel c uses characters 2c and 2c+1 as hex:
// "ff800040" channel 1 reads "80" = 128, giving 128/255, about 0.502.
float rigSkeletonJsonToColor(const char* value, int channel) {
  if (!value || std::strlen(value) != 8 || channel < 0 || channel > 3) return -1;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  int high = digit(value[channel * 2]);
  int low = digit(value[channel * 2 + 1]);
  if (high < 0 || low < 0) return -1;
  return static_cast<float>(high * 16 + low) / 255.0f;
}

// An unreadable file sets an error naming the path. Otherwise the text is released after parsing,
// whether or not the parse succeeds.
RigSkeletonData* rigSkeletonJsonReadFile(RigSkeletonJson* self, const char* path) {
  int length = 0;
  char* json = rigReadFile(path, &length);
  if (!json) {
    setError(self, nullptr, "Unable to read skeleton file: ", path);
    return nullptr;
  }
  RigSkeletonData* data = rigSkeletonJsonReadSkeletonData(self, json);
  rigFree(json);
  return data;
}

// Any earlier error is cleared first, so after the call error describes only this read.
RigSkeletonData* rigSkeletonJsonReadSkeletonData(RigSkeletonJson* self, const char* json) {
  rigFree(const_cast<char*>(self->error));
  self->error = nullptr;

  RigJson* root = rigJsonCreate(json);
  if (!root) {
    setError(self, nullptr, "Invalid skeleton JSON: ", rigJsonGetError());
    return nullptr;
  }

  // fail releases the data and, through setError, the parsed tree.
  RigSkeletonData* data = rigSkeletonDataCreate();
  auto fail = [&](const char* message, const char* detail) -> RigSkeletonData* {
    rigSkeletonDataDispose(data);
    setError(self, root, message, detail);
    return nullptr;
  };

  const RigJson* bones = rigJsonGetItem(root, "bones");
  // At least one bone is required, because the first bone is the root.
  if (!bones || bones->size < 1) return fail("Missing required key: ", "bones");
  // The bone list is sized from the JSON array; boneCount counts only the bones created so far.
  data->bones = static_cast<RigBoneData**>(rigCalloc(bones->size, sizeof(RigBoneData*)));
  for (const RigJson* boneMap = bones->child; boneMap; boneMap = boneMap->next) {
    const char* name = rigJsonGetString(boneMap, "name", nullptr);
    if (!name) return fail("Missing required key: ", "name");
    RigBoneData* parent = nullptr;
    const char* parentName = rigJsonGetString(boneMap, "parent", nullptr);
    if (parentName) {
      // The lookup sees only bones already read, so a parent listed after its child fails. This
      // keeps parents before children.
      parent = rigSkeletonDataFindBone(data, parentName);
      if (!parent) return fail("Parent bone not found: ", parentName);
    }
    RigBoneData* boneData = rigBoneDataCreate(name, parent);
    data->bones[data->boneCount++] = boneData;
    // Length and position take the reader scale; rotation and scale do not.
    boneData->length = rigJsonGetFloat(boneMap, "length", 0) * self->scale;
    boneData->x = rigJsonGetFloat(boneMap, "x", 0) * self->scale;
    boneData->y = rigJsonGetFloat(boneMap, "y", 0) * self->scale;
    boneData->rotation = rigJsonGetFloat(boneMap, "rotation", 0);
    boneData->scaleX = rigJsonGetFloat(boneMap, "scaleX", 1);
    boneData->scaleY = rigJsonGetFloat(boneMap, "scaleY", 1);
    // Both inherit flags default to 1 when absent.
    boneData->inheritScale = rigJsonGetInt(boneMap, "inheritScale", 1);
    boneData->inheritRotation = rigJsonGetInt(boneMap, "inheritRotation", 1);
  }

  const RigJson* slots = rigJsonGetItem(root, "slots");
  if (slots) {
    data->slots = static_cast<RigSlotData**>(rigCalloc(slots->size, sizeof(RigSlotData*)));
    for (const RigJson* slotMap = slots->child; slotMap; slotMap = slotMap->next) {
      const char* name = rigJsonGetString(slotMap, "name", nullptr);
      if (!name) return fail("Missing required key: ", "name");
      const char* boneName = rigJsonGetString(slotMap, "bone", nullptr);
      // A missing bone name finds nothing and fails with just "Slot bone not found: ".
      RigBoneData* boneData = rigSkeletonDataFindBone(data, boneName);
      if (!boneData) return fail("Slot bone not found: ", boneName);
      RigSlotData* slotData = rigSlotDataCreate(name, boneData);
      data->slots[data->slotCount++] = slotData;
      const char* color = rigJsonGetString(slotMap, "color", nullptr);
      // Without a color, the slot keeps the white that rigSlotDataCreate sets.
      if (color) {
        slotData->r = rigSkeletonJsonToColor(color, 0);
        slotData->g = rigSkeletonJsonToColor(color, 1);
        slotData->b = rigSkeletonJsonToColor(color, 2);
        slotData->a = rigSkeletonJsonToColor(color, 3);
      }
      const RigJson* attachment = rigJsonGetItem(slotMap, "attachment");
      if (attachment) rigSlotDataSetAttachmentName(slotData, attachment->valueString);
      slotData->additiveBlending = rigJsonGetInt(slotMap, "additive", 0);
    }
  }

  const RigJson* skins = rigJsonGetItem(root, "skins");
  if (skins) {
    data->skins = static_cast<RigSkin**>(rigCalloc(skins->size, sizeof(RigSkin*)));
    for (const RigJson* skinMap = skins->child; skinMap; skinMap = skinMap->next) {
      RigSkin* skin = rigSkinCreate(skinMap->name);
      data->skins[data->skinCount++] = skin;
      // If two skins are named "default", the later one becomes defaultSkin.
      if (same(skinMap->name, "default")) data->defaultSkin = skin;
      // readSkin has already set the error, so the data and the tree are released directly; fail
      // would overwrite that error.
      if (!readSkin(self, skinMap, skin, data)) {
        rigSkeletonDataDispose(data);
        rigJsonDispose(root);
        return nullptr;
      }
    }
  }

  // Event definitions are read before animations because event keys look them up by name.
  const RigJson* events = rigJsonGetItem(root, "events");
  if (events) {
    data->events = static_cast<RigEventData**>(rigCalloc(events->size, sizeof(RigEventData*)));
    for (const RigJson* eventMap = events->child; eventMap; eventMap = eventMap->next) {
      RigEventData* eventData = rigEventDataCreate(eventMap->name);
      data->events[data->eventCount++] = eventData;
      eventData->intValue = rigJsonGetInt(eventMap, "int", 0);
      eventData->floatValue = rigJsonGetFloat(eventMap, "float", 0);
      eventData->stringValue = rigCopyString(rigJsonGetString(eventMap, "string", nullptr));
    }
  }

  // Animations come last because they resolve bone, slot and event names against what was read
  // above.
  const RigJson* animations = rigJsonGetItem(root, "animations");
  if (animations) {
    data->animations = static_cast<RigAnimation**>(rigCalloc(animations->size, sizeof(RigAnimation*)));
    for (const RigJson* animationMap = animations->child; animationMap; animationMap = animationMap->next) {
      // A broken animation fails the whole read: the data never lists a half-read animation.
      if (!readAnimation(self, animationMap, data)) {
        rigSkeletonDataDispose(data);
        rigJsonDispose(root);
        return nullptr;
      }
    }
  }

  // The parsed tree is released on success as well as on failure.
  rigJsonDispose(root);
  return data;
}
