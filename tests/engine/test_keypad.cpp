// Keypad delegate registration and the inert script hooks.
#include <gtest/gtest.h>

#include <vector>

#include "engine/canvas.h"

using namespace canvas;

namespace {

class KeyLayer : public CCObject, public CCKeypadDelegate {};

// Records the handler ids the hook sites ask it to drop; every other call answers 0.
class RecordingScriptEngine : public CCScriptEngine {
 public:
  std::vector<int32_t> removedHandlers;

  ccScriptType getScriptType() override { return kScriptTypeHandlerBased; }
  void removeScriptObjectByCCObject(CCObject*) override {}
  void removeScriptHandler(int32_t handler) override { removedHandlers.push_back(handler); }
  int32_t executeNodeEvent(CCNode*, int32_t) override { return 0; }
  int32_t executeMenuItemEvent(CCMenuItem*) override { return 0; }
  int32_t executeNotificationEvent(CCNotificationCenter*, const char*) override { return 0; }
  int32_t executeCallFuncActionEvent(CCCallFunc*, CCObject*) override { return 0; }
  int32_t executeSchedule(int32_t, float, CCNode*) override { return 0; }
  int32_t executeLayerTouchEvent(CCLayer*, int32_t, CCTouch*) override { return 0; }
  int32_t executeLayerTouchesEvent(CCLayer*, int32_t, CCSet*) override { return 0; }
  int32_t executeLayerKeypadEvent(CCLayer*, int32_t) override { return 0; }
  int32_t executeAccelerometerEvent(CCLayer*, CCAcceleration*) override { return 0; }
  int32_t executeEvent(int32_t, const char*, CCObject*) override { return 0; }
};

class KeypadTest : public ::testing::Test {
 protected:
  void SetUp() override { CCPoolStack::sharedPoolStack()->push(); }
  void TearDown() override { CCPoolStack::purgePoolStack(); }
  void drain() { CCPoolStack::sharedPoolStack()->pop(); }

  unsigned int handlersFor(CCKeypadDispatcher* d, CCKeypadDelegate* delegate) {
    unsigned int n = 0;
    for (CCObject* o : *d->getDelegates()) n += static_cast<CCKeypadHandler*>(o)->getDelegate() == delegate;
    return n;
  }
};

}  // namespace

TEST_F(KeypadTest, AddTwiceRemoveOnceLeavesOneHandler) {
  CCKeypadDispatcher* dispatcher = new CCKeypadDispatcher();
  KeyLayer* layer = new KeyLayer();
  KeyLayer* stranger = new KeyLayer();
  dispatcher->addDelegate(layer);
  dispatcher->addDelegate(layer);
  dispatcher->addDelegate(nullptr);
  EXPECT_EQ(handlersFor(dispatcher, layer), 2u);
  dispatcher->removeDelegate(layer);
  EXPECT_EQ(handlersFor(dispatcher, layer), 1u);
  dispatcher->removeDelegate(stranger);  // never added: nothing changes
  dispatcher->removeDelegate(nullptr);
  EXPECT_EQ(dispatcher->getDelegates()->count(), 1u);
  dispatcher->release();
  drain();
  EXPECT_EQ(layer->retainCount(), 1u);
  layer->release();
  stranger->release();
}

TEST_F(KeypadTest, HandlerKeepsItsDelegateAliveUntilRemoved) {
  CCKeypadDispatcher* dispatcher = new CCKeypadDispatcher();
  KeyLayer* layer = new KeyLayer();
  dispatcher->addDelegate(layer);
  drain();
  EXPECT_EQ(layer->retainCount(), 2u);  // the creator and the handler
  layer->release();
  EXPECT_EQ(layer->retainCount(), 1u);  // still alive through the handler
  dispatcher->removeDelegate(layer);
  EXPECT_EQ(dispatcher->getDelegates()->count(), 0u);
  drain();  // the removed handler dies with the pool and releases the layer
  dispatcher->release();
}

TEST_F(KeypadTest, HandlerWithDelegate) {
  KeyLayer* layer = new KeyLayer();
  CCKeypadHandler* handler = CCKeypadHandler::handlerWithDelegate(layer);
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(handler->getDelegate(), layer);
  EXPECT_EQ(layer->retainCount(), 2u);
  drain();
  EXPECT_EQ(layer->retainCount(), 1u);
  layer->release();
}

TEST_F(KeypadTest, ScriptHooksAreInert) {
  EXPECT_EQ(CCScriptEngineManager::sharedManager()->getScriptEngine(), nullptr);

  CCScriptHandlerEntry* first = CCScriptHandlerEntry::create(7);
  CCTouchScriptHandlerEntry* second = CCTouchScriptHandlerEntry::create(9, true, -128, true);
  EXPECT_GE(first->getEntryId(), 1);
  EXPECT_EQ(second->getEntryId(), first->getEntryId() + 1);
  EXPECT_EQ(first->getHandler(), 7);
  EXPECT_TRUE(second->isMultiTouches());
  EXPECT_EQ(second->getPriority(), -128);
  EXPECT_TRUE(second->getSwallowsTouches());
  drain();  // destroying entries with handlers asks no engine (none is installed)
}

TEST_F(KeypadTest, HookSitesAskTheOneSharedManager) {
  // An engine installed through the manager is the one a hook site elsewhere in the engine finds,
  // and removing it there silences that site again.
  RecordingScriptEngine engine;
  CCScriptEngineManager::sharedManager()->setScriptEngine(&engine);
  CCScriptHandlerEntry::create(7);
  drain();  // the entry dies and asks the installed engine to drop handler 7
  CCScriptEngineManager::sharedManager()->removeScriptEngine();
  CCPoolStack::sharedPoolStack()->push();
  CCScriptHandlerEntry::create(8);
  drain();
  EXPECT_EQ(engine.removedHandlers, std::vector<int32_t>{7});
}
