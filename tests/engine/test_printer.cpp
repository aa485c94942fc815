// The pretty printer's exact output for scalars and nested containers.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/canvas.h"

using namespace canvas;

namespace {

class PrinterTest : public ::testing::Test {
 protected:
  // Each test gets its own autorelease pool for the objects made by create(); purging the stack
  // afterwards releases them.
  void SetUp() override { CCPoolStack::sharedPoolStack()->push(); }
  void TearDown() override { CCPoolStack::purgePoolStack(); }

  // The object calls back into the visitor for its own type, and the printer builds its text as it
  // is visited.
  std::string print(CCObject* object, int level = 0) {
    CCPrettyPrinter printer(level);
    object->acceptVisitor(printer);
    return printer.getResult();
  }

  CCArray* arrayOf(std::initializer_list<CCObject*> objects) {
    CCArray* array = CCArray::create();
    for (CCObject* o : objects) array->addObject(o);
    return array;
  }
};

}  // namespace

TEST_F(PrinterTest, Scalars) {
  struct Case {
    CCObject* value;
    const char* expected;
  } cases[] = {
      {CCBool::create(true), "true"},       {CCBool::create(false), "false"},
      {CCInteger::create(-42), "-42"},      {CCFloatNumber::create(1.5f), "1.500000"},
      {CCDouble::create(0.25), "0.250000"}, {CCString::create("plain text"), "plain text"},
  };
  // Floats and doubles both print with six decimals, as in printf's %f.
  for (const Case& c : cases) EXPECT_EQ(print(c.value), c.expected);

  CCObject* plain = new CCObject();
  char address[32];
  // An object of no printable type prints as its address, formatted as printf's %p.
  std::snprintf(address, sizeof(address), "%p", static_cast<void*>(plain));
  EXPECT_EQ(print(plain), address);
  plain->release();
}

TEST_F(PrinterTest, ArrayOfTwoIntegers) {
  EXPECT_EQ(print(arrayOf({CCInteger::create(1), CCInteger::create(2)})),
            "\n<array>\n\t00: 1\n\t01: 2\n</array>");
  // An empty array still leaves a blank line between its tags.
  EXPECT_EQ(print(CCArray::create()), "\n<array>\n\n</array>");
}

TEST_F(PrinterTest, DictionaryAndSet) {
  CCDictionary* dict = CCDictionary::create();
  dict->setObject(CCString::create("x"), "a");
  EXPECT_EQ(print(dict), "\n<dict>\n\ta: x\n</dict>");

  CCDictionary* byNumber = CCDictionary::create();
  byNumber->setObject(CCInteger::create(5), intptr_t(3));
  // A dictionary keyed by an integer prints nothing before the colon.
  EXPECT_EQ(print(byNumber), "\n<dict>\n\t: 5\n</dict>");

  CCSet* set = new CCSet();
  set->addObject(CCBool::create(true));
  // Unlike arrays and dictionaries, a set's text ends with a newline.
  EXPECT_EQ(print(set), "\n<set>\n\ttrue\n</set>\n");
  set->release();
}

TEST_F(PrinterTest, NestedContainersIndentOneLevelDeeper) {
  CCArray* inner = arrayOf({CCString::create("in")});
  CCArray* outer = arrayOf({CCInteger::create(7), inner});
  // A nested container follows its index prefix and a newline, and its tags are indented one tab
  // deeper than its parent's entries.
  EXPECT_EQ(print(outer), "\n<array>\n\t00: 7\n\t01: \n\t<array>\n\t\t00: in\n\t</array>\n</array>");
  // A printer that starts deeper indents everything by its level.
  EXPECT_EQ(print(inner, 2), "\n\t\t<array>\n\t\t\t00: in\n\t\t</array>");
}

TEST_F(PrinterTest, IndexPrefixesWidenPastTwoDigits) {
  CCArray* array = CCArray::create();
  // 101 entries give indices 0 to 100, so the last prefix needs three digits.
  for (int i = 0; i < 101; ++i) array->addObject(CCInteger::create(i));
  const std::string text = print(array);
  // Prefixes are zero-padded to two digits.
  EXPECT_NE(text.find("\n\t09: 9\n\t10: 10\n"), std::string::npos);
  EXPECT_NE(text.find("\n\t100: 100\n</array>"), std::string::npos);
}

TEST_F(PrinterTest, ClearAndIndentLevel) {
  CCPrettyPrinter printer(-3);  // negative levels have no indent
  CCInteger::create(1)->acceptVisitor(printer);
  EXPECT_EQ(printer.getResult(), "1");
  // clear() empties the text; setIndentLevel applies to the next visit.
  printer.clear();
  EXPECT_EQ(printer.getResult(), "");
  printer.setIndentLevel(1);
  arrayOf({CCInteger::create(3)})->acceptVisitor(printer);
  EXPECT_EQ(printer.getResult(), "\n\t<array>\n\t\t00: 3\n\t</array>");
}
