// The skeleton files' JSON parser: accepted and rejected documents, values and error positions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "extensions/rig/RigJson.h"

namespace {

// Disposes the tree in its destructor, so every path out of a test, including an ASSERT return,
// releases what was parsed.
struct Parsed {
  explicit Parsed(const char* text) : root(rigJsonCreate(text)) {}
  ~Parsed() { rigJsonDispose(root); }
  RigJson* root;
};

}  // namespace

TEST(RigJson, ParsesNestedDocumentInOrder) {
  Parsed doc(" {\"a\": [1, -2.5, true, false, null], \"b\": {\"c\": \"text\"}, \"e\": {}, \"f\": []} ");
  ASSERT_NE(doc.root, nullptr);
  EXPECT_EQ(doc.root->type, RIG_JSON_OBJECT);
  // size counts direct children: four members here, five in the array below.
  EXPECT_EQ(doc.root->size, 4);
  const RigJson* a = rigJsonGetItem(doc.root, "a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->type, RIG_JSON_ARRAY);
  EXPECT_EQ(a->size, 5);
  const RigJson* v = a->child;
  EXPECT_EQ(v->type, RIG_JSON_NUMBER);
  EXPECT_EQ(v->valueInt, 1);
  v = v->next;
  EXPECT_FLOAT_EQ(v->valueFloat, -2.5f);
  // valueInt holds the number truncated toward zero, so -2.5 gives -2.
  EXPECT_EQ(v->valueInt, -2);
  // Siblings link both ways through next and prev.
  EXPECT_EQ(v->prev, a->child);
  v = v->next;
  EXPECT_EQ(v->type, RIG_JSON_TRUE);
  // True also carries valueInt 1, which the int lookup below relies on.
  EXPECT_EQ(v->valueInt, 1);
  EXPECT_EQ(v->next->type, RIG_JSON_FALSE);
  EXPECT_EQ(v->next->next->type, RIG_JSON_NULL);
  EXPECT_EQ(v->next->next->next, nullptr);
  EXPECT_STREQ(rigJsonGetString(rigJsonGetItem(doc.root, "b"), "c", nullptr), "text");
  EXPECT_EQ(rigJsonGetItem(doc.root, "e")->size, 0);
  EXPECT_EQ(rigJsonGetItem(doc.root, "f")->type, RIG_JSON_ARRAY);
}

TEST(RigJson, NumbersAsTheReaderComputesThem) {
  struct Case {
    const char* text;
    float value;
    int valueInt;
  } cases[] = {
      {"-0.5e1", -5, -5}, {"012", 12, 12},     {"0", 0, 0},         {"3.75", 3.75f, 3},
      {"-3.75", -3.75f, -3}, {"1E2", 100, 100}, {"25e-1", 2.5f, 2}, {"1e+1", 10, 10},
      {"1e40", INFINITY, 2147483647}, {"-1e40", -INFINITY, -2147483647 - 1},
  };
  for (const Case& c : cases) {
    Parsed doc(c.text);
    ASSERT_NE(doc.root, nullptr) << c.text;
    EXPECT_EQ(doc.root->type, RIG_JSON_NUMBER) << c.text;
    EXPECT_FLOAT_EQ(doc.root->valueFloat, c.value) << c.text;
    EXPECT_EQ(doc.root->valueInt, c.valueInt) << c.text;
  }
}

TEST(RigJson, StringEscapes) {
  struct Case {
    const char* text;
    std::string value;
  } cases[] = {
      {R"("a\"b\\c\/d")", "a\"b\\c/d"},
      {R"("\b\f\n\r\t")", "\b\f\n\r\t"},
      {R"("\u00e9")", "\xC3\xA9"},
      {R"("\u0041\u20AC")", "A\xE2\x82\xAC"},
      {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},
      {R"("x\u0000y")", "xy"},
      {R"("x\ude00y")", "xy"},
      {R"("x\ud83dy")", "xy"},
      {R"("\q")", "q"},
      {"\"unterminated", "unterminated"},
      {"\"ends in backslash\\", "ends in backslash"},
      {"\"short \\u12", "short 12"},
  };
  for (const Case& c : cases) {
    Parsed doc(c.text);
    ASSERT_NE(doc.root, nullptr) << c.text;
    EXPECT_EQ(doc.root->type, RIG_JSON_STRING);
    EXPECT_EQ(std::string(doc.root->valueString), c.value) << c.text;
  }
}

