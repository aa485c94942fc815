// The kit's fixture with managers of the test's own: each is created and initialised when asked
// (reading whatever configuration files exist then) and released when the test ends, so tests do
// not share the process-wide one.
#pragma once

#include <vector>

#include "PromoFixture.h"
#include "promo/QFCollect.h"

namespace promotest {

struct ManagerTest : KitTest {
  explicit ManagerTest(const Profile& profile = kPhone) : KitTest(profile) {}
  ~ManagerTest() override {
    for (QFCollect* manager : managers) {
      // The timer and the panel's scrolling action hold the manager.
      director()->getScheduler()->unscheduleAllForTarget(manager);
      manager->getPanelLayer()->stopAllActions();
      manager->release();
    }
  }

  QFCollect* startManager() {
    auto* manager = new QFCollect();
    manager->init();
    managers.push_back(manager);
    return manager;
  }

  std::vector<QFCollect*> managers;  // owned
};

}  // namespace promotest
