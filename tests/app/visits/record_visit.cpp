// Writes the stored script of a whole visit: it launches the program in this process exactly as
// `pawclinic --headless` does, plays the visit as a child would (title, dog 1, the opening problem
// the seed gives it, all twelve tasks with the ear game, a present, a food, the photo and its
// close), reading where things stand from the running scenes, and records every touch as a script
// line. The program replays the same touches to the same frames, since a headless run draws the
// same frames from the same seed. Run it again when the game's layout or timing changes:
//
//   pawclinic-record-visit --seed=N --out=FILE [--shots=FOLDER] [--tablet] [--openings=LIST]
//
// --shots saves a picture of every scene on the way; --tablet plays the tablet (768 x 1024 pixels
// at scale 2) instead of the 320 x 480 phone (for pictures; the stored script is the phone's).
// --openings names the opening problems wanted, from cone, tufts, mud, fleas and rash, separated
// by commas: a seed that gives another one stops at the dog selection.
//
// Exits 1 (with the step that failed) when the visit cannot be played to its end, and 3 (naming
// the opening the seed gives) when the seed's opening problem is not one of --openings.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/AppController.h"
#include "app/AppDelegate.h"
#include "app/CommandLine.h"
#include "app/Launcher.h"
#include "app/Script.h"
#include "engine/canvas.h"
#include "extensions/canvas-extensions.h"
#include "game/ChooseScene.h"
#include "game/EarScopeScene.h"
#include "game/GameState.h"
#include "game/IntroScene.h"
#include "game/WorkScene.h"
#include "host/foundation/Bundle.h"
#include "work_scene_queries.h"

using namespace canvas;
using worktest::childrenTagged;
using worktest::fingerFor;
using worktest::worldPosition;

namespace {

// The step every time and time limit in this file is counted in: one frame at 60 frames a second,
// so half a second is 30 frames.
constexpr double kFrame = 1.0 / 60;

// The opening problems by their kind (1 to 5), as --openings names them.
const char* const kOpenings[] = {"rash", "cone", "tufts", "mud", "fleas"};

// The recording's own app home, removed when it ends either way.
std::string recordingHome;

// Prints the reason on stderr, removes the recording's home once one has been set, and exits with
// status 1. Being noreturn, it serves as an assertion: code after a failed check never runs, for
// example on a null pointer. Argument errors reach it before recordingHome is set, and then
// nothing is removed.
[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "record-visit: %s\n", why.c_str());
  if (!recordingHome.empty()) std::filesystem::remove_all(recordingHome);
  std::exit(1);
}

// Drives the launcher one frame at a time and turns each touch into a script line, which it plays
// at once and then appends to out_. The text therefore holds only touches that were actually
// played, in order, each stamped with the frame count at the moment it was played.
class Recorder {
 public:
  // An empty shots folder means shot() writes no pictures.
  Recorder(Launcher& launcher, std::string shots) : launcher_(launcher), shots_(std::move(shots)) {}

  // Everything written so far; main reads it only after the last step of the visit.
  std::string text() const { return out_.str(); }

  // The leading blank line makes each step of the script start its own paragraph, written as a
  // line beginning with "#".
  void comment(const std::string& text) { out_ << "\n# " << text << "\n"; }

  // Each call draws exactly n frames; an n of zero or less draws none.
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) launcher_.advanceFrame();
  }
  // ceil rounds a wait up to whole frames. The 1e-6 keeps an exact multiple from gaining one frame
  // through floating-point error: 0.5 / kFrame can come out a hair above 30, and without the
  // margin it would ceil to 31.
  void wait(double seconds) { frames(static_cast<int>(std::ceil(seconds / kFrame - 1e-6))); }
  // Frames until the condition holds; fails the recording after the time limit.
  void waitFor(const std::string& what, const std::function<bool()>& done, double limit = 10) {
    // done is checked before each frame, so a condition that already holds costs no frame. The
    // recording fails once i frames times kFrame passes the limit: with the default 10 s, that is
    // after about 600 frames.
    for (int i = 0; !done(); ++i) {
      if (i * kFrame > limit) fail("waited in vain for " + what);
      frames();
    }
  }

  // Touches at design points in GL coordinates, written in screen points from the top left.
  void down(const CCPoint& p) { touch("down", p); }
  void move(const CCPoint& p) { touch("move", p); }
  void up(const CCPoint& p) { touch("up", p); }
  // Down, a frame, up, a frame: the press and the release land in different frames, so the game
  // sees the press before the release. A tap costs two frames.
  void tap(const CCPoint& p) {
    down(p);
    frames();
    up(p);
    frames();
  }

  // Advances no frame itself, so asking for pictures changes neither the frames drawn nor the
  // script.
  void shot(const std::string& name) {
    if (!shots_.empty()) launcher_.writeScreenshot(shots_ + "/" + name + ".png");
  }

 private:
  // Design points are GL coordinates with y growing upwards, while the script counts from the top
  // left, so y becomes height minus y: on the 480-point phone, a touch at y 400 is written as 80.
  void touch(const char* verb, const CCPoint& p) {
    const float height = CCDirector::sharedDirector()->getWinSize().height;
    // Within the frame about to be drawn: after the last frame's time, before the next one's.
    const double time = (launcher_.framesDrawn() + 0.5) * kFrame;
    // 96 bytes hold the time, the verb and two coordinates with room to spare; snprintf truncates
    // rather than overruns.
    char line[96];
    std::snprintf(line, sizeof line, "%.4f %s %.2f %.2f", time, verb, static_cast<double>(p.x),
                  static_cast<double>(height - p.y));
    // The line is played as the program reads it back, rounding included.
    Script script;
    std::string error;
    // The written line is parsed back and the parsed event is played, not p itself. The live run
    // thus receives the four-decimal time and the two-decimal coordinates that a replay reads from
    // the file. A line that fails to parse ends the recording.
    if (!Script::parse(line, "record", script, error)) fail(error);
    // One line yields one event; at(0) throws if the parse produced none.
    launcher_.play(script.events().at(0));
    // A line is written only after its event has been played.
    out_ << line << "\n";
  }

  // A reference: the Recorder must not outlive the launcher that main owns.
  Launcher& launcher_;
  std::string shots_;
  std::ostringstream out_;
};