TEST(RigJson, RejectsMalformedDocumentsAtTheFailingPosition) {
  struct Case {
    const char* text;
    // Each failure leaves rigJsonGetError pointing into the input where parsing stopped. An empty
    // rest means it stopped at the end.
    const char* rest;  // the text from the error position
  } cases[] = {
      {"", ""},
      {"  @", "@"},
      {"[1, 2", ""},
      {"[1 2]", "2]"},
      {"{\"a\" 1}", "1}"},
      {"{\"a\": 1", ""},
      {"{a: 1}", "a: 1}"},
      {"{\"a\": [1, x]}", "x]}"},
      {"{\"a\": 1,}", "}"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rigJsonCreate(c.text), nullptr) << c.text;
    ASSERT_NE(rigJsonGetError(), nullptr) << c.text;
    EXPECT_STREQ(rigJsonGetError(), c.rest) << c.text;
  }
}

TEST(RigJson, NestingIsBoundedInsteadOfExhaustingTheStack) {
  // 200 KB of brackets: the parse fails where the nesting passes 512 levels.
  const std::string deep(200 * 1024, '[');
  EXPECT_EQ(rigJsonCreate(deep.c_str()), nullptr);
  ASSERT_NE(rigJsonGetError(), nullptr);
  // The error points 512 characters in, at the 513th '['.
  EXPECT_EQ(rigJsonGetError() - deep.c_str(), 512);
  const std::string objects = [] {
    std::string t;
    for (int i = 0; i < 20000; ++i) t += "{\"a\":";
    return t;
  }();
  // Nested objects are held to the same bound.
  EXPECT_EQ(rigJsonCreate(objects.c_str()), nullptr);

  // 512 levels still parse, and the tree is released without recursion.
  const std::string limit = std::string(512, '[') + std::string(512, ']');
  Parsed doc(limit.c_str());
  ASSERT_NE(doc.root, nullptr);
  int depth = 0;
  // Each nested array is the first child of the one around it, so following child 512 times
  // reaches the innermost.
  for (const RigJson* v = doc.root; v; v = v->child) ++depth;
  EXPECT_EQ(depth, 512);
}

TEST(RigJson, TrailingTextIgnoredAndErrorCleared) {
  Parsed doc("{\"a\": 1} trailing ]]");
  ASSERT_NE(doc.root, nullptr);
  // A successful parse resets the error left by earlier failed parses in this program.
  EXPECT_EQ(rigJsonGetError(), nullptr);
  EXPECT_EQ(rigJsonGetInt(doc.root, "a", 0), 1);
}

TEST(RigJson, LookupsIgnoreCaseAndFallBackToDefaults) {
  Parsed doc(R"({"ScaleX": 2.5, "name": "n", "flag": true, "num": 7})");
  ASSERT_NE(doc.root, nullptr);
  // Key lookup ignores case, so "scaleX" and "SCALEX" both find "ScaleX".
  EXPECT_FLOAT_EQ(rigJsonGetFloat(doc.root, "scaleX", 1), 2.5f);
  EXPECT_FLOAT_EQ(rigJsonGetFloat(doc.root, "SCALEX", 1), 2.5f);
  EXPECT_FLOAT_EQ(rigJsonGetFloat(doc.root, "scaleY", 1), 1);
  EXPECT_STREQ(rigJsonGetString(doc.root, "NAME", "d"), "n");
  EXPECT_STREQ(rigJsonGetString(doc.root, "missing", "d"), "d");
  // The int lookup of true gives 1, from the valueInt set on true values.
  EXPECT_EQ(rigJsonGetInt(doc.root, "flag", 0), 1);
  // A child of another type yields that field as it is.
  EXPECT_FLOAT_EQ(rigJsonGetFloat(doc.root, "name", 9), 0);
  EXPECT_EQ(rigJsonGetString(doc.root, "num", "d"), nullptr);
  // A null key finds nothing.
  EXPECT_EQ(rigJsonGetItem(doc.root, nullptr), nullptr);
}

TEST(RigJson, TextWithoutTerminatorInsideIsNeverReadPast) {
  // A buffer holding exactly a truncated document: the parser stops at its end.
  const char source[] = "{\"bones\": [{\"name\": \"ro";
  // The copy sits in a heap block of exactly its size, terminator included, so any read past the
  // truncated text leaves the allocation.
  char* text = new char[sizeof source];
  std::memcpy(text, source, sizeof source);
  EXPECT_EQ(rigJsonCreate(text), nullptr);
  delete[] text;
}
