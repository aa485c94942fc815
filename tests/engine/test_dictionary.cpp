// Dictionaries (key kind, replacement, insertion order, long keys, deep copy) and object sets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "engine/canvas.h"

using namespace canvas;

namespace {

// Tests CCDictionary and CCSet through retain counts, lookups, iteration order and log output.
// Each test runs inside a pool pushed in SetUp, so a value made with create() starts at retain
// count 1, held by the pool, and every container entry holding it adds one; the purge in TearDown
// drops those pool references. The keys and intKeys helpers walk a dictionary with its range-for
// iteration and collect string or integer keys in the order that iteration yields them, for
// comparison against insertion order. Log capture is used where a refused insertion must leave a
// line.
class ContainerTest : public ::testing::Test {
 protected:
  void SetUp() override { CCPoolStack::sharedPoolStack()->push(); }
  void TearDown() override { CCPoolStack::purgePoolStack(); }

  static std::vector<std::string> keys(const CCDictionary* d) {
    std::vector<std::string> out;
    for (CCDictElement* e : *d) out.push_back(e->getStringKey());
    return out;
  }
  static std::vector<intptr_t> intKeys(const CCDictionary* d) {
    std::vector<intptr_t> out;
    for (CCDictElement* e : *d) out.push_back(e->intKey);
    return out;
  }
};

}  // namespace

TEST_F(ContainerTest, NewDictionaryFindsNothing) {
  CCDictionary* d = CCDictionary::create();
  EXPECT_EQ(d->count(), 0u);
  EXPECT_EQ(d->objectForKey("a"), nullptr);
  EXPECT_EQ(d->objectForKey(intptr_t{1}), nullptr);
  EXPECT_EQ(d->getKeyKind(), CCDictionary::kKeyKindNone);
  d->removeObjectForKey("a");  // nothing to remove: no effect
  // Removing a null element is likewise a no-op.
  d->removeElement(nullptr);
  EXPECT_EQ(d->firstElement(), nullptr);
}

TEST_F(ContainerTest, FirstInsertionFixesTheKeyKind) {
  struct Case {
    bool stringFirst;
  } cases[] = {{true}, {false}};
  for (const Case& c : cases) {
    CCDictionary* d = CCDictionary::create();
    CCString* v = CCString::create("v");
    testsupport::LogCapture log;
    if (c.stringFirst) {
      d->setObject(v, "7");
      // This second insert uses the other key kind than the first, so it is refused with a log
      // line and the count stays 1.
      d->setObject(v, intptr_t{7});
      EXPECT_EQ(d->getKeyKind(), CCDictionary::kKeyKindString);
      EXPECT_EQ(d->objectForKey(intptr_t{7}), nullptr);
      EXPECT_EQ(d->objectForKey("7"), v);
    } else {
      d->setObject(v, intptr_t{7});
      d->setObject(v, "7");
      EXPECT_EQ(d->getKeyKind(), CCDictionary::kKeyKindInteger);
      EXPECT_EQ(d->objectForKey("7"), nullptr);
      EXPECT_EQ(d->objectForKey(intptr_t{7}), v);
    }
    EXPECT_EQ(d->count(), 1u);
    EXPECT_EQ(v->retainCount(), 2u);  // the pool's and the one entry's
    EXPECT_TRUE(log.contains("key of the other kind refused"));
    // Emptying the dictionary does not put its key kind back to none.
    d->removeAllObjects();
    EXPECT_EQ(d->getKeyKind(), c.stringFirst ? CCDictionary::kKeyKindString : CCDictionary::kKeyKindInteger);
  }
}

