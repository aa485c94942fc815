// The message runtime: registration by name, class and instance messages, values, nil and
// unknown selectors.
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "host/host.h"

namespace {

// A runtime object whose class name links it to the "TestCounter" registration below.
class Counter : public host::Object {
 public:
  std::string runtimeClassName() const override { return "TestCounter"; }
  std::int64_t count = 0;
};

// Fills the class with a class method "new" that returns a fresh Counter, and two instance
// methods. "add:times:" takes two arguments, a count the runtime checks before calling, as the
// wrong-count case shows.
void buildCounter(host::RuntimeClass& cls) {
  cls.addClassMethod("new", [](const host::Arguments&) { return host::Value(std::make_shared<Counter>()); });
  cls.addMethod<Counter>("add:times:", [](Counter& self, const host::Arguments& args) {
    // Multiplies the two arguments and adds the product to the running count: 3 and 4 add 12.
    self.count += args[0].integerValue() * args[1].integerValue();
    return host::Value(self.count);
  });
  cls.addMethod<Counter>("count", [](Counter& self, const host::Arguments&) { return host::Value(self.count); });
}

// A namespace-scope registrar registers the class before main for the whole test binary; a
// registrar's end unregisters its class, as TestTemporary shows.
host::ClassRegistrar counterClass("TestCounter", buildCounter);

}  // namespace

TEST(Runtime, ClassAndInstanceMessagesByName) {
  host::Value counter = host::sendClassMessage("TestCounter", "new");
  ASSERT_EQ(counter.type(), host::Value::Type::Object);
  EXPECT_EQ(host::sendMessage(counter, "add:times:", {3, 4}), host::Value(12));
  EXPECT_EQ(host::sendMessage(counter, "count").integerValue(), 12);
  // respondsTo matches the whole selector, so "add:" is not found beside "add:times:".
  EXPECT_TRUE(host::Runtime::shared().respondsTo(counter, "add:times:"));
  EXPECT_FALSE(host::Runtime::shared().respondsTo(counter, "add:"));
  EXPECT_TRUE(host::Runtime::shared().classRespondsTo("TestCounter", "new"));
  EXPECT_FALSE(host::Runtime::shared().classRespondsTo("NoSuchClass", "new"));
}

TEST(Runtime, UnansweredMessagesLogOneLineAndAnswerNil) {
  host::Value counter = host::sendClassMessage("TestCounter", "new");
  // Each case sends a message that cannot be answered and must give nil. logged is a fragment the
  // single log line must contain.
  struct Case {
    const char* what;
    std::function<host::Value()> send;
    const char* logged;  // nullptr: nothing logged
  } cases[] = {
      {"nil receiver", [] { return host::sendMessage(host::Value(), "count"); }, nullptr},
      {"unknown selector", [&] { return host::sendMessage(counter, "explode"); }, "\"explode\" to TestCounter"},
      {"unknown class selector", [] { return host::sendClassMessage("TestCounter", "shared"); }, "\"shared\""},
      {"unknown class", [] { return host::sendClassMessage("NoSuchClass", "shared"); }, "NoSuchClass"},
      {"wrong argument count", [&] { return host::sendMessage(counter, "add:times:", {1}); }, "takes 2 arguments"},
      {"non-object receiver", [] { return host::sendMessage(host::Value(5), "count"); }, "not an object"},
  };
  for (const Case& c : cases) {
    // A capture per case, so each check sees only that case's lines.
    testsupport::LogCapture log;
    EXPECT_TRUE(c.send().isNil()) << c.what;
    if (c.logged) {
      EXPECT_EQ(log.lines().size(), 1u) << c.what;
      EXPECT_TRUE(log.contains(c.logged)) << c.what << ": " << log.text();
    } else {
      EXPECT_EQ(log.text(), "") << c.what;
    }
  }
  // None of the failed sends reached a method. The wrong-count send in particular added nothing,
  // so the count stays 0.
  EXPECT_EQ(host::sendMessage(counter, "count").integerValue(), 0);
}