// The layer a scene shows is its first child. The result is null when there is no running scene or
// the scene has no children.
CCNode* runningLayer() {
  CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
  if (!scene || !scene->getChildren() || scene->getChildren()->count() == 0) return nullptr;
  return static_cast<CCNode*>(scene->getChildren()->objectAtIndex(0));
}

template <typename T>
T* running() {
  // dynamic_cast yields null while the running layer is of another type, so waitFor can poll with
  // this until the wanted scene is up.
  return dynamic_cast<T*>(runningLayer());
}

// One method per step of the visit. Each method plays touches through the Recorder and reads where
// things stand from public members of the running scenes. Every step starts where the previous one
// ended, so main must call them in the order of the visit. w_ is set by openingProblem and is read
// by every later step.
class Visit {
 public:
  explicit Visit(Recorder& r) : r_(r) {}

  void title() {
    r_.comment("The title: play.");
    IntroScene* intro = nullptr;
    // The lambda stores what it found in intro, so once waitFor returns, intro is non-null.
    r_.waitFor("the title", [&] { return (intro = running<IntroScene>()) != nullptr; });
    r_.wait(1.0);
    r_.shot("1-title");
    r_.tap(worldPosition(intro->getPlayButton()));
  }

  // Stops with status 3 unless the dog's opening problem is wanted (every one when none is named).
  void chooseDog(int dog, const std::vector<std::string>& openings) {
    r_.comment("The dog selection: dog " + std::to_string(dog) + ", then its play button.");
    ChooseScene* choose = nullptr;
    // The scene alone is not enough: the table must also accept touches before the cell is tapped.
    r_.waitFor("the dog selection", [&] { return (choose = running<ChooseScene>()) && choose->isTableTouchAllowed(); });
    r_.wait(0.3);
    // Cells count from zero, so dog 1 is cell 0. A cell that does not exist comes back null and
    // fails the recording.
    extension::CCTableViewCell* cell = choose->getTableView()->cellAtIndex(static_cast<unsigned>(dog - 1));
    if (!cell) fail("no cell for the dog");
    CCNode* picture = cell->getChildByTag(ChooseScene::kDogPictureTag);
    r_.tap(worldPosition(picture));
    // The chosen dog is tapped only once it has grown to full size; the threshold of 0.99 avoids
    // relying on an exact float 1.
    r_.waitFor("the dog", [&] { return choose->getCurrentDog() && choose->getCurrentDog()->getScale() > 0.99f; });
    r_.wait(0.5);
    r_.shot("2-selection");
    // selectedProblemKind is read after the dog is chosen. Only kinds 1 to 5 index kOpenings: kind
    // 2 gives "cone".
    if (selectedProblemKind < 1 || selectedProblemKind > 5)
      fail("no opening problem for the dog: " + std::to_string(selectedProblemKind));
    opening_ = kOpenings[selectedProblemKind - 1];
    // An empty list accepts every opening.
    if (!openings.empty() && std::find(openings.begin(), openings.end(), opening_) == openings.end()) {
      std::fprintf(stderr, "record-visit: this seed gives the opening problem %s\n", opening_.c_str());
      // The same cleanup as fail, but status 3, so a caller can tell a seed with an unwanted
      // opening from a failed recording.
      if (!recordingHome.empty()) std::filesystem::remove_all(recordingHome);
      std::exit(3);
    }
    CCNode* menu = choose->getCurrentDog()->getChildByTag(ChooseScene::kPlayMenuTag);
    // The play button sits two tags deep; a missing menu leaves play null, and the recording
    // fails.
    CCNode* play = menu ? menu->getChildByTag(ChooseScene::kPlayTag) : nullptr;
    if (!play) fail("no play button on the dog");
    r_.tap(worldPosition(play));
  }

  WorkScene* work() { return running<WorkScene>(); }

  const std::string& opening() const { return opening_; }

  // The opening problem the dog came with, played with its own tools until the tool tray is in.
  void openingProblem() {
    // w_ is set here and nowhere else, so openingProblem must run before every tool step.
    r_.waitFor("the treatment", [&] { return (w_ = work()) != nullptr; });
    // opening_ is always one of the five names taken from kOpenings, so exactly one of these
    // branches runs.
    if (opening_ == "rash") openingRash();
    if (opening_ == "cone") openingCone();
    if (opening_ == "tufts") openingTufts();
    if (opening_ == "mud") openingMud();
    if (opening_ == "fleas") openingFleas();
    // firstProblemKind of -1 is the mark of a finished opening, the same one the rash step waits
    // on; the tray must also be ready before any tray tool is touched.
    r_.waitFor("the tool tray", [&] { return w_->firstProblemKind == -1 && w_->trayReady; });
    r_.wait(0.8);
    r_.shot("2b-basic-tray");
  }

