// Object arrays, their record, pointer arrays and ccNextPowerOfTwo.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "engine/canvas.h"

using namespace canvas;

namespace {

// Appends its name to a shared log when destroyed, so tests can check which objects died and in
// what order.
class Tracked : public CCObject {
 public:
  Tracked(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
  ~Tracked() override { log_->push_back(name_); }

 private:
  // Points at the fixture's destroyed vector, which must outlive every Tracked; TearDown purges
  // the pools while the fixture is still alive.
  std::vector<std::string>* log_;
  std::string name_;
};

// A copyable value for deep-copy checks.
class Value : public CCObject {
 public:
  explicit Value(int v) : value(v) {}
  // The copy target is ignored. Each copy is a new Value with a count of 1, which the deep-copy
  // test relies on.
  CCObject* copyWithTarget(CCCopyTarget*) override { return new Value(value); }
  int value;
};

class ArrayTest : public ::testing::Test {
 protected:
  // Each test gets its own pool for autoreleased objects, and TearDown purges every pool so they
  // are released before the next test.
  void SetUp() override { CCPoolStack::sharedPoolStack()->push(); }
  void TearDown() override { CCPoolStack::purgePoolStack(); }

  // An owned object whose only holder will be the array it is added to.
  Tracked* make(const char* name) {
    auto* t = new Tracked(&destroyed, name);
    // The pool holds the only reference until the object is added somewhere, so one array entry
    // brings its count to 2.
    t->autorelease();
    return t;
  }
  // Copies the element pointers so whole arrays can be compared in one expectation.
  static std::vector<CCObject*> items(const CCArray* a) { return {a->begin(), a->end()}; }

