// The engine's notification centre: observer rules, sender filtering and posting on a snapshot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/canvas.h"

using namespace canvas;

namespace {

// Records what it receives, as "<tag>:<object id or null>".
class Listener : public CCObject {
 public:
  // Keeps a borrowed pointer to the fixture's log, so every listener in a test writes into one
  // shared vector in call order, and the tag at the front of each entry tells the listeners apart.
  Listener(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}

  void onFirst(CCObject* object) { record("first", object); }
  void onSecond(CCObject* object) { record("second", object); }
  // Removes its own observer of "ping" while being called.
  void onRemoveSelf(CCObject* object) {
    record("self", object);
    // Goes through the shared centre instead of a stored pointer, so it reaches whichever centre
    // is current. The snapshot test checks that observers registered after this one still run in
    // the same post.
    CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, "ping");
  }
  // Registers another listener for the same name while being called.
  void onAddOther(CCObject* object) {
    record("adder", object);
    // Registers `other` with no sender filter. `other` must be set before the post that triggers
    // this callback, as PostingWorksOnASnapshot does through `adder->other`.
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        other, callfuncO_selector(Listener::onFirst), "ping", nullptr);
  }

  Listener* other = nullptr;

 private:
  void record(const char* what, CCObject* object) {
    // A null object is written as "null" instead of an id, so an entry such as "a.first:null"
    // shows whether the post or the sender filter supplied the object.
    log_->push_back(tag_ + "." + what + ":" + (object ? std::to_string(object->objectId) : "null"));
  }

  std::vector<std::string>* log_;
  std::string tag_;
};

class NotificationCenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Pushes an autorelease pool before the test body, so anything autoreleased during the test
    // has a pool to go into. TearDown purges the whole stack afterwards.
    CCPoolStack::sharedPoolStack()->push();
    center = CCNotificationCenter::sharedNotificationCenter();
  }
  void TearDown() override {
    // Purges the centre before releasing the listeners, so no registration still names a listener
    // when it is destroyed. The pool stack is purged last.
    CCNotificationCenter::purgeNotificationCenter();
    for (Listener* l : listeners) l->release();
    CCPoolStack::purgePoolStack();
  }

  Listener* listener(const char* tag) {
    // Each listener starts with one reference, owned by the fixture and given up in TearDown.
    // Tests therefore never release listeners themselves.
    listeners.push_back(new Listener(&log, tag));
    return listeners.back();
  }
  std::string id(CCObject* o) { return std::to_string(o->objectId); }

  CCNotificationCenter* center = nullptr;
  std::vector<Listener*> listeners;
  std::vector<std::string> log;
};

}  // namespace

TEST_F(NotificationCenterTest, SharedCentreIsOneAndPurgeMakesANewOne) {
  EXPECT_EQ(CCNotificationCenter::sharedNotificationCenter(), center);
  Listener* a = listener("a");
  center->addObserver(a, callfuncO_selector(Listener::onFirst), "ping", nullptr);
  // Purging drops every registration made with the old centre. The next sharedNotificationCenter
  // call yields a centre with no observers, so the post below reaches nobody.
  CCNotificationCenter::purgeNotificationCenter();
  center = CCNotificationCenter::sharedNotificationCenter();
  center->postNotification("ping");
  EXPECT_TRUE(log.empty());
}

TEST_F(NotificationCenterTest, SecondObserverOfTheSameNameByTheSameTargetIsIgnored) {
  Listener* a = listener("a");
  center->addObserver(a, callfuncO_selector(Listener::onFirst), "ping", nullptr);
  // The centre matches observers by target and name only, so this second registration with
  // onSecond is dropped. The post then calls onFirst exactly once.
  center->addObserver(a, callfuncO_selector(Listener::onSecond), "ping", nullptr);
  EXPECT_TRUE(center->observerExisted(a, "ping"));
  EXPECT_FALSE(center->observerExisted(a, "pong"));
  center->postNotification("ping");
  EXPECT_EQ(log, (std::vector<std::string>{"a.first:null"}));
}

TEST_F(NotificationCenterTest, SenderFilterTable) {
  CCObject* objectA = new CCObject();
  CCObject* objectB = new CCObject();
  Listener* filtered = listener("filtered");
  Listener* open = listener("open");
  // objectA is the sender filter: this observer only hears posts whose object is objectA or null.
  center->addObserver(filtered, callfuncO_selector(Listener::onFirst), "ping", objectA);
  center->addObserver(open, callfuncO_selector(Listener::onFirst), "ping", nullptr);

  struct Case {
    CCObject* posted;
    std::vector<std::string> expected;
  } cases[] = {
      // A post with no object hands the filtered observer its own object.
      {nullptr, {"filtered.first:" + id(objectA), "open.first:null"}},
      {objectA, {"filtered.first:" + id(objectA), "open.first:" + id(objectA)}},
      {objectB, {"open.first:" + id(objectB)}},
  };
  // The log is cleared before each case, so each expected vector covers one post only. Observers
  // run in registration order, so "filtered" comes before "open".
  for (const Case& c : cases) {
    log.clear();
    center->postNotification("ping", c.posted);
    EXPECT_EQ(log, c.expected);
  }
  log.clear();
  // Posting a name nobody registered calls nothing and leaves the log empty.
  center->postNotification("nobody listens");
  EXPECT_TRUE(log.empty());
  objectA->release();
  objectB->release();
}