  void openingRash() {
    r_.comment("The opening rash: three dabs of cream on the sore paw, then the tissue.");
    r_.waitFor("the sore paw", [&] { return w_->magnifierSettled; });
    r_.wait(1.2);  // the arrow points at the paw once it has slid in
    r_.shot("2a-opening-rash");
    CCSprite* finger = w_->toolSprite(WorkScene::TAG_TOOL_CREAM_FINGER);
    CCNode* tray = w_->toolLayer->getChildByTag(WorkScene::TAG_CREAM_TRAY);
    const CCPoint sore = worldPosition(w_->soreSpotView);
    for (int dab = 1; dab <= 3; ++dab) {
      // Each dab starts on the cream tray, at 0.3 across and 0.5 up its size.
      r_.down(WorkScene::worldPoint(tray, 0.3f, 0.5f));
      r_.wait(0.3);
      // The target sits above the sore spot by 0.3 of the finger sprite's height.
      const CCPoint onSore = sore + CCPoint(0, 0.3f * finger->getContentSize().height);
      // A stop halfway, one frame before the last move, so the drag passes between the tray and
      // the paw instead of jumping.
      r_.move((WorkScene::worldPoint(tray, 0.3f, 0.5f) + onSore) * 0.5f);
      r_.frames();
      r_.move(onSore);
      // Checked right after the move and before the next frame: the dab must register on the move
      // itself.
      if (w_->creamDabs != dab) fail("a dab of cream missed the sore paw");
      r_.frames();
      r_.up(onSore);
      r_.waitFor("the finger back", [&] { return w_->touchState == WorkScene::STATE_IDLE; });
      r_.wait(0.3);
    }
    CCSprite* tissue = static_cast<CCSprite*>(w_->toolLayer->getChildByTag(WorkScene::TAG_TISSUE));
    r_.wait(0.6);
    r_.down(worldPosition(tissue));
    r_.frames();
    // The finger position that brings the tissue's point (0.5, 0.9) onto the sore spot.
    const CCPoint wipe = fingerFor(tissue, 0.5f, 0.9f, sore);
    r_.move(wipe);
    // Eight small moves 0.3 s apart keep the wipe going; i % 2 * 2 shifts x by 0, 2, 0, 2 and so
    // on.
    for (int i = 0; i < 8; ++i) {
      r_.wait(0.3);
      r_.move(wipe + CCPoint(static_cast<float>(i % 2) * 2, 0));
    }
    r_.waitFor("the rash wiped", [&] { return w_->firstProblemKind == -1; });
    // The tissue is lifted only once the rash is gone, so the wipe lasts as long as it needs.
    r_.up(worldPosition(tissue));
  }

  void openingCone() {
    r_.comment("The opening cone: five taps take it off.");
    CCNode* front = w_->getChildByTag(WorkScene::TAG_CONE_FRONT);
    if (!front) fail("no cone");
    r_.wait(1.0);
    r_.shot("2a-opening-cone");
    for (int tap = 1; tap <= 5; ++tap) {
      r_.tap(worldPosition(front));
      // Each tap must raise coneTaps to the tap's own number, so a missed tap is caught at once.
      if (w_->coneTaps != tap) fail("a tap missed the cone");
      r_.wait(0.5);
      if (tap == 3) r_.shot("2a-opening-cone-tapped");
    }
  }

  void openingTufts() {
    r_.comment("The opening tufts: the scissors cut each long tuft.");
    r_.wait(1.5);  // the scissors come up and start wobbling
    r_.shot("2a-opening-tufts");
    reachEach(WorkScene::TAG_SCISSORS, 0.5f, 0.7f, WorkScene::TAG_LONG_TUFT, "2a-opening-tufts-cutting");
  }

  void openingMud() {
    r_.comment("The opening mud: the sponge scrubs it off, the towel dries the wet coat.");
    CCNode* muck = w_->getChildByTag(WorkScene::TAG_MUCK);
    CCNode* water = w_->getChildByTag(WorkScene::TAG_WATER);
    CCSprite* sponge = static_cast<CCSprite*>(w_->toolLayer->getChildByTag(WorkScene::TAG_SPONGE));
    CCSprite* towel = static_cast<CCSprite*>(w_->toolLayer->getChildByTag(WorkScene::TAG_TOWEL));
    if (!muck || !water || !sponge || !towel) fail("no mud, sponge or towel");
    r_.wait(1.0);
    r_.shot("2a-opening-mud");
    r_.down(worldPosition(sponge));
    // The down must take the sponge itself, before any frame is drawn.
    if (w_->heldItem != sponge) fail("the sponge was not taken");
    r_.frames();
    // The sponge is scrubbed over the muck until muckDone holds, with a picture after about 3 s.
    scrub("the mud scrubbed", worldPosition(muck), [&] { return w_->muckDone; }, 3.0, "2a-opening-mud-scrubbing");
    r_.up(worldPosition(sponge));
    r_.wait(0.8);  // the towel comes in
    r_.down(worldPosition(towel));
    if (w_->heldItem != towel) fail("the towel was not taken");
    r_.frames();
    scrub("the coat dried", worldPosition(water), [&] { return w_->waterDone; }, 2.0, "2a-opening-mud-drying");
    r_.up(worldPosition(towel));
  }

  void openingFleas() {
    r_.comment("The opening fleas: the wash spray reaches each flea on the coat.");
    r_.wait(1.0);
    r_.shot("2a-opening-fleas");
    reachEach(WorkScene::TAG_WASH_SPRAY, 0.95f, 0.95f, WorkScene::TAG_WASH_FLEAS, "2a-opening-fleas-spraying");
  }

  // Takes the opening's tool and brings its point (fx, fy) to each thing on the dog with the tag,
  // which the tool untags as it works; a picture after the third.
  void reachEach(int toolTag, float fx, float fy, int tag, const std::string& shot) {
    CCSprite* tool = static_cast<CCSprite*>(w_->toolLayer->getChildByTag(toolTag));
    if (!tool) fail("no tool for the opening");
    r_.down(worldPosition(tool));
    if (w_->heldItem != tool) fail("the opening's tool was not taken");
    r_.frames();
    // The list is taken once, up front: the tool untags each thing it reaches, so a later query
    // would no longer find them.
    std::vector<CCNode*> things = childrenTagged<CCNode>(w_->dogSkeleton, {tag});
    for (size_t i = 0; i < things.size(); ++i) {
      r_.move(fingerFor(tool, fx, fy, worldPosition(things[i])));
      // A thing that still carries the tag after the move was missed.
      if (things[i]->getTag() == tag) fail("the opening's tool missed");
      r_.wait(0.4);
      if (i == 2) r_.shot(shot);
    }
    r_.up(worldPosition(tool));
  }

  // Rubs back and forth across the place, a move a frame, until the condition holds; a picture
  // after the given time.
  void scrub(const std::string& what, const CCPoint& at, const std::function<bool()>& done, double shotAfter,
             const std::string& shot) {
    for (int i = 0; !done(); ++i) {
      if (i * kFrame > 30) fail("scrubbed in vain: " + what);
      // A back-and-forth sweep of 3-point steps with an eight-move period: x offsets of 0, 3, 6,
      // 9, 12, 9, 6 and 3. One move per frame; the recording fails after 30 s, or 1800 frames.
      r_.move(at + CCPoint(static_cast<float>(i % 8 < 4 ? i % 4 : 4 - i % 4) * 3, 0));
      r_.frames();
      // The picture comes only if the condition still fails at that frame; a scrub that ends
      // earlier takes none.
      if (i == static_cast<int>(shotAfter / kFrame)) r_.shot(shot);
    }
  }

