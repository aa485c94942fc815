// The one Base64 codec: encoding with padding, and the strict and lenient decodings.
#include <gtest/gtest.h>

#include <string>

#include "host/foundation/Base64.h"

namespace {

using host::Base64Text;

}  // namespace

TEST(Base64, EncodesWithPaddingAndDecodesBack) {
  const std::string all = [] {
    std::string s;
    for (int i = 0; i < 256; ++i) s += static_cast<char>(i);
    return s;
  }();
  struct Case {
    std::string bytes, text;
  } cases[] = {{"", ""}, {"M", "TQ=="}, {"Ma", "TWE="}, {"Man", "TWFu"}, {"Many", "TWFueQ=="}};
  for (const Case& c : cases) {
    EXPECT_EQ(host::base64Encode(c.bytes), c.text);
    std::string back;
    EXPECT_TRUE(host::base64Decode(c.text, back)) << c.text;
    EXPECT_EQ(back, c.bytes);
  }
  std::string back;
  ASSERT_TRUE(host::base64Decode(host::base64Encode(all), back));
  EXPECT_EQ(back, all);
}

TEST(Base64, StrictAndLenientTexts) {
  struct Case {
    const char* text;
    bool strictOk;
    std::string strict;  // what strict decoding gives (also on failure: what came before)
    bool lenientOk;
    std::string lenient;
  } cases[] = {
      {"TW Fu\nTWE=\r\n", true, "ManMa", true, "ManMa"},
      {"TW*Fu", false, "", true, "Man"},
      {"TWE", true, "Ma", true, ""},         // unpadded rest: kept / dropped
      {"TWFuT", false, "Man", true, "Man"},  // one character left over
      {"TWFuT=", false, "Man", false, "Man"},
      {"TQ==TWFu", true, "M", true, "M"},  // "=" ends the data
  };
  for (const Case& c : cases) {
    std::string out;
    EXPECT_EQ(host::base64Decode(c.text, out, Base64Text::Strict), c.strictOk) << c.text;
    EXPECT_EQ(out, c.strict) << c.text;
    EXPECT_EQ(host::base64Decode(c.text, out, Base64Text::Lenient), c.lenientOk) << c.text;
    EXPECT_EQ(out, c.lenient) << c.text;
  }
}
