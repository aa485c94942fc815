// Events of the skeletal-animation runtime: event definitions and keyed occurrences.
#pragma once

struct RigEventData {
  const char* name;
  int intValue;
  float floatValue;
  const char* stringValue;  // or null
};

struct RigEvent {
  RigEventData* data;  // not owned
  int intValue;
  float floatValue;
  const char* stringValue;  // owned copy, or null
};

RigEventData* rigEventDataCreate(const char* name);
void rigEventDataDispose(RigEventData* self);

RigEvent* rigEventCreate(RigEventData* data);
void rigEventDispose(RigEvent* self);