  CCPoint button(int tag) { return w_->buttonWorldPosition(w_->trayButton(tag)); }

  // Picks a close-up tool, lifts it and lays its tip on the dog at (0.55, targetY) of the screen,
  // then waits for the close-up to settle.
  CCSprite* openCloseUp(int buttonTag, int toolTag, float targetY, const char* what) {
    r_.down(button(buttonTag));
    r_.frames();
    CCSprite* tool = w_->toolSprite(toolTag);
    const float W = w_->visibleSize.width, H = w_->visibleSize.height;
    // A first stop at (0.5, 0.8) of the screen lifts the tool clear of the tray before it goes to
    // the dog.
    r_.move(CCPoint(0.5f * W, 0.8f * H));
    r_.frames();
    r_.move(fingerFor(tool, 0.6f, 0.9f, CCPoint(0.55f * W, targetY * H)));
    r_.waitFor(what, [&] { return w_->magnifierSettled; });
    std::string shot = "2c-" + std::string(what).substr(4);  // "the mouth close-up": "2c-mouth-close-up"
    // substr(4) drops "the ", and spaces become dashes, which makes the picture's name.
    for (char& c : shot) c = c == ' ' ? '-' : c;
    r_.shot(shot);
    return tool;
  }

  void idle(const std::string& what, double limit = 10) {
    // Put away means the touch state is idle, no tool button is pressed and nothing is held.
    r_.waitFor(what, [&] { return w_->touchState == WorkScene::STATE_IDLE && !w_->toolButton && !w_->heldItem; }, limit);
    r_.wait(0.2);
  }

  // Moves back and forth by a point at the place until the condition holds, a few moves a frame.
  void rubUntil(const std::string& what, const CCPoint& at, const std::function<bool()>& done) {
    for (int i = 0; !done(); ++i) {
      if (i > 2000) fail("rubbed in vain: " + what);
      // A one-point wiggle, four moves a frame. The condition is checked between moves, so the rub
      // can stop mid-frame; callers draw a frame before lifting. The limit of 2000 moves is about
      // 500 frames.
      r_.move(at + CCPoint(static_cast<float>(i % 2), 0));
      if (i % 4 == 3) r_.frames();
    }
  }

  void toothbrush() {
    r_.comment("Toothbrush: the mouth close-up opens; brushed until the teeth are clean.");
    CCSprite* brush = openCloseUp(WorkScene::TAG_BUTTON_TOOTHBRUSH, WorkScene::TAG_TOOL_TOOTHBRUSH, 0.6f,
                                  "the mouth close-up");
    // The point at (0.5, 0.4) of the clean-teeth node, taken to world space.
    const CCPoint middle = w_->cleanTeeth->convertToWorldSpace(WorkScene::localPoint(w_->cleanTeeth, 0.5f, 0.4f));
    // basicTasksDone[1] is the teeth task.
    rubUntil("teeth", fingerFor(brush, 0.9f, 0.65f, middle), [&] { return w_->basicTasksDone[1]; });
    r_.frames();
    r_.up(worldPosition(brush));
    idle("the toothbrush back");
  }

  void clippers() {
    r_.comment("Clippers: the paw close-up opens; each long nail clipped.");
    CCSprite* clippers = openCloseUp(WorkScene::TAG_BUTTON_CLIPPERS, WorkScene::TAG_TOOL_CLIPPERS, 0.5f,
                                     "the paw close-up");
    for (unsigned int i = 0; i < w_->longNails->count(); ++i) {
      CCNode* nail = static_cast<CCNode*>(w_->longNails->objectAtIndex(i));
      // Nail positions are in the magnifier's space, so they are converted to world space before
      // the clippers' tip is placed on them.
      r_.move(fingerFor(clippers, 0.95f, 0.85f, w_->magnifier->convertToWorldSpace(nail->getPosition())));
      r_.wait(0.35);
    }
    // Checked once, after the last nail: the clippers are not lifted until every nail is done.
    if (!w_->basicTasksDone[0]) fail("the nails are not all clipped");
    r_.up(worldPosition(clippers));
    idle("the clippers back");
  }

  void stethoscope() {
    r_.comment("Stethoscope: on the chest it listens; the next tap ends the heart check.");
    const float W = w_->visibleSize.width, H = w_->visibleSize.height;
    r_.down(button(WorkScene::TAG_BUTTON_STETHOSCOPE));
    r_.frames();
    r_.move(CCPoint(0.3f * W, 0.7f * H));
    r_.frames();
    r_.move(CCPoint(0.45f * W, 0.5f * H));
    // The stethoscope must be listening on the move itself.
    if (!w_->listening) fail("the stethoscope does not listen");
    r_.frames();
    r_.up(CCPoint(0.45f * W, 0.5f * H));
    r_.wait(0.8);
    // A tap elsewhere, after 0.8 s of listening, ends the heart check.
    r_.tap(CCPoint(0.8f * W, 0.7f * H));
    if (!w_->basicTasksDone[2]) fail("the heart check is not done");
    idle("the stethoscope back");
  }

