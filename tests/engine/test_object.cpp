// Object ids, reference counting, autorelease pools and the pool stack.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas.h"

using namespace canvas;

namespace {

// Records its own destruction by name.
class Tracked : public CCObject {
 public:
  // log is borrowed, and the destructor appends the name, so the order of entries is the order of
  // destruction.
  Tracked(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
  ~Tracked() override { log_->push_back(name_); }

  // The caller gets an object whose only reference has been handed to the current pool. It lives
  // until that pool is popped or drained, unless the caller retains it.
  static Tracked* create(std::vector<std::string>* log, const std::string& name) {
    auto* t = new Tracked(log, name);
    t->autorelease();
    return t;
  }

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

// Each test starts and ends with no pool stack, as a fresh process would.
class PoolTest : public ::testing::Test {
 protected:
  // Purges after every test so that the next test again starts with no pool stack. The pool tests
  // depend on that starting state.
  void TearDown() override { CCPoolStack::purgePoolStack(); }
  std::vector<std::string> destroyed;
};

}  // namespace

// Must stay the first test of this file: it needs to make the process's first object.
TEST(ObjectTest, FirstObjectsGetIdsOneAndTwo) {
  auto* first = new CCObject();
  auto* second = new CCObject();
  // Ids are handed out in creation order, one apart.
  EXPECT_EQ(first->objectId, 1u);
  EXPECT_EQ(second->objectId, 2u);
  first->release();
  second->release();
}

TEST(ObjectTest, NewObjectState) {
  CCObject* o = new CCObject();
  EXPECT_EQ(o->retainCount(), 1u);
  // A fresh object sits in no pool and has no script handle; its single reference belongs to its
  // creator.
  EXPECT_EQ(o->autoreleaseCount, 0u);
  EXPECT_EQ(o->scriptHandle, 0);
  o->retain();
  EXPECT_EQ(o->referenceCount, 2u);
  // retain and release each move referenceCount by one, and retainCount reports the same count.
  o->release();
  EXPECT_EQ(o->referenceCount, 1u);
  o->release();
}

TEST(ObjectTest, BaseCopyIsNullAndEqualityIsIdentity) {
  CCObject* a = new CCObject();
  CCObject* b = new CCObject();
  // The base copy returns null. isEqual compares identity, so two distinct fresh objects are never
  // equal.
  EXPECT_EQ(a->copy(), nullptr);
  EXPECT_TRUE(a->isEqual(a));
  EXPECT_FALSE(a->isEqual(b));
  a->release();
  b->release();
}

TEST(ObjectTest, ReleaseToZeroDestroysAtOnce) {
  std::vector<std::string> destroyed;
  auto* t = new Tracked(&destroyed, "t");
  t->retain();
  // Back to one reference, so nothing is destroyed yet. The next release drops the count to zero
  // and runs the destructor at once, with no pool involved.
  t->release();
  EXPECT_TRUE(destroyed.empty());
  t->release();
  EXPECT_EQ(destroyed, std::vector<std::string>{"t"});
}

TEST(ObjectTest, TypeInfoHashesUpperCasedName) {
  // h = (h * 16777619) ^ upper(c), over "ab": ((0 ^ 'A') * 16777619) ^ 'B'.
  const uint32_t expected = (uint32_t{'A'} * 16777619u) ^ uint32_t{'B'};
  // Worked through: 65 * 16777619 = 1090545235, which fits in 32 bits; XOR with 66 changes only
  // the low bits (83 ^ 66 = 17), giving 1090545169, widened to int64.
  EXPECT_EQ(TypeInfo::hashTypeName("ab"), int64_t{expected});
  EXPECT_EQ(TypeInfo::hashTypeName("AB"), TypeInfo::hashTypeName("ab"));
  // An empty name leaves the hash at its starting value of 0.
  EXPECT_EQ(TypeInfo::hashTypeName(""), 0);
  // A mangled type name still hashes to a non-negative value, so the 32-bit result is not
  // sign-extended into the int64.
  EXPECT_GE(TypeInfo::hashTypeName("N6canvas10CCDirectorE"), 0);
  // classTypeId hashes the typeid name of the class, the same string passed here.
  EXPECT_EQ(TypeInfo::classTypeId<CCArray>(), TypeInfo::hashTypeName(typeid(CCArray).name()));
}

TEST(ObjectTest, EngineVersion) { EXPECT_STREQ(ccEngineVersion(), "canvas 1.0"); }

TEST_F(PoolTest, AutoreleaseBeforeAnyPoolPushesOne) {
  // Purges first so that no pool exists. The autorelease inside create then pushes a pool itself.
  CCPoolStack::purgePoolStack();
  Tracked::create(&destroyed, "a");
  CCPoolStack* stack = CCPoolStack::sharedPoolStack();
  EXPECT_EQ(stack->poolCount(), 1u);
  ASSERT_NE(stack->getCurrentPool(), nullptr);
  // Popping the only pool releases its objects, so "a" is destroyed.
  stack->pop();
  EXPECT_EQ(destroyed, std::vector<std::string>{"a"});
}

TEST_F(PoolTest, PopDestroysUnretainedAndKeepsRetained) {
  CCPoolStack* stack = CCPoolStack::sharedPoolStack();
  stack->push();
  Tracked::create(&destroyed, "dropped");
  Tracked* kept = Tracked::create(&destroyed, "kept");
  // The extra retain outlives the pool: pop releases once, leaving the count at 1 and clearing the
  // autorelease count.
  kept->retain();
  EXPECT_EQ(kept->autoreleaseCount, 1u);
  stack->pop();
  EXPECT_EQ(destroyed, std::vector<std::string>{"dropped"});
  EXPECT_EQ(kept->referenceCount, 1u);
  EXPECT_EQ(kept->autoreleaseCount, 0u);
  kept->release();
  EXPECT_EQ(destroyed.back(), "kept");
}

TEST_F(PoolTest, PopReleasesLastAutoreleasedFirst) {
  CCPoolStack::sharedPoolStack()->push();
  for (const char* name : {"1", "2", "3"}) Tracked::create(&destroyed, name);
  // Entries are released from the newest back to the oldest, so "3" is destroyed first.
  CCPoolStack::sharedPoolStack()->pop();
  EXPECT_EQ(destroyed, (std::vector<std::string>{"3", "2", "1"}));
}

TEST_F(PoolTest, AutoreleasedTwiceHoldsTwoEntries) {
  CCPoolStack* stack = CCPoolStack::sharedPoolStack();
  stack->push();
  auto* t = new Tracked(&destroyed, "twice");
  t->retain();  // the second reference to give up
  // Each autorelease adds one pool entry and raises autoreleaseCount. The pop below therefore
  // releases twice and drops both references.
  t->autorelease();
  t->autorelease();
  EXPECT_EQ(t->autoreleaseCount, 2u);
  EXPECT_EQ(t->referenceCount, 2u);
  EXPECT_EQ(stack->getCurrentPool()->getManagedObjects()->count(), 2u);
  stack->pop();
  EXPECT_EQ(destroyed, std::vector<std::string>{"twice"});
}

TEST_F(PoolTest, PopWithOnePoolEmptiesAndKeepsIt) {
  CCPoolStack* stack = CCPoolStack::sharedPoolStack();
  stack->push();
  CCAutoreleasePool* bottom = stack->getCurrentPool();
  Tracked::create(&destroyed, "a");
  // Popping the last pool drains it but leaves it on the stack, so it stays the current pool for
  // later autoreleases.
  stack->pop();
  EXPECT_EQ(stack->poolCount(), 1u);
  EXPECT_EQ(stack->getCurrentPool(), bottom);
  EXPECT_EQ(bottom->getManagedObjects()->count(), 0u);
  // The emptied pool is reused on the next frame.
  Tracked::create(&destroyed, "b");
  EXPECT_EQ(bottom->getManagedObjects()->count(), 1u);
  stack->pop();
  EXPECT_EQ(destroyed, (std::vector<std::string>{"a", "b"}));
}

TEST_F(PoolTest, PopWithTwoPoolsDropsTheTopOnly) {
  CCPoolStack* stack = CCPoolStack::sharedPoolStack();
  stack->push();
  CCAutoreleasePool* bottom = stack->getCurrentPool();
  Tracked::create(&destroyed, "outer");
  stack->push();
  EXPECT_NE(stack->getCurrentPool(), bottom);
  Tracked::create(&destroyed, "inner");
  // With two pools, pop drains and removes only the top one. The outer pool's object survives
  // until its own pop.
  stack->pop();
  EXPECT_EQ(destroyed, std::vector<std::string>{"inner"});
  EXPECT_EQ(stack->poolCount(), 1u);
  EXPECT_EQ(stack->getCurrentPool(), bottom);
  stack->pop();
  EXPECT_EQ(destroyed, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(PoolTest, ClearAllPoolsDrainsEveryPool) {
  CCPoolStack* stack = CCPoolStack::sharedPoolStack();
  stack->push();
  Tracked::create(&destroyed, "outer");
  stack->push();
  Tracked::create(&destroyed, "inner");
  // clearAllPools drains from the bottom pool upward, hence "outer" before "inner", and leaves
  // both pools on the stack.
  stack->clearAllPools();
  EXPECT_EQ(destroyed, (std::vector<std::string>{"outer", "inner"}));
  EXPECT_EQ(stack->poolCount(), 2u);
}

TEST_F(PoolTest, PurgeDrainsAndNextAccessStartsEmpty) {
  CCPoolStack* stack = CCPoolStack::sharedPoolStack();
  stack->push();
  Tracked::create(&destroyed, "a");
  stack->push();
  Tracked::create(&destroyed, "b");
  // Purging drains every pool and discards the stack. The old pointer must not be used again, so
  // it is fetched anew below.
  CCPoolStack::purgePoolStack();
  EXPECT_EQ(destroyed, (std::vector<std::string>{"a", "b"}));
  // The new stack starts with no pools at all, unlike after a pop, which keeps the last one.
  stack = CCPoolStack::sharedPoolStack();
  EXPECT_EQ(stack->poolCount(), 0u);
  EXPECT_EQ(stack->getCurrentPool(), nullptr);
}

TEST_F(PoolTest, OverReleasedObjectLeavesTheCurrentPool) {
  CCPoolStack* stack = CCPoolStack::sharedPoolStack();
  stack->push();
  Tracked* t = Tracked::create(&destroyed, "over");
  // The pool's reference is given up by mistake: the object goes now, and its entry with it.
  t->release();
  // The release to zero destroys the object while it still had a pool entry. The pool stops
  // listing it, so the later pop has nothing left to release.
  EXPECT_EQ(destroyed, std::vector<std::string>{"over"});
  EXPECT_EQ(stack->getCurrentPool()->getManagedObjects()->count(), 0u);
  stack->pop();  // must not touch the destroyed object
  EXPECT_EQ(destroyed.size(), 1u);
}

TEST_F(PoolTest, DestructorThatAutoreleasesDuringDrain) {
  // An object whose destructor autoreleases another: the drain must take the newcomer too.
  struct Parent : public CCObject {
    std::vector<std::string>* log;
    explicit Parent(std::vector<std::string>* l) : log(l) {}
    ~Parent() override { Tracked::create(log, "child"); }
  };
  CCPoolStack* stack = CCPoolStack::sharedPoolStack();
  stack->push();
  (new Parent(&destroyed))->autorelease();
  stack->pop();
  // Parent logs nothing itself; only the child's destructor writes. The single entry therefore
  // proves the child was released within this same pop.
  EXPECT_EQ(destroyed, std::vector<std::string>{"child"});
  EXPECT_EQ(stack->getCurrentPool()->getManagedObjects()->count(), 0u);
}
