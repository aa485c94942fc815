// The instruction pop-up, the progress bar and the settings cog: showing, hiding and swapping,
// the bar's parking and sliding, and the cog's slide, mute round trip and home button.
#include <gtest/gtest.h>

#include <cmath>

#include "GameTestFixture.h"
#include "engine/canvas.h"
#include "game/GameState.h"
#include "game/IntroScene.h"
#include "game/MenuClass.h"
#include "game/QFInstructionManager.h"
#include "game/QFProgressTimer.h"
#include "host/foundation/UserDefaults.h"

using namespace canvas;

namespace {

// Frame names from the pc_work sheets loaded in SetUp; create returns nullptr for a name missing
// from the frame cache.
const char* const kTeeth = "pc_instruction_tool_work_teeth.png";
const char* const kHeart = "pc_instruction_tool_work_heart.png";

// Positions land within a hundredth of a point of their targets (the eases end in float arithmetic).
::testing::AssertionResult near(const CCPoint& a, const CCPoint& b) {
  // Each axis must be within 0.01 point; a failure message prints both points.
  if (std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

// Builds a bare scene with one plain layer on a 640x1136 phone and loads both work sprite sheets
// first, so the widgets' frames resolve; widgets under test are added to layer.
struct Widgets : gametest::GameTestFixture {
  void SetUp() override {
    openScreen(gametest::kPhone640x1136);
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("pc_work0.plist");
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("pc_work1.plist");
    layer = CCLayer::create();
    CCScene* scene = CCScene::create();
    scene->addChild(layer);
    runScene(scene);
  }
  CCSpriteFrame* frame(const char* name) { return CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name); }
  CCLayer* layer = nullptr;
};

}  // namespace

TEST_F(Widgets, InstructionPopsInShrinksAwayAndIgnoresRepeats) {
  // An uncached frame makes create fail with nullptr rather than build an empty pop-up.
  EXPECT_EQ(QFInstructionManager::create("not_a_cached_frame.png", CCPoint(10, 10)), nullptr);

  QFInstructionManager* popup = QFInstructionManager::create(kTeeth, CCPoint(100, 80));
  ASSERT_NE(popup, nullptr);
  layer->addChild(popup);
  EXPECT_FALSE(popup->isVisible());
  EXPECT_FLOAT_EQ(popup->getScale(), 0);
  EXPECT_TRUE(popup->getPosition().equals(CCPoint(100, 80)));
  // The position given to create is stored as the pop-up's home.
  EXPECT_TRUE(popup->getHomePosition().equals(CCPoint(100, 80)));

  popup->hide();  // hidden: nothing to do
  EXPECT_FALSE(popup->isVisible());

  popup->show();
  EXPECT_TRUE(popup->isVisible()) << "shown from the call, before its delay ends";
  advance(0.2);
  // 0.2 s is still inside the 0.25 s delay.
  EXPECT_FLOAT_EQ(popup->getScale(), 0) << "still in its 0.25 s delay";
  popup->show();  // scale below 1: the pop-in restarts
  advance(0.2);
  // Without the restart, 0.4 s after the first show would be past the 0.25 s delay; a scale still
  // at 0 shows that the second show started the delay again.
  EXPECT_FLOAT_EQ(popup->getScale(), 0);
  advance(2.0);
  EXPECT_NEAR(popup->getScale(), 1.0f, 0.01f);

  // A tagged long delay acts as a marker: if show stopped the pop-up's actions, tag 77 would be
  // gone.
  CCAction* marker = popup->runAction(CCDelayTime::create(5));
  marker->setTag(77);
  popup->show();  // fully shown: left alone, its actions untouched
  EXPECT_NE(popup->getActionByTag(77), nullptr);

  popup->hide();
  advance(0.45);
  EXPECT_NEAR(popup->getScale(), 0, 0.01f);
  EXPECT_FALSE(popup->isVisible());

  // A custom hide runs the action and leaves the pop-up counted as shown.
  popup->show();
  advance(2.1);
  // A custom hide action runs in place of the shrink and never clears visibility, so the pop-up
  // ends visible but faded to opacity 0.
  popup->hide(CCFadeOut::create(0.2f));
  advance(0.3);
  EXPECT_TRUE(popup->isVisible());
  EXPECT_EQ(popup->getOpacity(), 0);
}

TEST_F(Widgets, InstructionSwapsItsPictureOrKeepsAnUnknownOne) {
  QFInstructionManager* popup = QFInstructionManager::create(kTeeth, CCPoint(100, 80));
  ASSERT_NE(popup, nullptr);
  layer->addChild(popup);
  popup->show();
  advance(2.1);

  // The swap first bounces the scale above 1 and changes the picture only later: the old frame
  // still shows at 0.25 s, the new one by 0.55 s, and the scale settles back to 1 by 1.15 s.
  popup->swapFrame(kHeart);
  EXPECT_TRUE(popup->isSwapPending());
  advance(0.25);
  EXPECT_GT(popup->getScale(), 1.0f) << "bounces up first";
  EXPECT_TRUE(popup->isFrameDisplayed(frame(kTeeth)));
  advance(0.3);
  EXPECT_FALSE(popup->isSwapPending());
  EXPECT_TRUE(popup->isFrameDisplayed(frame(kHeart)));
  advance(0.6);
  EXPECT_NEAR(popup->getScale(), 1.0f, 0.01f);
  EXPECT_TRUE(popup->isVisible());

  log.clear();
  // An unknown frame name is logged and the current picture is kept; the bounce still settles back
  // to scale 1.
  popup->swapFrame("no_such_instruction.png");
  advance(1.2);
  EXPECT_TRUE(popup->isFrameDisplayed(frame(kHeart))) << "the picture is kept";
  EXPECT_TRUE(log.contains("no_such_instruction.png"));
  EXPECT_NEAR(popup->getScale(), 1.0f, 0.01f);
  EXPECT_TRUE(popup->isVisible());
}

TEST_F(Widgets, ProgressBarParksSlidesUpAndBack) {
  // A missing bar frame or a missing border frame each makes create return nullptr.
  EXPECT_EQ(QFProgressTimer::create("no_bar.png", "ear_wash_progress_bar_frame.png", CCPoint(1, 1)), nullptr);
  EXPECT_EQ(QFProgressTimer::create("ear_wash_progress_bar_green.png", "no_frame.png", CCPoint(1, 1)), nullptr);

  const CCPoint shown(160, 60);
  QFProgressTimer* bar =
      QFProgressTimer::create("ear_wash_progress_bar_green.png", "ear_wash_progress_bar_frame.png", shown);
  ASSERT_NE(bar, nullptr);
  layer->addChild(bar);
  ASSERT_EQ(bar->getChildrenCount(), 1u);
  CCNode* frameSprite = static_cast<CCNode*>(bar->getChildren()->objectAtIndex(0));
  // Parked means 0.55 of the window width across and 0.6 of the border's height below y = 0, out
  // of sight; the border is the bar's only child, centred on the bar sprite.
  const CCPoint parked(0.55f * director()->getWinSize().width, -0.6f * frameSprite->getContentSize().height);
  EXPECT_TRUE(near(bar->getPosition(), parked));
  EXPECT_TRUE(frameSprite->getPosition().equals(
      CCPoint(bar->getSprite()->getContentSize().width / 2, bar->getSprite()->getContentSize().height / 2)));
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(bar->getType(), kCCProgressTimerTypeBar);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 0);
  EXPECT_TRUE(bar->getMidpoint().equals(CCPoint(0, 0)));
  // Midpoint (0,0) with change rate (1,0) makes a horizontal bar that fills from its left edge.
  EXPECT_TRUE(bar->getBarChangeRate().equals(CCPoint(1, 0)));