  void otoscope() {
    r_.comment("Otoscope: into the ear, then the ear game: the spotlight finds the red spot five times.");
    const float W = w_->visibleSize.width, H = w_->visibleSize.height;
    CCSprite* otoscope = w_->toolSprite(WorkScene::TAG_TOOL_OTOSCOPE);
    r_.down(button(WorkScene::TAG_BUTTON_OTOSCOPE));
    r_.frames();
    r_.move(CCPoint(0.5f * W, 0.6f * H));
    r_.frames();
    const CCPoint atEar = fingerFor(otoscope, 0.1f, 0.9f, CCPoint(0.8f * W, 0.8f * H));
    r_.move(atEar);
    // STATE_BUSY right after the move means the otoscope reached the ear.
    if (w_->touchState != WorkScene::STATE_BUSY) fail("the otoscope did not reach the ear");
    r_.frames();
    r_.up(atEar);
    EarScopeScene* ear = nullptr;
    r_.waitFor("the ear game", [&] { return (ear = running<EarScopeScene>()) && ear->scopeNode; });
    r_.wait(0.3);
    r_.shot("3-ear-game");
    for (int hit = 1; hit <= 5; ++hit) {
      // As a child searches: the finger goes down away from the spot and sweeps to it over a
      // second, the spotlight following, then keeps after the wandering spot until the spotlight
      // finds it; a tap on the spot then counts.
      auto target = [&] { return worldPosition(ear->redSpot) - ear->spotlightOffset; };
      // The spot less the spotlight's offset: where the finger must be for the spotlight to fall
      // on the spot.
      const CCPoint first = target();
      // The finger starts 0.35 of the width away, towards the wider side of the screen. On the
      // 320-point phone, a spot at x 100 starts the finger at 212, and one at x 250 starts it at
      // 138.
      const CCPoint start(first.x < 0.5f * W ? first.x + 0.35f * W : first.x - 0.35f * W, first.y);
      r_.down(start);
      r_.frames();
      for (int i = 1; ear->searchState != EarScopeScene::FOUND; ++i) {
        if (i > 600) fail("the spotlight never found the spot");
        // i / 60 reaches 1 at frame 60, so the sweep takes a second. After that the finger follows
        // the moving target directly. The search fails after 600 frames.
        r_.move(start + (target() - start) * std::min(1.0f, i / 60.0f));
        r_.frames();
      }
      r_.up(target());
      r_.wait(0.1);
      r_.tap(worldPosition(ear->redSpot));
      // hitsRemaining counts down from 5, so after the third hit it must be 2.
      if (ear->hitsRemaining != 5 - hit) fail("a tap on the found spot did not count");
      // No wait after the fifth hit, which ends the ear game.
      if (hit < 5) r_.waitFor("the spot back", [&] { return ear->searchState != EarScopeScene::FOUND; });
      r_.wait(0.1);
    }
    // Back on the same WorkScene object, not merely a scene of that type.
    r_.waitFor("the treatment again", [&] { return work() == w_; });
    r_.waitFor("the ears task", [&] { return w_->basicTasksDone[3]; });
    idle("the otoscope back");
  }

  void tweezers() {
    r_.comment("Tweezers: every splinter and piece of glass into the collect tray.");
    CCSprite* tweezers = w_->toolSprite(WorkScene::TAG_TOOL_TWEEZERS);
    r_.down(button(WorkScene::TAG_BUTTON_TWEEZERS));
    r_.frames();
    // Gathered once, before any piece is moved.
    std::vector<CCSprite*> pieces = childrenTagged(w_->problemLayer, {WorkScene::TAG_SPLINTER, WorkScene::TAG_GLASS});
    for (CCSprite* piece : pieces) {
      r_.move(fingerFor(tweezers, 0.05f, 0.05f, worldPosition(piece)));
      // The tweezers must be carrying a piece as soon as they reach it.
      if (!w_->tweezersCarrying) fail("the tweezers missed a piece");
      r_.wait(1.1);
      const CCExtent& size = w_->collectTray->getContentSize();
      // A drop point 0.2 of the tray's size to the left of and below the tray's position.
      const CCPoint target(w_->collectTray->getPositionX() - 0.2f * size.width,
                           w_->collectTray->getPositionY() - 0.2f * size.height);
      r_.move(fingerFor(tweezers, 0.01f, 0.01f, target));
      if (w_->tweezersCarrying) fail("the piece did not go into the tray");
      const float W = w_->visibleSize.width;
      // The next piece waits until the tray has moved past 1.2 screen widths.
      r_.waitFor("the tray away", [&] { return w_->collectTray->getPositionX() > 1.2f * W; });
    }
    r_.frames();
    if (!w_->basicTasksDone[4]) fail("splinters or glass are left");
    r_.up(worldPosition(tweezers));
    idle("the tweezers back");
  }

  void glove() {
    r_.comment("Glove: each hidden sore spot found, shaved, disinfected and covered with a plaster.");
    CCSprite* glove = w_->toolSprite(WorkScene::TAG_TOOL_GLOVE);
    // Each pass takes the first sore spot still at opacity 0. If the task is unfinished and no
    // such spot is left, the recording fails.
    while (!w_->basicTasksDone[5]) {
      CCSprite* spot = nullptr;
      for (unsigned int i = 0; i < w_->soreSpots->count() && !spot; ++i) {
        CCSprite* s = static_cast<CCSprite*>(w_->soreSpots->objectAtIndex(i));
        if (s->getOpacity() == 0) spot = s;
      }
      if (!spot) fail("no sore spot left to find");
      r_.down(button(WorkScene::TAG_BUTTON_GLOVE));
      r_.frames();
      const CCPoint at = fingerFor(glove, 0.5f, 0.5f, worldPosition(spot));
      r_.move((button(WorkScene::TAG_BUTTON_GLOVE) + at) * 0.5f);
      r_.frames();
      r_.move(at);
      if (!w_->spotFound) fail("the glove did not find the sore spot");
      r_.frames();
      r_.up(at);
      r_.waitFor("the spot close-up", [&] { return w_->magnifierSettled; });
      r_.wait(0.2);
      r_.shot("2d-spot-close-up");
      // The shaver: tapped, then drawn over the tufts.
      CCSprite* shaver = w_->shaver;
      r_.down(shaver->getPosition());
      if (w_->heldItem != shaver) fail("the shaver was not taken");
      r_.frames();
      for (CCSprite* tuft : w_->tufts) {
        // Tufts already shaved no longer carry TAG_TUFT and are skipped.
        if (tuft->getTag() != WorkScene::TAG_TUFT) continue;
        r_.move(fingerFor(shaver, 0.8f, 0.8f, tuft->getPosition()));
        r_.frames();
      }
      r_.up(shaver->getPosition());
      const CCPoint swabHome(0.3f * w_->visibleSize.width, 0.3f * w_->visibleSize.height);
      r_.wait(2.0);
      // The swab is taken only once it has come to rest within half a point of its place.
      r_.waitFor("the swab", [&] { return w_->swab->getPosition().getDistance(swabHome) < 0.5f; });
      r_.wait(0.3);
      CCSprite* swab = w_->swab;
      r_.down(swab->getPosition());
      if (w_->heldItem != swab) fail("the swab was not taken");
      r_.frames();
      const CCPoint cut = w_->magnifier->convertToWorldSpace(w_->spotCut->getPosition());
      // The swab is rubbed on the cut until the scene turns busy.
      rubUntil("the cut", fingerFor(swab, 0.2f, 0.9f, cut), [&] { return w_->touchState == WorkScene::STATE_BUSY; });
      r_.frames();
      r_.up(swab->getPosition());
      r_.waitFor("the plaster tray", [&] { return w_->plasterMenu->isEnabled() && w_->selectionTray->getScale() > 0.99f; });
      r_.wait(0.3);
      // The plaster designs are picked in turn from the first four: 0, 1, 2, 3, then 0 again.
      CCNode* design = static_cast<CCNode*>(w_->plasterMenu->getChildren()->objectAtIndex(spotsDone_ % 4));
      r_.tap(worldPosition(design));
      ++spotsDone_;
      idle("the glove back");
    }
  }

