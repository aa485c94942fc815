// Text object with conversions.
#include "engine/base/CCString.h"
#include "engine/platform/CCFileUtils.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "engine/base/CCDataVisitor.h"
#include "engine/base/CCLog.h"

namespace canvas {
namespace {
// Buffer size handed to vsnprintf, so a formatted text keeps at most 102,399 characters plus the
// terminator; initWithFormat allocates a buffer of this size on each call.
constexpr size_t kFormatLimit = 100 * 1024;  // including the terminator
}  // namespace

CCString::CCString() = default;
// A null text becomes an empty string, because building a std::string from a null pointer is
// undefined.
CCString::CCString(const char* text) : text_(text != nullptr ? text : "") {}
CCString::CCString(const std::string& text) : text_(text) {}
CCString::~CCString() = default;

CCString* CCString::create(const std::string& text) {
  auto* s = new CCString(text);
  s->autorelease();
  return s;
}

CCString* CCString::createWithData(const unsigned char* bytes, unsigned long length) {
  if (bytes == nullptr) return nullptr;
  // The text ends at the first zero byte, as a zero-terminated copy would.
  const void* zero = std::memchr(bytes, 0, length);
  // Example: bytes "ab\0cd" with length 5 give a zero at offset 2, so size is 2 and the text is
  // "ab". With no zero byte, all of length is kept.
  const size_t size = zero != nullptr ? static_cast<size_t>(static_cast<const unsigned char*>(zero) - bytes) : length;
  return create(std::string(reinterpret_cast<const char*>(bytes), size));
}

CCString* CCString::createWithFormat(const char* format, ...) {
  // Starts from an autoreleased empty string; the result of initWithFormat is not checked, so when
  // the buffer cannot be allocated the returned string stays empty.
  CCString* s = create("");
  va_list args;
  va_start(args, format);
  s->initWithFormat(format, args);
  va_end(args);
  return s;
}

bool CCString::initWithFormat(const char* format, va_list args) {
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[kFormatLimit]);
  if (!buffer) {
    CCLog("CCString::initWithFormat: out of memory");
    return false;
  }
  // Terminates the buffer first, so if vsnprintf fails and writes nothing, text_ becomes empty
  // instead of being copied from uninitialised memory.
  buffer[0] = '\0';
  std::vsnprintf(buffer.get(), kFormatLimit, format, args);
  // Copies up to the first zero byte; unique_ptr frees the buffer on return.
  text_ = buffer.get();
  return true;
}

// atoi stops at the first byte that is not part of a number: "12abc" gives 12 and "abc" gives 0.
// The empty check only skips the call.
int CCString::intValue() const { return text_.empty() ? 0 : std::atoi(text_.c_str()); }

float CCString::floatValue() const {
  return text_.empty() ? 0.0f : static_cast<float>(std::atof(text_.c_str()));
}

double CCString::doubleValue() const { return text_.empty() ? 0.0 : std::atof(text_.c_str()); }

// The match is exact and case-sensitive, so "False", "00" and " 0" all count as true.
bool CCString::boolValue() const { return !(text_.empty() || text_ == "0" || text_ == "false"); }

// other must not be null, because strcmp on a null pointer is undefined.
int CCString::compare(const char* other) const { return std::strcmp(text_.c_str(), other); }

bool CCString::isEqual(const CCObject* other) {
  const auto* s = dynamic_cast<const CCString*>(other);
  // dynamic_cast gives null both for a null other and for an object that is not a CCString, so
  // either case compares unequal.
  return s != nullptr && s->text_ == text_;
}

// Built from c_str, so a text holding a zero byte is copied only up to that byte. The target is
// unused, and the copy comes with its single reference from new rather than autoreleased.
CCObject* CCString::copyWithTarget(CCCopyTarget* /*target*/) { return new CCString(text_.c_str()); }

void CCString::acceptVisitor(CCDataVisitor& visitor) { visitor.visit(this); }

}  // namespace canvas

namespace canvas {

CCString* CCString::createWithContentsOfFile(const char* fileName) {
  if (fileName == nullptr) return nullptr;
  unsigned long size = 0;
  unsigned char* bytes = CCFileUtils::sharedFileUtils()->getFileData(fileName, "rb", &size);
  if (bytes == nullptr) return nullptr;
  CCString* text = createWithData(bytes, size);
  delete[] bytes;
  return text;
}

}  // namespace canvas