  bar->show();
  EXPECT_TRUE(bar->isVisible());
  advance(0.95);
  // show makes the bar visible at once, holds it parked for about a second, and has it slid in by
  // 1.35 s.
  EXPECT_TRUE(near(bar->getPosition(), parked)) << "waits a second";
  advance(0.4);
  EXPECT_TRUE(near(bar->getPosition(), shown));

  // The percentage is driven from outside by a 0.5 s from-to action; 0.55 s lets its last frame
  // run.
  bar->runAction(CCProgressFromTo::create(0.5f, 0, 60));
  advance(0.55);
  EXPECT_NEAR(bar->getPercentage(), 60, 0.01f);

  bar->hide();
  advance(0.95);
  // On hide the bar stays visible until it is back in its parking spot, and only then is hidden.
  EXPECT_TRUE(bar->isVisible());
  advance(0.4);
  EXPECT_TRUE(near(bar->getPosition(), parked));
  EXPECT_FALSE(bar->isVisible());
  bar->hide();  // hidden: nothing
  advance(1.4);
  EXPECT_FALSE(bar->isVisible());
  EXPECT_TRUE(near(bar->getPosition(), parked));

  // Hidden right after being shown: both slides run after the second (position actions add
  // up) and the bar ends hidden.
  bar->show();
  bar->hide();
  advance(0.95);
  EXPECT_TRUE(bar->isVisible());
  advance(0.4);
  EXPECT_FALSE(bar->isVisible());
}

