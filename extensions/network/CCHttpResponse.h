// The answer to one CCHttpRequest: success flag, status, body and raw header bytes, error text.
// Filled on the main thread from the worker's result just before it is delivered.
#pragma once

#include <string>
#include <vector>

#include "engine/base/CCObject.h"

namespace canvas {
namespace extension {

class CCHttpRequest;

class CCHttpResponse : public CCObject {
 public:
  // Retains the request until the response is destroyed.
  explicit CCHttpResponse(CCHttpRequest* request);
  ~CCHttpResponse() override;

  CCHttpRequest* getHttpRequest() const { return request_; }
  // True when the transfer completed with status 200.
  bool isSucceed() const { return succeed_; }
  std::vector<char>* getResponseData() { return &responseData_; }
  // Status line and header lines as received, line ends included.
  std::vector<char>* getResponseHeader() { return &responseHeader_; }
  // The HTTP status; -1 when none was received.
  int getResponseCode() const { return responseCode_; }
  // Why the request failed; empty on success.
  const char* getErrorBuffer() const { return errorBuffer_.c_str(); }

  void setSucceed(bool succeed) { succeed_ = succeed; }
  void setResponseCode(int code) { responseCode_ = code; }
  void setErrorBuffer(const char* text) { errorBuffer_ = text ? text : ""; }

 private:
  CCHttpRequest* request_;  // retained
  bool succeed_;
  std::vector<char> responseData_;
  std::vector<char> responseHeader_;
  int responseCode_;
  std::string errorBuffer_;
};

}  // namespace extension
}  // namespace canvas
