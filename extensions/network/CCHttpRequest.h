// One HTTP request for CCHttpClient: method, URL, body, extra header lines and the object and
// member function that receive the response on the main thread.
#pragma once

#include <string>
#include <vector>

#include "engine/base/CCObject.h"

namespace canvas {
namespace extension {

class CCHttpClient;
class CCHttpResponse;

// The response callback: a member function of a CCObject subclass; null means no callback.
typedef void (CCObject::*SEL_HttpResponse)(CCHttpClient* client, CCHttpResponse* response);

#define httpresponse_selector(_SELECTOR) static_cast<canvas::extension::SEL_HttpResponse>(&_SELECTOR)

class CCHttpRequest : public CCObject {
 public:
  // The method; kHttpUnknown is the value before one is set and performs no transfer.
  enum HttpRequestType {
    kHttpGet = 0,
    kHttpPost = 1,
    kHttpPut = 2,
    kHttpDelete = 3,
    kHttpUnknown = 4,
  };

  // Hands the selector over as a member-function pointer of the callback type.
  struct _prxy {
    explicit _prxy(SEL_HttpResponse selector) : selector_(selector) {}
    operator SEL_HttpResponse() const { return selector_; }

   private:
    SEL_HttpResponse selector_;
  };

  CCHttpRequest();
  ~CCHttpRequest() override;

  void setRequestType(int type) { requestType_ = type; }
  int getRequestType() const { return requestType_; }
  void setUrl(const char* url) { url_ = url ? url : ""; }
  const char* getUrl() const { return url_.c_str(); }
  // The body of POST and PUT; the bytes are copied.
  void setRequestData(const char* data, unsigned int size);
  char* getRequestData() { return requestData_.empty() ? nullptr : requestData_.data(); }
  unsigned int getRequestDataSize() const { return static_cast<unsigned int>(requestData_.size()); }
  // Complete header lines ("Name: value"), sent in this order.
  void setHeaders(const std::vector<std::string>& headers) { headers_ = headers; }
  std::vector<std::string> getHeaders() const { return headers_; }

  // Stores both; the target is retained until the request is destroyed.
  void setResponseCallback(CCObject* target, SEL_HttpResponse selector);
  CCObject* getTarget() const { return target_; }
  _prxy getSelector() const { return _prxy(selector_); }

 private:
  int requestType_;
  std::string url_;
  std::vector<char> requestData_;
  CCObject* target_;  // retained
  SEL_HttpResponse selector_;
  std::vector<std::string> headers_;
};

}  // namespace extension
}  // namespace canvas
