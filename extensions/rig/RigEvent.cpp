// Event definitions and occurrences.
#include "extensions/rig/RigEvent.h"

#include "extensions/rig/RigExtension.h"

// The name is copied. The int, float and string values start as zero, zero and null from
// rigCalloc.
RigEventData* rigEventDataCreate(const char* name) {
  auto* self = static_cast<RigEventData*>(rigCalloc(1, sizeof(RigEventData)));
  self->name = rigCopyString(name);
  return self;
}

// Accepts null. Both the name and stringValue belong to the definition and are released with it.
void rigEventDataDispose(RigEventData* self) {
  if (!self) return;
  rigFree(const_cast<char*>(self->name));
  rigFree(const_cast<char*>(self->stringValue));
  rigFree(self);
}

// Occurrence values start at zero or null. The data is only referenced and rigEventDispose does
// not release it.
RigEvent* rigEventCreate(RigEventData* data) {
  auto* self = static_cast<RigEvent*>(rigCalloc(1, sizeof(RigEvent)));
  self->data = data;
  return self;
}

void rigEventDispose(RigEvent* self) {
  if (!self) return;
  rigFree(const_cast<char*>(self->stringValue));
  rigFree(self);
}