TEST(Runtime, DuplicateRegistrationIsRefusedAndUnregisterForgets) {
  testsupport::LogCapture log;
  {
    // A second registrar for a taken name logs and registers nothing, and its destruction leaves
    // the original registered.
    host::ClassRegistrar again("TestCounter", nullptr);
    EXPECT_TRUE(log.contains("already registered"));
  }
  // The refused duplicate leaves the original in place when it goes.
  EXPECT_NE(host::Runtime::shared().lookUpClass("TestCounter"), nullptr);
  {
    // A registrar with no builder still registers the name, and unregisters it when it goes.
    host::ClassRegistrar temporary("TestTemporary", nullptr);
    EXPECT_NE(host::Runtime::shared().lookUpClass("TestTemporary"), nullptr);
  }
  EXPECT_EQ(host::Runtime::shared().lookUpClass("TestTemporary"), nullptr);
}

TEST(RuntimeValue, ReadingsAcrossTypes) {
  using host::Value;
  struct Case {
    Value value;
    Value::Type type;
    bool b;
    std::int64_t i;
    double d;
  } cases[] = {
      {Value(), Value::Type::Nil, false, 0, 0.0},
      {Value(nullptr), Value::Type::Nil, false, 0, 0.0},
      {Value(true), Value::Type::Bool, true, 1, 1.0},
      {Value(35), Value::Type::Integer, true, 35, 35.0},
      {Value(std::size_t{3}), Value::Type::Integer, true, 3, 3.0},
      {Value(-2.75), Value::Type::Double, true, -2, -2.75},
      {Value(1e300), Value::Type::Double, true, 0, 1e300},
      {Value("21"), Value::Type::Text, true, 21, 21.0},
      {Value("abc"), Value::Type::Text, false, 0, 0.0},
      {Value(Value::List{1, 2}), Value::Type::List, false, 0, 0.0},
      {Value(Value::Dictionary{{"a", 1}}), Value::Type::Dictionary, false, 0, 0.0},
      {Value(static_cast<const char*>(nullptr)), Value::Type::Nil, false, 0, 0.0},
  };
  // Integer readings truncate toward zero (-2.75 gives -2). 1e300 is beyond the int64 range and
  // reads 0. Text "21" parses, while "abc", lists and dictionaries read as 0 and false.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.describe());
    EXPECT_EQ(c.value.type(), c.type);
    EXPECT_EQ(c.value.boolValue(), c.b);
    EXPECT_EQ(c.value.integerValue(), c.i);
    EXPECT_DOUBLE_EQ(c.value.doubleValue(), c.d);
  }
}

TEST(RuntimeValue, ContainersEqualityAndDescription) {
  using host::Value;
  Value list(Value::List{1, "two", Value::Dictionary{{"k", true}}});
  EXPECT_EQ(list.list().size(), 3u);
  EXPECT_EQ(list.list()[1].text(), "two");
  EXPECT_EQ(list.list()[2]["k"], Value(true));
  EXPECT_TRUE(list.list()[2]["missing"].isNil());
  EXPECT_EQ(list, Value(Value::List{1, "two", Value::Dictionary{{"k", true}}}));
  // Equality compares type as well as value, so integer 1 differs from both 1.0 and true.
  EXPECT_NE(Value(1), Value(1.0));
  EXPECT_NE(Value(1), Value(true));
  // Lists print in parentheses with ", " between items, text in quotes, and dictionaries as {key =
  // value}.
  EXPECT_EQ(list.describe(), "(1, \"two\", {k = true})");
  // Reading a list or text from a value of another type gives an empty result, not a failure.
  EXPECT_TRUE(Value(5).list().empty());
  EXPECT_EQ(Value(5).text(), "");

  auto a = std::make_shared<Counter>();
  // Object values compare by the identity of the object pointed to: the same Counter matches, a
  // second one does not.
  EXPECT_EQ(Value(a), Value(a));
  EXPECT_NE(Value(a), Value(std::make_shared<Counter>()));
  EXPECT_EQ(Value(a).objectAs<Counter>(), a);
  // An object describes itself as its runtime class name in angle brackets, and an empty
  // shared_ptr makes a nil value.
  EXPECT_EQ(Value(a).describe(), "<TestCounter>");
  EXPECT_TRUE(Value(std::shared_ptr<Counter>()).isNil());
}
