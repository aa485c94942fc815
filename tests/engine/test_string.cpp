// Text objects, boxed values and base64 decoding.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/canvas.h"

using namespace canvas;

namespace {

// Each test pushes an autorelease pool so objects from create() have somewhere to go, and the
// teardown purge releases them.
class StringTest : public ::testing::Test {
 protected:
  void SetUp() override { CCPoolStack::sharedPoolStack()->push(); }
  void TearDown() override { CCPoolStack::purgePoolStack(); }
};

// Decodes with ccBase64Decode and copies exactly n bytes, keeping zero bytes; a null output
// becomes "<null>" so the table can tell a failure from an empty result.
std::string decode(const std::string& text) {
  unsigned char* out = nullptr;
  const int n = ccBase64Decode(text.data(), static_cast<unsigned int>(text.size()), &out);
  std::string result = out != nullptr ? std::string(reinterpret_cast<char*>(out), n) : "<null>";
  delete[] out;
  return result;
}

}  // namespace

// The int and double columns read the leading number like atoi and atof, so "12abc" gives 12 and
// "1e3" gives 1 and 1000; boolValue is false only for "", "0" and "false", matched
// case-sensitively.
TEST_F(StringTest, Conversions) {
  const struct {
    const char* text;
    int i;
    double d;
    bool b;
  } cases[] = {
      {"", 0, 0.0, false},        {"0", 0, 0.0, false},     {"false", 0, 0.0, false},
      {"FALSE", 0, 0.0, true},    {"no", 0, 0.0, true},     {"00", 0, 0.0, true},
      {"12abc", 12, 12.0, true},  {"abc", 0, 0.0, true},    {"  -7", -7, -7.0, true},
      {"2.75", 2, 2.75, true},    {"1e3", 1, 1000.0, true},
  };
  for (const auto& c : cases) {
    CCString* s = CCString::create(c.text);
    EXPECT_EQ(s->intValue(), c.i) << c.text;
    EXPECT_DOUBLE_EQ(s->doubleValue(), c.d) << c.text;
    EXPECT_FLOAT_EQ(s->floatValue(), static_cast<float>(c.d)) << c.text;
    EXPECT_EQ(s->boolValue(), c.b) << c.text;
  }
}

// Reading stops at the first zero byte even though 3 bytes are given, null data gives null, and
// the length bounds the read: 2 of "hi!" gives "hi".
TEST_F(StringTest, CreateWithDataStopsAtZero) {
  const unsigned char bytes[] = {'a', 0, 'b'};
  CCString* s = CCString::createWithData(bytes, 3);
  ASSERT_NE(s, nullptr);
  EXPECT_STREQ(s->cString(), "a");
  EXPECT_EQ(s->length(), 1u);
  EXPECT_EQ(CCString::createWithData(nullptr, 3), nullptr);
  const unsigned char plain[] = {'h', 'i', '!'};
  EXPECT_STREQ(CCString::createWithData(plain, 2)->cString(), "hi");
}

// Output is capped at 102399 characters, so the 200000-character argument is cut short while an
// argument of exactly that length is kept whole.
TEST_F(StringTest, FormatAndItsCap) {
  EXPECT_STREQ(CCString::createWithFormat("%d-%s-%.1f", 7, "x", 0.5)->cString(), "7-x-0.5");
  const std::string huge(200000, 'q');
  CCString* s = CCString::createWithFormat("%s", huge.c_str());
  EXPECT_EQ(s->length(), 102399u);
  CCString* exact = CCString::createWithFormat("%s", huge.substr(0, 102399).c_str());
  EXPECT_EQ(exact->length(), 102399u);
}

// isEqual needs the same type and the same text, so a trailing space, null and a CCInteger all
// compare unequal.
TEST_F(StringTest, EqualityCompareAndCopy) {
  CCString* a = CCString::create("same");
  CCString* b = CCString::create("same");
  EXPECT_TRUE(a->isEqual(b));
  EXPECT_FALSE(a->isEqual(CCString::create("same ")));
  EXPECT_FALSE(a->isEqual(nullptr));
  EXPECT_FALSE(a->isEqual(CCInteger::create(0)));
  EXPECT_EQ(a->compare("same"), 0);
  EXPECT_LT(a->compare("t"), 0);
  EXPECT_GT(a->compare("r"), 0);
  // The copy is a new object with a retain count of 1 that the caller releases.
  CCObject* copy = a->copy();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, a);
  EXPECT_TRUE(copy->isEqual(a));
  EXPECT_EQ(copy->retainCount(), 1u);
  copy->release();
}

TEST_F(StringTest, BoxedValues) {
  EXPECT_EQ(CCInteger::create(-42)->getValue(), -42);
  EXPECT_TRUE(CCBool::create(true)->getValue());
  EXPECT_DOUBLE_EQ(CCDouble::create(0.125)->getValue(), 0.125);
  EXPECT_FLOAT_EQ(CCFloatNumber::create(1.5f)->getValue(), 1.5f);
}

// Whitespace inside the input is skipped, "TW Fu\n" decoding like "TWFu"; a trailing group of two
// unpadded characters is dropped, a leading "=" ends decoding with nothing, and "T=" is a failure.
TEST(Base64Test, Decoding) {
  const struct {
    const char* in;
    std::string out;
  } cases[] = {
      {"TWFu", "Man"},      {"TWE=", "Ma"},     {"TQ==", "M"},        {"TW Fu\n", "Man"},
      {"TWFuTWFu", "ManMan"}, {"TWFuTQ", "Man"},  {"", ""},            {"=TWFu", ""},
      {"T=", "<null>"},      {"/+/+", std::string("\xff\xef\xfe", 3)},
  };
  for (const auto& c : cases) EXPECT_EQ(decode(c.in), c.out) << c.in;
}

// ccBase64DecodeInto returns 0 on success and 1 on error, and in both cases writes to n the bytes
// decoded so far: 3 from "TWFu" before the bad group.
TEST(Base64Test, DecodeIntoReportsErrors) {
  unsigned char buffer[8] = {};
  unsigned int n = 99;
  EXPECT_EQ(ccBase64DecodeInto("TWE=", 4, buffer, &n), 0);
  EXPECT_EQ(n, 2u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 2), "Ma");
  EXPECT_EQ(ccBase64DecodeInto("TWFuT=", 6, buffer, &n), 1);
  EXPECT_EQ(n, 3u);
  // The output starts as a non-null value so the test proves a failed decode sets it to null
  // itself.
  unsigned char* out = reinterpret_cast<unsigned char*>(1);
  EXPECT_EQ(ccBase64Decode("T=", 2, out), 0);
  EXPECT_EQ(out, nullptr);
}
