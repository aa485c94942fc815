// CCHttpRequest: plain storage, with the callback target retained.
#include "extensions/network/CCHttpRequest.h"

namespace canvas {
namespace extension {

CCHttpRequest::CCHttpRequest() : requestType_(kHttpUnknown), target_(nullptr), selector_(nullptr) {}

CCHttpRequest::~CCHttpRequest() {
  if (target_) target_->release();
}

void CCHttpRequest::setRequestData(const char* data, unsigned int size) {
  if (data && size > 0) {
    requestData_.assign(data, data + size);
  } else {
    requestData_.clear();
  }
}

void CCHttpRequest::setResponseCallback(CCObject* target, SEL_HttpResponse selector) {
  // Retain first: the new target may be the current one.
  if (target) target->retain();
  if (target_) target_->release();
  target_ = target;
  selector_ = selector;
}

}  // namespace extension
}  // namespace canvas
