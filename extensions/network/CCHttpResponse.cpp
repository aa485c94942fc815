// CCHttpResponse: keeps its request alive while it exists.
#include "extensions/network/CCHttpResponse.h"

#include "extensions/network/CCHttpRequest.h"

namespace canvas {
namespace extension {

CCHttpResponse::CCHttpResponse(CCHttpRequest* request)
    : request_(request), succeed_(false), responseCode_(-1) {
  if (request_) request_->retain();
}

CCHttpResponse::~CCHttpResponse() {
  if (request_) request_->release();
}

}  // namespace extension
}  // namespace canvas
