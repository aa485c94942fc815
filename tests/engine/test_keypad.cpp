// Keypad delegate registration and the inert script hooks.
#include <gtest/gtest.h>

#include "engine/canvas.h"

using namespace canvas;

namespace {

class KeyLayer : public CCObject, public CCKeypadDelegate {};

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
  EXPECT_EQ(CCScriptEngineManager::sharedManager(), CCScriptEngineManager::sharedManager());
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