TEST_F(NotificationCenterTest, PostingWorksOnASnapshot) {
  Listener* first = listener("first");
  Listener* remover = listener("remover");
  Listener* later = listener("later");
  Listener* adder = listener("adder");
  Listener* newcomer = listener("new");
  adder->other = newcomer;
  center->addObserver(first, callfuncO_selector(Listener::onFirst), "ping", nullptr);
  center->addObserver(remover, callfuncO_selector(Listener::onRemoveSelf), "ping", nullptr);
  center->addObserver(adder, callfuncO_selector(Listener::onAddOther), "ping", nullptr);
  center->addObserver(later, callfuncO_selector(Listener::onFirst), "ping", nullptr);

  // The centre walks a copy of the observer list taken when the post starts. Remover's removal
  // therefore skips nobody after it, and adder's registration of newcomer only counts from the
  // next post.
  center->postNotification("ping");
  // Observers after the one that removed itself still run; the newcomer misses this post.
  EXPECT_EQ(log, (std::vector<std::string>{"first.first:null", "remover.self:null", "adder.adder:null",
                                           "later.first:null"}));
  log.clear();
  // Second post: remover is gone, and newcomer was appended at the end, so it runs after later.
  center->postNotification("ping");
  EXPECT_EQ(log, (std::vector<std::string>{"first.first:null", "adder.adder:null", "later.first:null",
                                           "new.first:null"}));
}

TEST_F(NotificationCenterTest, ObserverRemovedDuringAPostStillReceivesIt) {
  // "remover" removes "victim" (registered after it) from inside its callback.
  class Remover : public CCObject {
   public:
    Remover(CCObject* victim, std::vector<std::string>* log) : victim(victim), log(log) {}
    void onPing(CCObject*) {
      log->push_back("remover");
      CCNotificationCenter::sharedNotificationCenter()->removeObserver(victim, "ping");
    }
    CCObject* victim;
    std::vector<std::string>* log;
  };
  Listener* victim = listener("victim");
  // Remover is not one of the fixture's listeners, so this test removes its observer and releases
  // it itself.
  Remover* remover = new Remover(victim, &log);
  center->addObserver(remover, callfuncO_selector(Remover::onPing), "ping", nullptr);
  center->addObserver(victim, callfuncO_selector(Listener::onFirst), "ping", nullptr);
  center->postNotification("ping");
  // victim is still called, because the post runs on the list taken before remover's callback. Its
  // registration is nevertheless gone once the post is over.
  EXPECT_EQ(log, (std::vector<std::string>{"remover", "victim.first:null"}));
  EXPECT_FALSE(center->observerExisted(victim, "ping"));
  center->removeAllObservers(remover);
  remover->release();
}

TEST_F(NotificationCenterTest, RemoveObserverAndRemoveAll) {
  Listener* a = listener("a");
  Listener* b = listener("b");
  center->addObserver(a, callfuncO_selector(Listener::onFirst), "one", nullptr);
  center->addObserver(a, callfuncO_selector(Listener::onFirst), "two", nullptr);
  center->addObserver(a, callfuncO_selector(Listener::onFirst), "three", nullptr);
  center->addObserver(b, callfuncO_selector(Listener::onSecond), "one", nullptr);

  // Removing a name the target never registered changes nothing.
  center->removeObserver(a, "unknown");  // nothing matches
  // b never registered "two", so its "one" observer survives, as the next check shows.
  center->removeObserver(b, "two");
  EXPECT_TRUE(center->observerExisted(b, "one"));
  center->removeObserver(b, "one");
  EXPECT_FALSE(center->observerExisted(b, "one"));

  // Returns how many observers were removed: a had registered three names, so a second call finds
  // none.
  EXPECT_EQ(center->removeAllObservers(a), 3);
  EXPECT_EQ(center->removeAllObservers(a), 0);
  for (const char* name : {"one", "two", "three"}) center->postNotification(name);
  EXPECT_TRUE(log.empty());
}

TEST_F(NotificationCenterTest, ObserverAccessors) {
  Listener* a = listener("a");
  CCNotificationObserver* observer =
      new CCNotificationObserver(a, callfuncO_selector(Listener::onSecond), "name", nullptr);
  EXPECT_EQ(observer->getTarget(), a);
  EXPECT_STREQ(observer->getName(), "name");
  EXPECT_EQ(observer->getObject(), nullptr);
  // With no script handler given, the handler reads 0.
  EXPECT_EQ(observer->getHandler(), 0);
  EXPECT_TRUE(observer->getSelector() == callfuncO_selector(Listener::onSecond));
  // performSelector passes its argument on as the callback's object, so the log shows a's own id
  // instead of null.
  observer->performSelector(a);
  EXPECT_EQ(log, (std::vector<std::string>{"a.second:" + id(a)}));
  // The observer was created directly with new and was never added to any centre, so the test
  // releases it.
  observer->release();
}