  std::vector<std::string> destroyed;
};

}  // namespace

TEST_F(ArrayTest, CapacityStartsAtOneAndDoubles) {
  CCArray* a = CCArray::create();
  EXPECT_EQ(a->count(), 0u);
  EXPECT_EQ(a->data->capacity, 1u);
  // Capacity after each of five adds doubles only when full: 1, then 2, then 4, stays 4 for the
  // fourth, then 8.
  const unsigned int expected[] = {1, 2, 4, 4, 8};
  for (unsigned int capacity : expected) {
    a->addObject(make("x"));
    EXPECT_EQ(a->data->capacity, capacity);
  }
  // Emptying keeps the grown capacity, and a requested capacity of 0 still yields 1.
  a->removeAllObjects();
  EXPECT_EQ(a->data->capacity, 8u);
  EXPECT_EQ(CCArray::createWithCapacity(0)->data->capacity, 1u);
  EXPECT_EQ(CCArray::createWithCapacity(5)->data->capacity, 5u);
}

TEST_F(ArrayTest, ContainersRetainAndReleaseOnRemoval) {
  CCArray* a = CCArray::create();
  auto* t = new Tracked(&destroyed, "t");
  a->addObject(t);
  // One reference comes from new and one from the array.
  EXPECT_EQ(t->retainCount(), 2u);
  a->removeObject(t, false);  // the flag keeps the array's reference with the caller
  EXPECT_EQ(t->retainCount(), 2u);
  // The caller now owns the array's old reference, so this release leaves 1. The re-add raises it
  // to 2, the next release leaves the array as sole holder, and removing it then destroys the
  // object.
  t->release();
  a->addObject(t);
  t->release();
  a->removeObject(t);
  EXPECT_EQ(destroyed, std::vector<std::string>{"t"});
}

TEST_F(ArrayTest, LookupsAndMissingObjects) {
  CCArray* a = CCArray::create();
  EXPECT_EQ(a->lastObject(), nullptr);
  Tracked* x = make("x");
  Tracked* y = make("y");
  Tracked* absent = make("absent");
  a->addObject(x);
  a->addObject(y);
  EXPECT_EQ(a->indexOfObject(y), 1u);
  EXPECT_EQ(a->indexOfObject(absent), kInvalidIndex);
  EXPECT_TRUE(a->containsObject(x));
  EXPECT_FALSE(a->containsObject(absent));
  EXPECT_EQ(a->lastObject(), y);
  EXPECT_EQ(a->objectAtIndex(0), x);
  testsupport::LogCapture log;
  // An index past the end returns null and logs a message rather than failing.
  EXPECT_EQ(a->objectAtIndex(2), nullptr);
  EXPECT_TRUE(log.contains("Canvas: CCArray::objectAtIndex"));
}

TEST_F(ArrayTest, DestroyingReleasesLastFirst) {
  auto* a = new CCArray();
  for (const char* name : {"1", "2", "3"}) {
    auto* t = new Tracked(&destroyed, name);
    a->addObject(t);
    // After this release the array is each object's only holder, so destroying the array destroys
    // them.
    t->release();
  }
  a->release();
  EXPECT_EQ(destroyed, (std::vector<std::string>{"3", "2", "1"}));
}

TEST_F(ArrayTest, RemoveAllReleasesLastFirstAndRemoveLast) {
  CCArray* a = CCArray::create();
  // Retaining the array keeps it alive when the pool is popped. The pop drops the pool's
  // references, so the array becomes the only holder and each removal below destroys at once.
  a->retain();
  for (const char* name : {"1", "2", "3", "4"}) a->addObject(make(name));
  CCPoolStack::sharedPoolStack()->pop();
  a->removeLastObject();
  EXPECT_EQ(destroyed, std::vector<std::string>{"4"});
  a->removeObjectAtIndex(0);
  EXPECT_EQ(destroyed, (std::vector<std::string>{"4", "1"}));
  // With 2 and 3 left, removing all releases from the end, so 3 dies before 2.
  a->removeAllObjects();
  EXPECT_EQ(destroyed, (std::vector<std::string>{"4", "1", "3", "2"}));
  EXPECT_EQ(a->count(), 0u);
  a->release();
}

TEST_F(ArrayTest, RemoveObjectTakesFirstOccurrenceOnly) {
  CCArray* a = CCArray::create();
  Tracked* x = make("x");
  Tracked* y = make("y");
  a->addObject(x);
  a->addObject(y);
  a->addObject(x);
  // Only the first x goes, so [x, y, x] becomes [y, x].
  a->removeObject(x);
  EXPECT_EQ(items(a), (std::vector<CCObject*>{y, x}));
  EXPECT_EQ(x->retainCount(), 2u);  // the pool's and the remaining entry's
}

TEST_F(ArrayTest, InsertAtFrontMiddleAndEnd) {
  CCArray* a = CCArray::create();
  Tracked* b = make("b");
  Tracked* d = make("d");
  Tracked* front = make("front");
  Tracked* mid = make("mid");
  a->addObject(b);
  a->addObject(d);
  a->insertObjectAtIndex(front, 0);
  a->insertObjectAtIndex(mid, 2);
  Tracked* end = make("end");
  a->insertObjectAtIndex(end, a->count());  // index == count appends
  EXPECT_EQ(items(a), (std::vector<CCObject*>{front, b, mid, d, end}));
}

TEST_F(ArrayTest, ReplaceKeepsCountAndSurvivesSelfReplacement) {
  CCArray* a = CCArray::create();
  a->retain();
  a->addObject(make("old"));
  a->addObject(make("other"));
  CCPoolStack::sharedPoolStack()->pop();
  CCObject* other = a->objectAtIndex(1);
  // Replacing an element with itself while the array holds its only reference must neither destroy
  // it nor change its count of 1.
  a->replaceObjectAtIndex(1, other);  // the array is its only holder
  EXPECT_TRUE(destroyed.empty());
  EXPECT_EQ(other->retainCount(), 1u);
  auto* fresh = new Tracked(&destroyed, "new");
  a->replaceObjectAtIndex(0, fresh);
  // The fresh object's count is 1 from new plus 1 from the array. After this release the array is
  // its only holder, and the replaced "old" has already died.
  fresh->release();
  EXPECT_EQ(destroyed, std::vector<std::string>{"old"});
  EXPECT_EQ(a->count(), 2u);
  EXPECT_EQ(a->objectAtIndex(0), fresh);
  a->release();
}

TEST_F(ArrayTest, CreateWithObjectsAndAddFromArray) {
  // A null first object yields no array.
  EXPECT_EQ(CCArray::createWithObjects(nullptr, nullptr), nullptr);
  Tracked* x = make("x");
  Tracked* y = make("y");
  CCArray* a = CCArray::createWithObjects(x, y, nullptr);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(items(a), (std::vector<CCObject*>{x, y}));
  CCArray* b = CCArray::createWithObjects(y, nullptr);
  b->addObjectsFromArray(a);
  EXPECT_EQ(items(b), (std::vector<CCObject*>{y, x, y}));
  // Each element of a removes one occurrence from b: x goes, then the first y, leaving [y]. x
  // keeps the pool's and a's references.
  b->removeObjectsInArray(a);
  EXPECT_EQ(items(b), std::vector<CCObject*>{y});
  EXPECT_EQ(x->retainCount(), 2u);
}

TEST_F(ArrayTest, InitDropsContents) {
  CCArray* a = CCArray::createWithCapacity(8);
  a->addObject(new Tracked(&destroyed, "t"));
  a->objectAtIndex(0)->release();
  // init releases the contents and shrinks capacity back to 1 from 8.
  EXPECT_TRUE(a->init());
  EXPECT_EQ(destroyed, std::vector<std::string>{"t"});
  EXPECT_EQ(a->data->capacity, 1u);
}

TEST_F(ArrayTest, DeepCopyCopiesEachElement) {
  CCArray* a = CCArray::create();
  auto* v1 = new Value(1);
  auto* v2 = new Value(2);
  a->addObject(v1);
  a->addObject(v2);
  v1->release();
  v2->release();
  auto* copy = static_cast<CCArray*>(a->copy());
  ASSERT_NE(copy, nullptr);
  // The copy comes back with a count of 1 and is not autoreleased, so the caller releases it. Its
  // capacity equals the element count, 2.
  EXPECT_EQ(copy->retainCount(), 1u);
  EXPECT_EQ(copy->autoreleaseCount, 0u);
  ASSERT_EQ(copy->count(), 2u);
  EXPECT_EQ(copy->data->capacity, 2u);
  for (unsigned int i = 0; i < 2; ++i) {
    auto* c = static_cast<Value*>(copy->objectAtIndex(i));
    EXPECT_NE(c, a->objectAtIndex(i));
    EXPECT_EQ(c->value, static_cast<int>(i + 1));
    EXPECT_EQ(c->retainCount(), 1u);
  }
  copy->release();
  auto* empty = static_cast<CCArray*>(CCArray::create()->copy());
  EXPECT_EQ(empty->data->capacity, 1u);
  empty->release();
}

TEST_F(ArrayTest, DeepCopyLeavesOutUncopyableElements) {
  CCArray* a = CCArray::create();
  // A Tracked has no copyWithTarget override, so it is left out of the copy and logged, while the
  // Value still copies.
  a->addObject(make("plain"));
  auto* v = new Value(7);
  a->addObject(v);
  v->release();
  testsupport::LogCapture log;
  auto* copy = static_cast<CCArray*>(a->copy());
  ASSERT_EQ(copy->count(), 1u);
  EXPECT_EQ(static_cast<Value*>(copy->objectAtIndex(0))->value, 7);
  EXPECT_TRUE(log.contains("cannot be copied"));
  copy->release();
}

TEST(ObjectArrayRecordTest, NewFreeAndEnsureCapacity) {
  ccObjectArray* arr = ccObjectArrayNew(0);
  ASSERT_NE(arr, nullptr);
  EXPECT_EQ(arr->capacity, 1u);
  EXPECT_EQ(arr->count, 0u);
  // With count 0 and capacity 1, room for 5 more doubles capacity from 1 to 2 to 4 to 8.
  EXPECT_TRUE(ccObjectArrayEnsureExtraCapacity(arr, 5));
  EXPECT_EQ(arr->capacity, 8u);
  auto* o = new CCObject();
  ccObjectArrayAppend(arr, o);
  EXPECT_TRUE(ccObjectArrayContains(arr, o));
  EXPECT_EQ(o->retainCount(), 2u);
  // Freeing takes the pointer by reference, nulls it and releases each element, dropping o back to
  // 1.
  ccObjectArrayFree(arr);
  EXPECT_EQ(arr, nullptr);
  EXPECT_EQ(o->retainCount(), 1u);
  ccObjectArrayFree(arr);  // null does nothing
  o->release();
}

TEST(PointerArrayTest, AppendKeepsRoomAndRemoveKeepsOrder) {
  ccPointerArray* arr = ccPointerArrayNew(0);
  ASSERT_NE(arr, nullptr);
  int values[5] = {};
  for (int& v : values) {
    EXPECT_TRUE(ccPointerArrayAppendWithResize(arr, &v));
    // Each append leaves at least one spare slot, so count stays below capacity.
    EXPECT_LT(arr->count, arr->capacity);
  }
  // Removal shifts later items down to keep their order, and removing a pointer no longer present
  // changes nothing.
  ccPointerArrayRemove(arr, &values[1]);
  ccPointerArrayRemove(arr, &values[1]);  // absent now: no change
  ASSERT_EQ(arr->count, 4u);
  const void* expected[] = {&values[0], &values[2], &values[3], &values[4]};
  for (unsigned int i = 0; i < 4; ++i) EXPECT_EQ(arr->items[i], expected[i]);
  EXPECT_TRUE(ccPointerArrayContains(arr, &values[4]));
  EXPECT_FALSE(ccPointerArrayContains(arr, &values[1]));
  ccPointerArrayRemoveAll(arr);
  EXPECT_EQ(arr->count, 0u);
  ccPointerArrayFree(arr);
  ccPointerArrayFree(nullptr);
}

TEST(NextPowerOfTwoTest, Table) {
  // 0 maps to 0, exact powers of two map to themselves up to 0x80000000, the largest 32-bit one,
  // and other values round up to the next power.
  const struct {
    unsigned int in, out;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {33, 64}, {1024, 1024}, {1025, 2048}, {0x80000000u, 0x80000000u}};
  for (const auto& c : cases) EXPECT_EQ(ccNextPowerOfTwo(c.in), c.out) << c.in;
}