TEST_F(ContainerTest, ReplaceAndIterationOrder) {
  CCDictionary* d = CCDictionary::create();
  CCString* a = CCString::create("A");
  CCString* b = CCString::create("B");
  CCString* c = CCString::create("C");
  d->setObject(a, "a");
  d->setObject(b, "b");
  d->setObject(c, "c");
  EXPECT_EQ(keys(d), (std::vector<std::string>{"a", "b", "c"}));

  d->setObject(a, "a");  // same object: entry and order untouched
  EXPECT_EQ(keys(d), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(a->retainCount(), 2u);

  d->setObject(c, "a");  // another object: the key moves to the end
  EXPECT_EQ(keys(d), (std::vector<std::string>{"b", "c", "a"}));
  EXPECT_EQ(d->objectForKey("a"), c);
  // a falls to 1, the pool's alone; c rises to 3: the pool, its own "c" entry and the "a" entry.
  EXPECT_EQ(a->retainCount(), 1u);
  EXPECT_EQ(c->retainCount(), 3u);

  d->removeObjectForKey("b");
  EXPECT_EQ(keys(d), (std::vector<std::string>{"c", "a"}));
  // Removing b's entry released its reference, leaving only the pool's.
  EXPECT_EQ(b->retainCount(), 1u);
}

TEST_F(ContainerTest, IntegerKeysUseTheWholeValue) {
  CCDictionary* d = CCDictionary::create();
  // 2^40 needs more than 32 bits; a lookup that truncated keys to 32 bits would turn it into 0, so
  // the lookup of 0 must miss.
  const intptr_t big = intptr_t{1} << 40;
  CCInteger* x = CCInteger::create(1);
  CCInteger* y = CCInteger::create(2);
  d->setObject(x, big);
  d->setObject(y, intptr_t{-3});
  EXPECT_EQ(d->objectForKey(big), x);
  EXPECT_EQ(d->objectForKey(intptr_t{0}), nullptr);
  EXPECT_EQ(d->objectForKey(intptr_t{-3}), y);
  EXPECT_EQ(intKeys(d), (std::vector<intptr_t>{big, -3}));
  // Integer-keyed elements report an empty string key.
  EXPECT_STREQ(d->firstElement()->getStringKey(), "");
  d->removeObjectForKey(big);
  EXPECT_EQ(d->count(), 1u);
  // Removal released the entry's reference to x, leaving the pool's.
  EXPECT_EQ(x->retainCount(), 1u);
}

TEST_F(ContainerTest, ReplacedObjectOutlivesTheCall) {
  // The new value is held only through the old one: replacing must not free the old one first.
  struct Holder : public CCObject {
    CCObject* held;
    explicit Holder(CCObject* h) : held(h) { held->retain(); }
    ~Holder() override { held->release(); }
  };
  CCDictionary* d = CCDictionary::create();
  auto* inner = new CCString("inner");
  auto* holder = new Holder(inner);
  // From here inner lives only through holder.
  inner->release();
  d->setObject(holder, "k");
  holder->release();  // the dictionary holds the holder alone
  d->setObject(inner, "k");
  EXPECT_EQ(d->objectForKey("k"), inner);
  // The single reference is the dictionary's entry: holder has been destroyed and took its
  // reference to inner with it.
  EXPECT_EQ(inner->retainCount(), 1u);
}

TEST_F(ContainerTest, LongKeysAreKeptWhole) {
  CCDictionary* d = CCDictionary::create();
  const std::string longKey = std::string(300, 'x') + "end";
  // longKey is 303 bytes; sameTail is 10 'y' plus longKey's last 256 bytes, 266 in all, so a key
  // stored only by its tail would merge the two.
  const std::string sameTail = std::string(10, 'y') + longKey.substr(longKey.size() - 256);
  CCString* v = CCString::create("long");
  CCString* w = CCString::create("tail");
  d->setObject(v, longKey);
  d->setObject(w, sameTail);  // same last 256 bytes: must stay a separate key
  EXPECT_EQ(d->count(), 2u);
  EXPECT_EQ(d->objectForKey(longKey), v);
  EXPECT_EQ(d->objectForKey(sameTail), w);
  EXPECT_EQ(std::string(d->firstElement()->getStringKey()), longKey);
  d->setObject(w, longKey);
  EXPECT_EQ(d->count(), 2u);
  EXPECT_EQ(d->objectForKey(longKey), w);
  d->removeObjectForKey(longKey);
  EXPECT_EQ(d->objectForKey(longKey), nullptr);
  // v's entry was replaced under the long key, so only the pool's reference remains.
  EXPECT_EQ(v->retainCount(), 1u);
}

TEST_F(ContainerTest, KeysCompareExactBytes) {
  CCDictionary* d = CCDictionary::create();
  d->setObject(CCString::create("1"), "key");
  EXPECT_EQ(d->objectForKey("Key"), nullptr);
  EXPECT_EQ(d->objectForKey("key "), nullptr);
  // This 5-byte key has a zero byte after "key", so key lengths must be compared as well as the
  // bytes.
  EXPECT_EQ(d->objectForKey(std::string("key\0x", 5)), nullptr);
  testsupport::LogCapture log;
  // The empty key and the null value are both refused: the count stays 1 and each writes one log
  // line.
  d->setObject(CCString::create("e"), "");
  d->setObject(nullptr, "n");
  EXPECT_EQ(d->count(), 1u);
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(ContainerTest, ValueForKeyReturnsOnlyStrings) {
  CCDictionary* d = CCDictionary::create();
  d->setObject(CCString::create("text"), "s");
  d->setObject(CCInteger::create(5), "i");
  EXPECT_STREQ(d->valueForKey("s")->cString(), "text");
  CCString* fromInteger = d->valueForKey("i");
  ASSERT_NE(fromInteger, nullptr);
  // A non-string value gives an empty string rather than null, as an absent key does.
  EXPECT_EQ(fromInteger->length(), 0u);
  EXPECT_EQ(d->valueForKey("absent")->length(), 0u);
}

TEST_F(ContainerTest, DeepCopyKeepsKeysAndOrder) {
  CCDictionary* d = CCDictionary::create();
  d->setObject(CCString::create("1"), "b");
  d->setObject(CCString::create("2"), "a");
  d->setObject(CCInteger::create(3), "z");  // cannot be copied: left out
  testsupport::LogCapture log;
  auto* copy = static_cast<CCDictionary*>(d->copy());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(keys(copy), (std::vector<std::string>{"b", "a"}));
  // The copy holds new string objects that are equal in content, each at count 1 and owned only by
  // the copy.
  EXPECT_NE(copy->objectForKey("b"), d->objectForKey("b"));
  EXPECT_TRUE(copy->objectForKey("b")->isEqual(d->objectForKey("b")));
  EXPECT_EQ(copy->objectForKey("b")->retainCount(), 1u);
  EXPECT_TRUE(log.contains("cannot be copied"));
  // The caller releases each copy itself.
  copy->release();

  CCDictionary* ints = CCDictionary::create();
  ints->setObject(CCString::create("x"), intptr_t{9});
  auto* intCopy = static_cast<CCDictionary*>(ints->copy());
  EXPECT_STREQ(static_cast<CCString*>(intCopy->objectForKey(intptr_t{9}))->cString(), "x");
  intCopy->release();

  // An empty dictionary copies to one that still has no key kind.
  auto* empty = static_cast<CCDictionary*>(CCDictionary::create()->copy());
  EXPECT_EQ(empty->count(), 0u);
  EXPECT_EQ(empty->getKeyKind(), CCDictionary::kKeyKindNone);
  empty->release();
}

TEST_F(ContainerTest, DestroyingReleasesValues) {
  // Made with new rather than create, so the release below destroys it at once and its values are
  // released.
  auto* d = new CCDictionary();
  CCString* v = CCString::create("v");
  d->setObject(v, "a");
  d->setObject(v, "b");
  // One pool reference plus one per key the value is stored under: 1 + 2 = 3.
  EXPECT_EQ(v->retainCount(), 3u);
  d->release();
  EXPECT_EQ(v->retainCount(), 1u);
}

TEST_F(ContainerTest, SetRetainsOnceAndOrdersByAddress) {
  CCSet* s = new CCSet();
  EXPECT_EQ(s->anyObject(), nullptr);
  CCString* a = CCString::create("a");
  CCString* b = CCString::create("b");
  s->addObject(a);
  // A duplicate add and a null add change nothing, so a is retained only once by the set.
  s->addObject(a);
  s->addObject(nullptr);
  EXPECT_EQ(s->count(), 1u);
  EXPECT_EQ(a->retainCount(), 2u);
  s->addObject(b);
  // Members are ordered by address, so anyObject gives the lower-addressed of the two.
  EXPECT_EQ(s->anyObject(), a < b ? a : b);
  const CCSet* readOnly = s;
  std::vector<CCObject*> order(readOnly->begin(), readOnly->end());
  ASSERT_EQ(order.size(), 2u);
  EXPECT_TRUE(order[0] < order[1]);

  // The copy retains each member again, taking a from 2 to 3, and releasing the copy brings a back
  // to 2.
  CCSet* copy = s->copy();
  EXPECT_EQ(copy->count(), 2u);
  EXPECT_EQ(a->retainCount(), 3u);
  copy->release();
  EXPECT_EQ(a->retainCount(), 2u);

  // Removing a member releases the set's reference to it.
  s->removeObject(a);
  s->removeObject(a);  // no longer a member: nothing more released
  EXPECT_FALSE(s->containsObject(a));
  EXPECT_TRUE(s->containsObject(b));
  EXPECT_EQ(a->retainCount(), 1u);
  // Releasing the set drops its reference to b, which leaves the pool's alone.
  s->release();
  EXPECT_EQ(b->retainCount(), 1u);
}

TEST_F(ContainerTest, VisitorsReachTheirOwnOperation) {
  struct Recorder : public CCDataVisitor {
    std::string seen;
    void visitObject(const CCObject*) override { seen += "object "; }
    void visit(const CCBool*) override { seen += "bool "; }
    void visit(const CCInteger*) override { seen += "integer "; }
    void visit(const CCFloatNumber*) override { seen += "float "; }
    void visit(const CCDouble*) override { seen += "double "; }
    void visit(const CCString*) override { seen += "string "; }
    void visit(const CCArray*) override { seen += "array "; }
    void visit(const CCDictionary*) override { seen += "dictionary "; }
    void visit(const CCSet*) override { seen += "set "; }
  } r;
  CCSet set;
  CCObject* objects[] = {CCBool::create(true),      CCInteger::create(1),   CCFloatNumber::create(1.5f),
                         CCDouble::create(2.5),     CCString::create("s"),  CCArray::create(),
                         CCDictionary::create(),    &set,                   new CCObject()};
  // Each object's acceptVisitor must reach the overload for its own type, while the plain CCObject
  // reaches visitObject.
  for (CCObject* o : objects) o->acceptVisitor(r);
  // The plain CCObject was made with new, so it is released by hand.
  objects[8]->release();
  EXPECT_EQ(r.seen, "bool integer float double string array dictionary set object ");
}
