// The cross-promotion manager: its 30 s log, the promoted message on scene changes (shown once,
// saved to the user-defaults file), a promoted message looked up in the "big_ad" section, the
// more-games buttons opening the bundle page, and a passed gate opening an item's store page.
#include <gtest/gtest.h>

#include "ManagerFixture.h"
#include "host/foundation/PropertyList.h"
#include "promo/QFCollect.h"
#include "promo/QFPushNotification.h"

using namespace canvas;
using promotest::ManagerTest;

namespace {

struct ManagerBehaviourTest : ManagerTest {
  ManagerBehaviourTest() {
    message = QFPushNotification::sharedInstance();
    setMessage("", "", false, false, false, false);
  }
  // Sets and saves the shared message's state.
  void setMessage(const char* localAppId, const char* type, bool viewed, bool configReady, bool imageReady,
                  bool onNextSceneChange) {
    message->setLocalAppId(CCString::create(localAppId));
    message->setPushType(CCString::create(type));
    message->setHasBeenViewed(viewed);
    message->setPushConfigIsReady(configReady);
    message->setPushImageIsReady(imageReady);
    message->setShowPushOnNextSceneChange(onNextSceneChange);
    message->save();
  }
  void sceneChange() { CCNotificationCenter::sharedNotificationCenter()->postNotification("QFCOLLECT_SCENE_CHANGE"); }

  QFPushNotification* message = nullptr;
};

}  // namespace

TEST_F(ManagerBehaviourTest, LogsItsUpdateStateEvery30Seconds) {
  QFCollect* manager = startManager();
  CCUserSettings::sharedUserSettings()->setStringForKey("lastUpdateCheckTime", "1699999990");
  QFAppItem::sharedRequestList()->addObject(CCString::create("https://storage.example.invalid/waiting.png"));
  log.clear();
  advance(29);
  EXPECT_FALSE(log.contains("currentTime"));
  advance(1.5);
  EXPECT_TRUE(log.contains("shared Request list contents https://storage.example.invalid/waiting.png"));
  EXPECT_TRUE(log.contains("lastUpdateCheckTime 1699999990"));
  EXPECT_TRUE(log.contains("currentTime - lastUpdateCheckTime is 40"));
  QFAppItem::removeFromSharedRequestList(CCString::create("https://storage.example.invalid/waiting.png"));
  (void)manager;
}

TEST_F(ManagerBehaviourTest, ADueMessageOpensTheBundlePageOnTheNextSceneChangeOnce) {
  startManager();
  setMessage("qfsampleone", "APP_ACTIVE_TYPE", false, true, true, true);
  sceneChange();
  EXPECT_EQ(tuckbox->count("showBundleStore"), 1);
  EXPECT_TRUE(message->getHasBeenViewed());
  // Saved: the user-defaults file on disk says so.
  host::PlistValue saved;
  ASSERT_TRUE(host::PropertyList::parse(defaultsFileText(), saved)) << defaultsFileText();
  EXPECT_TRUE(saved["QFPushNotificationHasBeenViewed"].boolValue());
  EXPECT_EQ(saved["QFPushNotificationLocalAppId"].stringValue(), "qfsampleone");

  // Already viewed: never again.
  sceneChange();
  sceneChange();
  EXPECT_EQ(tuckbox->count("showBundleStore"), 1);
}

TEST_F(ManagerBehaviourTest, NothingIsShownUnlessItWaitsForASceneChangeAndIsReady) {
  startManager();
  struct Case {
    bool onNextSceneChange, configReady, imageReady;
  };
  for (const Case& c : {Case{false, true, true}, Case{true, false, true}, Case{true, true, false}}) {
    setMessage("qfsampleone", "APP_ACTIVE_TYPE", false, c.configReady, c.imageReady, c.onNextSceneChange);
    sceneChange();
  }
  setMessage("", "APP_ACTIVE_TYPE", false, true, true, true);  // no app named
  sceneChange();
  EXPECT_EQ(tuckbox->count("showBundleStore"), 0);
}