  void switchTray() {
    r_.comment("The tray's switch: the expert tools.");
    r_.tap(worldPosition(w_->traySwitchButton));
    // Both the visible expert tray and an idle touch state are required before the next tool is
    // touched.
    r_.waitFor("the expert tray", [&] { return w_->expertTray->isVisible() && w_->touchState == WorkScene::STATE_IDLE; });
    r_.wait(0.6);
    r_.shot("2e-expert-tray");
  }

  void medicine() {
    r_.comment("Medicine: the pill into the meat, the meat into the mouth.");
    const float W = w_->visibleSize.width, H = w_->visibleSize.height;
    r_.down(button(WorkScene::TAG_BUTTON_MEDICINE));
    r_.wait(0.7);
    const CCPoint meat = WorkScene::worldPoint(w_->meatTray, 0.5f, 0.7f);
    r_.move(CCPoint(0.5f * W, 0.3f * H));
    r_.frames();
    r_.move(meat);
    // The pill has reached the meat once the scene reports STATE_MEAT_READY; only then is the
    // finger lifted.
    r_.waitFor("the meat ready", [&] { return w_->touchState == WorkScene::STATE_MEAT_READY; });
    r_.up(meat);
    r_.wait(1.5);
    r_.down(worldPosition(w_->meatTray));
    // The press on the tray must lift the meat finger.
    if (w_->heldItem != w_->meatFinger) fail("the meat was not lifted");
    r_.frames();
    const CCPoint mouth(0.55f * W, 0.85f * H);
    const CCPoint to = fingerFor(w_->meatFinger, 0.6f, 0.9f, mouth);
    r_.move((worldPosition(w_->meatTray) + to) * 0.5f);
    r_.frames();
    r_.move(to);
    // expertTasksDone[5] is the medicine, and it must be done on the move itself.
    if (!w_->expertTasksDone[5]) fail("the dog did not eat the meat");
    r_.frames();
    r_.up(to);
    idle("the medicine back");
    r_.wait(1.0);
  }

  void hairbrush() {
    r_.comment("Hairbrush: brushed until the messy coat is gone.");
    CCSprite* brush = w_->toolSprite(WorkScene::TAG_TOOL_HAIRBRUSH);
    r_.down(button(WorkScene::TAG_BUTTON_BRUSH));
    r_.frames();
    const CCExtent& b = brush->getContentSize();
    // The coat is rubbed at the messy hair's position, shifted right by 0.6 and down by 0.4 of the
    // brush's size.
    const CCPoint onCoat = w_->messyHair->getPosition() + CCPoint(0.6f * b.width, -0.4f * b.height);
    r_.move((button(WorkScene::TAG_BUTTON_BRUSH) + onCoat) * 0.5f);
    r_.frames();
    rubUntil("the coat", onCoat, [&] { return w_->expertTasksDone[1]; });
    r_.frames();
    r_.up(onCoat);
    idle("the hairbrush back");
  }

  void xray() {
    r_.comment("X-ray: the joystick steers the screen over the finding.");
    r_.tap(button(WorkScene::TAG_BUTTON_XRAY));
    r_.wait(0.8);
    CCSprite* screen = w_->toolSprite(WorkScene::TAG_TOOL_XRAY_SCREEN);
    const CCPoint base = w_->joystickBase->getPosition();
    r_.down(w_->joystickBase->convertToWorldSpace(w_->joystickKnob->getPosition()));
    r_.frames();
    // Each frame the knob is held 15 points from the base, towards the finding as seen from the
    // screen. A distance d of (30, -40) has length 50, which puts the knob at base plus (9, -12);
    // at a length of zero the knob rests at the base. The search fails after 900 frames, or 15 s.
    for (int i = 0; w_->touchState != WorkScene::STATE_BUSY; ++i) {
      if (i > 900) fail("the x-ray never found the finding");
      const CCPoint d = w_->bandageBody->getPosition() - screen->getPosition();
      const float length = d.getLength();
      r_.move(length > 0 ? base + d * (15.0f / length) : base);
      r_.frames();
    }
    r_.up(base);
    r_.shot("4-xray");
    // A bandage is chosen only when there is a finding; the second item of the bandage menu is
    // taken.
    if (w_->hasXrayFinding) {
      r_.waitFor("the bandage tray", [&] { return w_->bandageMenu->isEnabled() && w_->selectionTray->getScale() > 0.99f; });
      r_.wait(0.3);
      r_.tap(worldPosition(static_cast<CCNode*>(w_->bandageMenu->getChildren()->objectAtIndex(1))));
    }
    r_.waitFor("the x-ray task", [&] { return w_->expertTasksDone[4]; });
    idle("the x-ray put away");
  }

