// Text input dispatch: registration for a delegate's life, the attachment rule, typed text to
// the attached delegate only, and keyboard events to every delegate, newest first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/textinput/CCTextInputDispatcher.h"

using namespace canvas;

namespace {

// A function-local static log shared by every Recorder; the fixture's constructor and the tests
// clear it between steps.
std::vector<std::string>& calls() {
  static std::vector<std::string> log;
  return log;
}

// Records each callback as "name.event" in the shared log and answers the attach and detach
// questions with the values it was built with.
class Recorder : public CCIMEDelegate {
 public:
  Recorder(std::string name, bool canAttach, bool canDetach)
      : name_(std::move(name)), canAttach_(canAttach), canDetach_(canDetach) {}
  bool canAttachWithIME() override {
    calls().push_back(name_ + ".canAttach");
    return canAttach_;
  }
  void didAttachWithIME() override { calls().push_back(name_ + ".didAttach"); }
  bool canDetachWithIME() override {
    calls().push_back(name_ + ".canDetach");
    return canDetach_;
  }
  void didDetachWithIME() override { calls().push_back(name_ + ".didDetach"); }
  void insertText(const char* text, int len) override {
    calls().push_back(name_ + ".insert:" + std::string(text, len));
  }
  void deleteBackward() override { calls().push_back(name_ + ".deleteBackward"); }
  void keyboardWillShow(CCKeyboardNotificationInfo& i) override { record("willShow", i); }
  void keyboardDidShow(CCKeyboardNotificationInfo& i) override { record("didShow", i); }
  void keyboardWillHide(CCKeyboardNotificationInfo& i) override { record("willHide", i); }
  void keyboardDidHide(CCKeyboardNotificationInfo& i) override { record("didHide", i); }

