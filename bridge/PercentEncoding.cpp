// Percent-encoding, as the host encodes URL texts.
#include "bridge/PercentEncoding.h"

#include "host/foundation/PercentEncoding.h"

namespace iOSBridge {

std::string percentEncode(const std::string& text) { return host::percentEncode(text); }

}  // namespace iOSBridge
