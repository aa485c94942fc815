// The skeletal-animation runtime's own small JSON parser: a document becomes a tree of RigJson
// values linked as siblings and children.
#pragma once

enum RigJsonType : int {
  RIG_JSON_FALSE = 0,
  RIG_JSON_TRUE = 1,
  RIG_JSON_NULL = 2,
  RIG_JSON_NUMBER = 3,
  RIG_JSON_STRING = 4,
  RIG_JSON_ARRAY = 5,
  RIG_JSON_OBJECT = 6,
};

struct RigJson {
  RigJson* next;
  RigJson* prev;
  RigJson* child;  // first element or member
  RigJsonType type;
  int size;  // children of an array or object
  const char* valueString;  // owned, for strings
  int valueInt;             // a number truncated toward zero (clamped to int), 1 for true
  float valueFloat;
  const char* name;  // owned, the key of an object member
};

// Parses zero-terminated text; text after the top-level value is ignored. Null on failure, with
// the failing position available from rigJsonGetError.
RigJson* rigJsonCreate(const char* text);
// Releases the value, its following siblings and all their children.
void rigJsonDispose(RigJson* self);
// Where the last parse failed (inside the text handed to it), or null.
const char* rigJsonGetError();

// The first child whose key equals name ignoring ASCII case, or null.
RigJson* rigJsonGetItem(const RigJson* object, const char* name);
const char* rigJsonGetString(const RigJson* object, const char* name, const char* defaultValue);
float rigJsonGetFloat(const RigJson* object, const char* name, float defaultValue);
int rigJsonGetInt(const RigJson* object, const char* name, int defaultValue);