 private:
  void record(const char* what, const CCKeyboardNotificationInfo& i) {
    // Keyboard events log the height of the end rect as a whole number, so the 216 from the info
    // appears in each entry.
    calls().push_back(name_ + "." + what + ":" + std::to_string(static_cast<int>(i.end.size.height)));
  }
  std::string name_;
  bool canAttach_, canDetach_;
};

// gtest builds a fresh fixture for each test, so each starts with an empty log, while the
// dispatcher is the one shared instance.
struct TextInputTest : ::testing::Test {
  TextInputTest() { calls().clear(); }
  CCTextInputDispatcher* dispatcher = CCTextInputDispatcher::sharedDispatcher();
};

// Constructing a delegate registers it; a single removeDelegate unlisting it proves the extra
// addDelegate did not add a duplicate.
TEST_F(TextInputTest, DelegatesAreListedForTheirWholeLife) {
  CCIMEDelegate* plain = new CCIMEDelegate();
  EXPECT_TRUE(dispatcher->hasDelegate(plain));
  dispatcher->addDelegate(plain);  // no duplicate
  dispatcher->removeDelegate(plain);
  EXPECT_FALSE(dispatcher->hasDelegate(plain));
  dispatcher->removeDelegate(plain);  // not listed: nothing
  dispatcher->addDelegate(nullptr);
  // After a re-add, deleting the delegate unlists it, so the destructor unregisters it.
  dispatcher->addDelegate(plain);
  delete plain;
  EXPECT_FALSE(dispatcher->hasDelegate(plain));
}

TEST_F(TextInputTest, TheDefaultDelegateCanNeverBeAttached) {
  CCIMEDelegate plain;
  // The base delegate refuses attachment, and a null delegate is refused too, so nothing ends up
  // attached.
  EXPECT_FALSE(plain.attachWithIME());
  EXPECT_FALSE(dispatcher->attachDelegateWithIME(nullptr));
  EXPECT_EQ(dispatcher->attachedDelegate(), nullptr);
}

// Attaching asks the old delegate canDetach, then the new one canAttach, then calls didDetach and
// didAttach; the first refusal stops the sequence and leaves the old delegate attached.
TEST_F(TextInputTest, AttachmentRule) {
  struct Case {
    const char* name;
    bool oldDetach, newAttach;
    bool attached;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"both agree", true, true, true, {"old.canDetach", "new.canAttach", "old.didDetach", "new.didAttach"}},
      {"the old one refuses: the new one is not asked", false, true, false, {"old.canDetach"}},
      {"the new one refuses", true, false, false, {"old.canDetach", "new.canAttach"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both recorders die at the end of each iteration, so the next iteration starts with nothing
    // attached and the final check relies on that.
    Recorder old("old", true, c.oldDetach), fresh("new", c.newAttach, true);
    ASSERT_TRUE(old.attachWithIME());
    calls().clear();
    EXPECT_EQ(fresh.attachWithIME(), c.attached);
    EXPECT_EQ(calls(), c.calls);
    // The cast gives both arms of the conditional the same pointer type.
    EXPECT_EQ(dispatcher->attachedDelegate(), c.attached ? static_cast<CCIMEDelegate*>(&fresh) : &old);
  }
  EXPECT_EQ(dispatcher->attachedDelegate(), nullptr);  // destroyed delegates leave nothing attached
}

TEST_F(TextInputTest, AttachingTheAttachedDelegateAgainAsksItBothWays) {
  Recorder field("field", true, true);
  ASSERT_TRUE(field.attachWithIME());
  calls().clear();
  // Re-attaching the attached delegate runs the full sequence with it as both the old and the new
  // delegate.
  EXPECT_TRUE(field.attachWithIME());
  EXPECT_EQ(calls(), (std::vector<std::string>{"field.canDetach", "field.canAttach", "field.didDetach",
                                               "field.didAttach"}));
}

// Detaching returns false when the delegate is not attached or when canDetach refuses, and removal
// from the dispatcher detaches silently.
TEST_F(TextInputTest, Detach) {
  Recorder stubborn("stubborn", true, false), other("other", true, true);
  EXPECT_FALSE(other.detachWithIME());  // not attached
  ASSERT_TRUE(stubborn.attachWithIME());
  calls().clear();
  EXPECT_FALSE(stubborn.detachWithIME());
  EXPECT_EQ(dispatcher->attachedDelegate(), &stubborn);
  dispatcher->removeDelegate(&stubborn);  // removal detaches without any callback
  EXPECT_EQ(dispatcher->attachedDelegate(), nullptr);
  EXPECT_EQ(calls(), std::vector<std::string>{"stubborn.canDetach"});
  ASSERT_TRUE(other.attachWithIME());
  calls().clear();
  EXPECT_TRUE(other.detachWithIME());
  EXPECT_EQ(calls(), (std::vector<std::string>{"other.canDetach", "other.didDetach"}));
}

// The delegate created second stays registered but unattached, so it must get none of the text.
TEST_F(TextInputTest, TypedTextReachesOnlyTheAttachedDelegate) {
  Recorder field("field", true, true), bystander("bystander", true, true);
  dispatcher->dispatchInsertText("dropped", 7);  // nothing attached
  ASSERT_TRUE(field.attachWithIME());
  calls().clear();
  dispatcher->dispatchInsertText("Rex", 3);
  // Empty text, a negative length and null text are each dropped without calling the attached
  // delegate.
  dispatcher->dispatchInsertText("", 0);
  dispatcher->dispatchInsertText("x", -1);
  dispatcher->dispatchInsertText(nullptr, 3);
  dispatcher->dispatchDeleteBackward();
  EXPECT_EQ(calls(), (std::vector<std::string>{"field.insert:Rex", "field.deleteBackward"}));
}

// Both recorders refuse attachment, so keyboard events go to every registered delegate whether
// attached or not, the one registered last first.
TEST_F(TextInputTest, KeyboardEventsReachEveryDelegateNewestFirst) {
  Recorder first("first", false, false), second("second", false, false);
  CCKeyboardNotificationInfo info;
  info.end = CCRectangle(0, 0, 320, 216);
  dispatcher->dispatchKeyboardWillShow(info);
  dispatcher->dispatchKeyboardDidShow(info);
  dispatcher->dispatchKeyboardWillHide(info);
  dispatcher->dispatchKeyboardDidHide(info);
  EXPECT_EQ(calls(),
            (std::vector<std::string>{"second.willShow:216", "first.willShow:216", "second.didShow:216",
                                      "first.didShow:216", "second.willHide:216", "first.willHide:216",
                                      "second.didHide:216", "first.didHide:216"}));
}

// The destroyer is registered last, so it hears the event first and deletes the victim before its
// turn; the empty log shows the dispatcher then skips the destroyed delegate.
TEST_F(TextInputTest, ADelegateDestroyedDuringAKeyboardEventIsNotCalled) {
  struct Destroyer : CCIMEDelegate {
    CCIMEDelegate* victim = nullptr;
    void keyboardWillShow(CCKeyboardNotificationInfo&) override {
      delete victim;
      victim = nullptr;
    }
  };
  auto* victim = new Recorder("victim", false, false);
  Destroyer destroyer;  // newest: told first
  destroyer.victim = victim;
  CCKeyboardNotificationInfo info;
  dispatcher->dispatchKeyboardWillShow(info);
  EXPECT_TRUE(calls().empty());
}

}  // namespace