TEST_F(ManagerBehaviourTest, APromotedMessageIsLookedUpInTheBigAdvertSection) {
  QFCollect* manager = startManager();
  setMessage("qfsampletwo", "APP_LAUNCHED_TYPE", false, false, false, false);
  manager->onPushNotification(nullptr);
  // The item is found and its image ships in the bundle: ready, and shown at once.
  EXPECT_TRUE(message->getPushConfigIsReady());
  EXPECT_TRUE(message->getPushImageIsReady());
  EXPECT_EQ(tuckbox->count("showBundleStore"), 1);
  EXPECT_TRUE(message->getHasBeenViewed());
  EXPECT_FALSE(manager->getPushLookupPending());

  // An app the section does not hold: the lookup waits for the next reading.
  setMessage("qfunknown", "APP_ACTIVE_TYPE", false, false, false, false);
  manager->onPushNotification(nullptr);
  EXPECT_FALSE(message->getPushConfigIsReady());
  EXPECT_TRUE(message->getShowPushOnNextSceneChange());
  EXPECT_TRUE(manager->getPushLookupPending());
  EXPECT_EQ(tuckbox->count("showBundleStore"), 1);
}

TEST_F(ManagerBehaviourTest, TheMoreGamesButtonsOpenTheBundlePageEveryTime) {
  QFCollect* manager = startManager();
  manager->togglePanel(nullptr, true, nullptr);
  manager->togglePanel(CCScene::create(), false, CCString::create("qfsampleone"));
  EXPECT_EQ(tuckbox->count("showBundleStore"), 2);
  EXPECT_FALSE(manager->isPanelVisible());
  EXPECT_FALSE(manager->getPanelLayer()->getParent());
}

TEST_F(ManagerBehaviourTest, APassedGateOpensTheStorePageOfTheItem) {
  QFCollect* manager = startManager();
  manager->parentalGatePassed(1);   // the first big advert, which has a store page
  manager->parentalGatePassed(3);   // the suggestion tile, which has none
  manager->parentalGatePassed(404); // no such item
  EXPECT_EQ(openedURLs(), std::vector<std::string>{"https://store.example.invalid/app/1"});
}

TEST_F(ManagerBehaviourTest, BigAdvertImagesAreReadyWhenCached) {
  QFCollect* manager = startManager();
  EXPECT_TRUE(manager->isBigAdImageReady(CCString::create("qfsampleone")));
  EXPECT_FALSE(manager->isBigAdImageReady(CCString::create("qfnotthere")));
  EXPECT_FALSE(manager->isBigAdImageReady(nullptr));
}

TEST_F(ManagerBehaviourTest, TheMessageStateSurvivesARestart) {
  setMessage("qfsampleone", "APP_BACKGROUNDED_TYPE", false, true, false, false);
  CCUserSettings::sharedUserSettings()->setBoolForKey("QFPushNotificationFetchPushDataImmediately", true);
  message->setHasBeenViewed(true);
  message->load();
  EXPECT_FALSE(message->getHasBeenViewed());  // what was saved, not what was set since
  EXPECT_EQ(message->getPushType()->text(), "APP_BACKGROUNDED_TYPE");
  EXPECT_FALSE(message->getFetchPushDataImmediately());
  // Not ready, backgrounded: deferred to the next scene change; viewed: never.
  EXPECT_FALSE(message->shouldShowNow());
  EXPECT_TRUE(message->getShowPushOnNextSceneChange());
  message->setHasBeenViewed(true);
  message->setPushImageIsReady(true);
  EXPECT_FALSE(message->shouldShowNow());
  // "GOT_PUSH_IMAGE" marks the image ready.
  setMessage("qfsampleone", "APP_LAUNCHED_TYPE", false, true, false, false);
  CCNotificationCenter::sharedNotificationCenter()->postNotification("GOT_PUSH_IMAGE");
  EXPECT_TRUE(message->getPushImageIsReady());
  EXPECT_TRUE(message->shouldShowNow());
}

TEST_F(ManagerBehaviourTest, TheSharedManagerIsMadeOnceAndStarted) {
  QFCollect* shared = QFCollect::sharedInstance();
  EXPECT_EQ(QFCollect::sharedInstance(), shared);
  EXPECT_TRUE(shared->isConfigParsed());
  EXPECT_EQ(shared->getConfigFileName(), "qfcollect.xml");
  EXPECT_NE(shared->getPanelContainer(), nullptr);
}