  void cream() {
    r_.comment("Cream: a dab on every spot of the rash.");
    CCSprite* finger = w_->toolSprite(WorkScene::TAG_TOOL_CREAM_FINGER);
    for (CCSprite* spot : childrenTagged(w_->problemLayer, {WorkScene::TAG_RASH})) {
      // Only spots at full opacity are dabbed; every other spot is skipped.
      if (spot->getOpacity() != 255) continue;
      r_.down(button(WorkScene::TAG_BUTTON_CREAM));
      r_.frames();
      const CCPoint at = fingerFor(finger, 0.5f, 0.5f, worldPosition(spot));
      r_.move(at);
      r_.frames();
      r_.up(at);
      idle("the cream back");
    }
    r_.waitFor("the rash gone", [&] { return w_->expertTasksDone[0]; });
  }

  void syringe() {
    r_.comment("Syringe: the vaccination.");
    const float W = w_->visibleSize.width, H = w_->visibleSize.height;
    CCSprite* syringe = w_->toolSprite(WorkScene::TAG_TOOL_SYRINGE);
    r_.down(button(WorkScene::TAG_BUTTON_SYRINGE));
    r_.frames();
    // The syringe's point (0.5, 1.0) is brought to (0.75, 0.51) of the screen.
    const CCPoint at = fingerFor(syringe, 0.5f, 1.0f, CCPoint(0.75f * W, 0.51f * H));
    r_.move((button(WorkScene::TAG_BUTTON_SYRINGE) + at) * 0.5f);
    r_.frames();
    r_.move(at);
    if (!w_->expertTasksDone[2]) fail("the syringe missed");
    r_.frames();
    r_.up(at);
    idle("the syringe back");
    r_.wait(0.5);
  }

  void fleaSpray() {
    r_.comment("Flea spray: each flea spot found, every flea in its close-up swatted.");
    CCSprite* spray = w_->toolSprite(WorkScene::TAG_TOOL_FLEA_SPRAY);
    for (unsigned int k = 0; k < w_->fleaSpots->count(); ++k) {
      CCSprite* spot = static_cast<CCSprite*>(w_->fleaSpots->objectAtIndex(k));
      // Spots that no longer carry TAG_FLEA_SPOT are skipped.
      if (spot->getTag() != WorkScene::TAG_FLEA_SPOT) continue;
      r_.down(button(WorkScene::TAG_BUTTON_FLEA_SPRAY));
      r_.frames();
      const CCPoint at = fingerFor(spray, 0.5f, 0.5f, worldPosition(spot));
      r_.move(at);
      if (!w_->fleaSpotFound) fail("the spray did not find the flea spot");
      r_.frames();
      r_.up(at);
      r_.waitFor("the flea close-up", [&] { return w_->magnifierSettled; });
      r_.wait(0.3);
      r_.shot("4a-flea-close-up");
      // Each pass taps the first flea at full opacity, then draws two frames. The loop lasts as
      // long as the close-up stays open and fails after 60 passes.
      for (int i = 0; w_->touchState == WorkScene::STATE_MAGNIFIER; ++i) {
        if (i > 60) fail("fleas left unswatted");
        for (unsigned int f = 0; f < w_->flies->count(); ++f) {
          CCSprite* flea = static_cast<CCSprite*>(w_->flies->objectAtIndex(f));
          if (flea->getOpacity() != 255) continue;
          r_.tap(w_->magnifier->convertToWorldSpace(flea->getPosition()));
          // One tap per pass, so the next pass sees the state after that flea.
          break;
        }
        r_.frames(2);
      }
      idle("the spray back");
    }
    r_.waitFor("the flea task", [&] { return w_->expertTasksDone[3]; });
  }

  void rewards() {
    r_.comment("All twelve tasks done: the checklist closed, then the gift opens the rewards.");
    r_.waitFor("the checklist", [&] { return w_->checklistPanel->isVisible() && w_->checklistPanel->getScale() > 0.99f; });
    r_.wait(1.0);
    r_.shot("5-checklist");
    // The close button's position is in the panel's space.
    r_.tap(w_->checklistPanel->convertToWorldSpace(w_->checklistCloseButton->getPosition()));
    r_.waitFor("the checklist closed", [&] { return !w_->checklistPanel->isVisible(); });
    r_.wait(0.3);
    r_.tap(worldPosition(w_->giftButton));
    r_.waitFor("the rewards", [&] { return w_->rewardsOpen; });
    r_.wait(1.0);

    r_.comment("A present.");
    r_.tap(worldPosition(w_->presentButton));
    r_.wait(0.8);
    CCNode* presentMenu = nullptr;
    CCArray* children = w_->presentTrayCover->getChildren();
    // The present menu is the first CCMenu child of the cover that has more than one child. The
    // cast through CCObject lets dynamic_cast test each entry of the array.
    for (unsigned int i = 0; children && i < children->count() && !presentMenu; ++i)
      if (auto* menu = dynamic_cast<CCMenu*>(static_cast<CCObject*>(children->objectAtIndex(i))))
        if (menu->getChildrenCount() > 1) presentMenu = menu;
    if (!presentMenu) fail("no presents");
    // The fifth item of the present menu.
    r_.tap(worldPosition(static_cast<CCNode*>(presentMenu->getChildren()->objectAtIndex(4))));
    r_.wait(0.8);
    if (!w_->presentItems->getChildrenCount()) fail("no present dropped");

    r_.comment("A food.");
    r_.tap(worldPosition(w_->foodButton));
    r_.wait(0.8);
    CCNode* food = nullptr;
    // A depth-first search for the first child tagged 2 whose parent is a CCMenu. Once food is
    // set, every loop stops at its next check.
    std::function<void(CCNode*)> findFood = [&](CCNode* node) {
      CCArray* kids = node->getChildren();
      for (unsigned int i = 0; kids && i < kids->count() && !food; ++i) {
        CCNode* kid = static_cast<CCNode*>(kids->objectAtIndex(i));
        if (dynamic_cast<CCMenu*>(node) && kid->getTag() == 2) food = kid;
        findFood(kid);
      }
    };
    findFood(w_->foodPages);
    if (!food) fail("no food button");
    r_.tap(worldPosition(food));
    r_.wait(0.8);
    if (!w_->foodItems->getChildrenCount()) fail("no food dropped");
    r_.wait(0.5);
    r_.shot("6-rewards");
  }