TEST_F(Widgets, CogSlidesOpenIgnoresASecondPressAndCloses) {
  MenuClass* cog = MenuClass::create();
  ASSERT_NE(cog, nullptr);
  // Retained so it lives while the test uses it across frames; released at the end.
  cog->retain();
  cog->setupMenu(layer, visibleSize());
  CCMenuItemSprite* cogButton = cog->getCogButton();
  CCMenuItemSprite* mute = cog->getMuteButton();
  CCMenuItemSprite* home = cog->getHomeButton();
  ASSERT_NE(cogButton, nullptr);
  const CCExtent size = visibleSize();
  const CCPoint cogAt(0.9f * size.width, 0.925f * size.height);
  EXPECT_TRUE(cogButton->getPosition().equals(cogAt));
  EXPECT_EQ(layer->getChildByTag(MenuClass::kCogMenuTag)->getZOrder(), 499);
  EXPECT_EQ(mute->getParent()->getZOrder(), 498);
  EXPECT_FALSE(mute->isVisible());
  EXPECT_TRUE(mute->getPosition().equals(cogAt));
  // The slide-out targets are derived from sizes: mute stops 0.95 of the cog's width left of the
  // cog, and home 0.63 of the mute's width further left. For example, a cog 60 points wide puts
  // mute 57 points left of it.
  EXPECT_FLOAT_EQ(cog->getMuteOutPosition().x, cogAt.x - 0.95f * cogButton->getContentSize().width);
  EXPECT_FLOAT_EQ(cog->getHomeOutPosition().x, cog->getMuteOutPosition().x - 0.63f * mute->getContentSize().width);
  // Mute's red channel shows the state: 255 when sound is on, 100 when muted.
  EXPECT_EQ(mute->getColor().r, 255) << "sound on: white";

  tap(cogAt);
  EXPECT_TRUE(mute->isVisible());
  // The buttons show at once but stay disabled until the slide ends.
  EXPECT_FALSE(mute->isEnabled()) << "no presses while sliding";
  advance(0.3);
  // A press within the 0.55 s slide only plays the cog sound (two sounds in all) and does not
  // reverse the slide.
  tap(cogAt);  // within 0.55 s: only the sound
  EXPECT_EQ(audioCallsOf("playEffect", "Settings_Cog_Push.caf").size(), 2u);
  advance(0.3);
  EXPECT_TRUE(near(mute->getPosition(), cog->getMuteOutPosition()));
  EXPECT_TRUE(near(home->getPosition(), cog->getHomeOutPosition()));
  EXPECT_TRUE(mute->isEnabled());
  EXPECT_FALSE(cog->isMoving());

  tap(cogAt);
  // Closing returns the buttons to the cog, hides them and re-enables mute, all within 0.45 s.
  advance(0.45);
  EXPECT_TRUE(mute->getPosition().equals(cogAt));
  EXPECT_FALSE(mute->isVisible());
  EXPECT_FALSE(home->isVisible());
  EXPECT_TRUE(mute->isEnabled());
  cog->release();
}

TEST_F(Widgets, TheCogsButtonsGoOneBelowWhereverTheCogIs) {
  MenuClass* cog = MenuClass::create();
  cog->retain();
  cog->setupMenu(layer, visibleSize());
  // Under an instruction card, as a phone's opening rash puts the cog.
  layer->reorderChild(layer->getChildByTag(MenuClass::kCogMenuTag), 199);
  tap(cog->getCogButton()->getPosition());
  EXPECT_EQ(cog->getMuteButton()->getParent()->getZOrder(), 198);
  cog->release();
}

