// The record of the last surface failure.
#include "host/gl/Surface.h"

namespace host {
namespace {

SurfaceError& lastError() {
  static SurfaceError error;
  return error;
}

}  // namespace

const SurfaceError& lastSurfaceError() { return lastError(); }

void recordSurfaceError(SurfaceFailure failure, const std::string& reason) {
  lastError() = SurfaceError{failure, reason};
}

}  // namespace host