  void photo() {
    r_.comment("The photo, and its close that saves it.");
    r_.tap(worldPosition(w_->cameraButton));
    // The photo is up once a child tagged 8877 appears. Its sprite's child tagged 8878 is the menu
    // whose first item closes the photo.
    r_.waitFor("the photo", [&] { return w_->getChildByTag(8877) != nullptr; });
    r_.wait(0.5);
    r_.shot("7-photo");
    CCRenderTexture* photo = static_cast<CCRenderTexture*>(w_->getChildByTag(8877));
    CCNode* menu = photo->getSprite()->getChildByTag(8878);
    CCNode* close = static_cast<CCNode*>(menu->getChildren()->objectAtIndex(0));
    r_.tap(worldPosition(close));
    // The step waits until photoAllowed holds again after the close.
    r_.waitFor("the photo put away", [&] { return w_->photoAllowed; });
    r_.wait(0.5);
  }

  void checkAllDone() {
    // Six basic and six expert flags, twelve tasks in all; the first one unfinished names the
    // failure.
    for (int i = 0; i < 6; ++i)
      if (!w_->basicTasksDone[i] || !w_->expertTasksDone[i]) fail("task " + std::to_string(i) + " is not done");
  }

 private:
  Recorder& r_;
  WorkScene* w_ = nullptr;
  int spotsDone_ = 0;
  std::string opening_;
};

}  // namespace

// Arguments may come in any order. A repeated option takes its last value, arguments it does not
// know are ignored, and the seed is "1" unless --seed is given.
int main(int argc, char** argv) {
  std::string out, shots, seed = "1";
  std::vector<std::string> openings;
  bool tablet = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // rfind with position 0 is a prefix test.
    if (a.rfind("--out=", 0) == 0) out = a.substr(6);
    if (a.rfind("--shots=", 0) == 0) shots = a.substr(8);
    if (a.rfind("--seed=", 0) == 0) seed = a.substr(7);
    if (a == "--tablet") tablet = true;
    if (a.rfind("--openings=", 0) == 0) {
      std::istringstream list(a.substr(11));
      // The list is split at commas. An empty name, as in "cone,,mud", is not in kOpenings and
      // fails.
      for (std::string name; std::getline(list, name, ',');) {
        if (std::find(std::begin(kOpenings), std::end(kOpenings), name) == std::end(kOpenings))
          fail("no opening problem called " + name + " (cone, tufts, mud, fleas, rash)");
        openings.push_back(name);
      }
    }
  }
  if (out.empty())
    fail("usage: pawclinic-record-visit --seed=N --out=FILE [--shots=FOLDER] [--tablet] [--openings=LIST]");

  // A fresh home: the first visit's own pace (the dog list scrolls in before it takes touches).
  const std::string home =
      (std::filesystem::temp_directory_path() / ("pawclinic-record-visit-" + std::to_string(getpid()))).string();
  // Removes anything left at this path first, so the visit starts from an empty home.
  std::filesystem::remove_all(home);
  // Set after the removal, so that from here on fail and status 3 remove the home.
  recordingHome = home;
  // The options the script carries on its first line, for the program to play it with. The
  // tablet is a 768 x 1024 frame at two pixels a point: its own pictures, on the 384 x 512 points
  // of its layout, so that the recorded touches (design points) are the screen's points.
  const std::vector<std::string> recordedWith =
      tablet ? std::vector<std::string>{"--device=tablet", "--frame=768x1024", "--scale=2", "--seed=" + seed}
             : std::vector<std::string>{"--device=phone", "--frame=320x480", "--scale=1", "--seed=" + seed};
  std::vector<std::string> arguments = recordedWith;
  // --headless and --home are added for this run only: they are not in recordedWith, which is what
  // goes on the script's first line.
  arguments.insert(arguments.end(), {"--headless", "--home=" + home});
  CommandLine options;
  std::string error;
  if (!CommandLine::parse(arguments, options, error)) fail(error);
  host::Bundle::setMainPath(PAWCLINIC_BUNDLE_DIR);
  AppDelegate application;
  // An empty script: the Recorder plays every touch itself.
  Launcher launcher(options, Script());
  if (!launcher.launch()) fail("the launch failed");

  Recorder recorder(launcher, shots);
  Visit visit(recorder);
  // Called in the order of the visit; each step needs where the previous one left off.
  visit.title();
  visit.chooseDog(1, openings);
  visit.openingProblem();
  visit.toothbrush();
  visit.clippers();
  visit.stethoscope();
  visit.otoscope();
  visit.tweezers();
  visit.glove();
  visit.switchTray();
  visit.medicine();
  visit.hairbrush();
  visit.xray();
  visit.cream();
  visit.syringe();
  visit.fleaSpray();
  visit.checkAllDone();
  visit.rewards();
  visit.photo();
  // Read before tearDown, for the header and the closing message.
  const int frames = launcher.framesDrawn();
  launcher.tearDown();
  std::filesystem::remove_all(home);

  // The output is written only after the whole visit has been played; an earlier failure writes
  // nothing.
  std::ofstream file(out);
  // The first line carries the options the replay is to use, after "#!".
  file << "#!";
  for (const std::string& option : recordedWith) file << " " << option;
  file << "\n# A whole visit, recorded by pawclinic-record-visit --seed=" << seed
       << " (tests/app/visits/record_visit.cpp), the opening " << visit.opening() << ", " << frames
       << " frames.\n"
       << "# Played by: pawclinic --headless --script FILE --home DIR (an empty or new DIR), with the options above.\n"
       << "# Touches are in screen points from the top left; times in seconds from the launch.\n"
       << recorder.text();
  // On stdout, naming the opening and the frame count that are also in the script's header.
  std::printf("recorded the opening %s and %d frames into %s\n", visit.opening().c_str(), frames, out.c_str());
  return 0;
}
