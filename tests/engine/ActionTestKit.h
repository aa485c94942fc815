// Shared pieces of the action tests: a fixture with an autorelease pool and a private action
// manager stepped by hand, and probe actions that record what their container did to them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/canvas.h"

namespace actiontest {

// An interval action that records its start, stop and update calls.
class Probe : public canvas::CCActionInterval {
 public:
  static Probe* create(float duration) {
    Probe* probe = new Probe();
    probe->initWithDuration(duration);
    probe->autorelease();
    return probe;
  }
  canvas::CCObject* copyWithTarget(canvas::CCCopyTarget* copyTarget) override {
    canvas::CCCopyTarget local;
    Probe* copy = copyObject<Probe>(copyTarget, local);
    CCActionInterval::copyWithTarget(copyTarget);
    return copy;
  }
  void startWithTarget(canvas::CCNode* node) override {
    CCActionInterval::startWithTarget(node);
    ++starts;
    events.push_back("start");
  }
  void stop() override {
    CCActionInterval::stop();
    ++stops;
    events.push_back("stop");
  }
  void update(float t) override {
    updates.push_back(t);
    events.push_back("update");
    if (onUpdate) onUpdate(t);
  }
  Probe* reverse() override { return create(duration_); }

  int starts = 0;
  int stops = 0;
  std::vector<float> updates;
  std::vector<std::string> events;
  std::function<void(float)> onUpdate;
};

// A game object whose member functions the call-function actions call.
class Listener : public canvas::CCObject {
 public:
  void ping() { ++pings; }
  void pingNode(canvas::CCNode* node) { nodes.push_back(node); }
  int pings = 0;
  std::vector<canvas::CCNode*> nodes;
};

struct ActionTest : ::testing::Test {
  void SetUp() override {
    canvas::CCDirector::sharedDirector();
    canvas::CCPoolStack::sharedPoolStack()->push();
    node = canvas::CCNode::create();
  }
  void TearDown() override {
    manager->release();
    canvas::CCPoolStack::sharedPoolStack()->pop();
  }
  // Starts the action on node outside any manager.
  void start(canvas::CCAction* action) { action->startWithTarget(node); }
  void steps(canvas::CCAction* action, const std::vector<float>& dts) {
    for (float dt : dts) action->step(dt);
  }
  void frames(int count, float dt) {
    for (int i = 0; i < count; ++i) manager->update(dt);
  }

  canvas::CCActionManager* manager = new canvas::CCActionManager();
  canvas::CCNode* node = nullptr;
};

}  // namespace actiontest