TEST_F(Widgets, MuteRoundTripReachesTheFileOnlyWithTheBackgroundSave) {
  MenuClass* cog = MenuClass::create();
  cog->retain();
  cog->setupMenu(layer, visibleSize());
  tap(cog->getCogButton()->getPosition());
  // 0.6 s passes the 0.55 s slide, so mute is at its out position and enabled.
  advance(0.6);
  CCUserSettings* settings = CCUserSettings::sharedUserSettings();
  const std::string file = host::UserDefaults::standardFilePath();

  clearAudio();
  tap(cog->getMuteOutPosition());
  EXPECT_EQ(audioCallsOf("stopBackgroundMusic").size(), 1u);
  EXPECT_TRUE(audioCallsOf("playEffect").empty()) << "mute plays no sound";
  EXPECT_TRUE(settings->boolForKey(GameState::kSoundDisabled));
  EXPECT_EQ(cog->getMuteButton()->getColor().r, 100);
  // The in-memory setting changes at once, but the file keeps the old value until the standard
  // defaults are saved.
  EXPECT_FALSE(host::UserDefaults(file).boolForKey(GameState::kSoundDisabled)) << "not flushed";
  host::UserDefaults::saveStandardIfNeeded();  // what entering the background does
  EXPECT_TRUE(host::UserDefaults(file).boolForKey(GameState::kSoundDisabled));

  clearAudio();
  tap(cog->getMuteOutPosition());
  // Unmuting starts the looped title track again, and the button turns white.
  const auto music = audioCallsOf("playBackgroundMusic");
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0].path, "pc_looped_purchased_leveled.mp3");
  EXPECT_TRUE(music[0].loop);
  EXPECT_FALSE(settings->boolForKey(GameState::kSoundDisabled));
  EXPECT_EQ(cog->getMuteButton()->getColor().r, 255);
  host::UserDefaults::saveStandardIfNeeded();
  EXPECT_FALSE(host::UserDefaults(file).boolForKey(GameState::kSoundDisabled));
  cog->release();
}

TEST_F(Widgets, CogBuiltMutedShowsGrey) {
  CCUserSettings::sharedUserSettings()->setBoolForKey(GameState::kSoundDisabled, true);
  MenuClass* cog = MenuClass::create();
  cog->retain();
  cog->setupMenu(layer, visibleSize());
  // A cog built while sound is disabled reads the setting at setup and starts grey.
  EXPECT_EQ(cog->getMuteButton()->getColor().r, 100);
  cog->release();
}

// Records whether the title scene was already being built when the home button posted.
struct HomeWatcher : CCObject {
  // On the notification it checks whether the title background's texture is already cached, which
  // would mean the title scene had been built before the post; it also counts the posts.
  void replaceCalled(CCObject*) {
    const std::string background = CCFileUtils::sharedFileUtils()->fullPathForFilename("pc_intro_bg.png");
    titleBuilt = CCTextureCache::sharedTextureCache()->textureForKey(background.c_str()) != nullptr;
    ++posts;
  }
  int posts = 0;
  // Starts true, so the check fails if the notification never arrives.
  bool titleBuilt = true;
};

TEST_F(Widgets, HomePostsBeforeTheFadeToTheTitle) {
  MenuClass* cog = MenuClass::create();
  cog->retain();
  cog->setupMenu(layer, visibleSize());
  HomeWatcher watcher;
  CCNotificationCenter::sharedNotificationCenter()->addObserver(
      &watcher, callfuncO_selector(HomeWatcher::replaceCalled), MenuClass::kReplaceSceneCalled, nullptr);
  tap(cog->getCogButton()->getPosition());
  advance(0.6);
  clearAudio();
  // The home button posts the notification synchronously within the tap, before the title is
  // built, and plays the push sound once.
  tap(cog->getHomeOutPosition());
  EXPECT_EQ(watcher.posts, 1);
  EXPECT_FALSE(watcher.titleBuilt) << "posted before the fade to the title was made";
  EXPECT_EQ(audioCallsOf("playEffect", "UI_ButtonPush.mp3").size(), 1u);
  // The watcher lives on the stack, so it is removed before later frames could post to it.
  CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(&watcher);
  // One frame starts the fade; after 0.6 s more the running scene holds a single IntroScene layer.
  tick();
  EXPECT_NE(dynamic_cast<CCTransitionFade*>(runningScene()), nullptr);
  advance(0.6);
  ASSERT_NE(runningScene(), nullptr);
  ASSERT_EQ(runningScene()->getChildrenCount(), 1u);
  EXPECT_NE(dynamic_cast<IntroScene*>(static_cast<CCNode*>(runningScene()->getChildren()->objectAtIndex(0))), nullptr);
  cog->release();
}
