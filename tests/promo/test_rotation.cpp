// The big-advert and sliding-advert rotations: empty, all-stealth, single and all-installed
// sections end with an answer (none where there is nothing to offer); the manager starts on a
// configuration whose adverts have nothing to offer; the sliding advert's mode preference.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "ManagerFixture.h"
#include "promo/QFSlide.h"

using namespace canvas;
using promotest::ManagerTest;

namespace {

// One item of a table: its app's scheme ("" for none) and whether it is stealth.
struct Row {
  const char* scheme;
  bool stealth;
};

// Builds an autoreleased section with a fresh item array, one item per row. Item indices count
// from 1 through ++n, while indexOf reports 0-based array positions. Every item points at the same
// image file name under imageFolder. The reference taken by new is released once the item is in
// the array.
QFAppSection* sectionOf(const std::vector<Row>& rows, const char* title, const char* imageFolder = "") {
  auto* section = new QFAppSection();
  section->autorelease();
  section->setTitle(CCString::create(title));
  section->setItems(CCArray::create());
  int n = 0;
  for (const Row& row : rows) {
    auto* item = new QFAppItem();
    item->setIndex(++n);
    item->setTitle(CCString::create("app " + std::to_string(n)));
    if (*row.scheme) item->setLocalAppIdentifier(CCString::create(row.scheme));
    item->setStealthMode(row.stealth);
    item->setImageurl(CCString::create(std::string("https://storage.example.invalid/") + imageFolder + "qfi_app_1.png"));
    section->getItems()->addObject(item);
    item->release();
  }
  return section;
}

// A null item maps to -1, the "none" entry of the tables below.
int indexOf(QFAppSection* section, QFAppItem* item) {
  if (!item) return -1;
  return static_cast<int>(section->getItems()->indexOfObject(item));
}

// Repeats the same items in all three sections, so an empty string gives three empty sections and
// stealth-only items leave every advert with only stealth entries.
std::string bigAdDocument(const std::string& items) {
  return "<qfcollect><timestamp>1800000000</timestamp><section><title>big_ad</title>" + items +
         "</section><section><title>sliding_ad</title>" + items + "</section><section><title>More games</title>" +
         items + "</section></qfcollect>";
}

struct RotationTest : ManagerTest {};

}  // namespace

TEST_F(RotationTest, BigAdvertTables) {
  // The "paid" row of the paid-edition case has no installed app of that exact scheme; its case
  // expects it to count as installed because of the "paidPaid" entry.
  installApps({"inst1", "inst2", "inst3", "paidPaid"});
  QFCollect* manager = startManager();
  struct Case {
    const char* name;
    std::vector<Row> rows;
    int counter;
    const char* mode;
    std::vector<int> expected;  // the indices taken by successive rotations (-1: none)
    int counterAfter;
  };
  // For example, "installed apps passed over" starts at counter 0 with inst1 installed and expects
  // the rotations to take positions 1, 2, 1 and leave the counter at 5.
  const std::vector<Case> cases = {
      {"empty", {}, 0, "", {-1, -1}, 0},
      {"all stealth", {{"", true}, {"", true}, {"", true}}, 0, "", {-1}, 6},
      {"one stealth item is taken", {{"", true}}, 0, "", {0, 0}, 2},
      {"all installed: index 0 at its second turn", {{"inst1", false}, {"inst2", false}, {"inst3", false}}, 1, "",
       {0}, 7},
      {"installed apps passed over", {{"inst1", false}, {"a", false}, {"b", false}}, 0, "", {1, 2, 1}, 5},
      {"a paid edition counts as installed", {{"paid", false}, {"a", false}}, 0, "", {1, 1}, 4},
      {"single mode starts at 0 every time", {{"a", false}, {"b", false}}, 5, "single", {0, 0}, 1},
      {"index 0 stealth, the rest installed", {{"", true}, {"inst1", false}, {"inst2", false}}, 1, "", {1}, 8},
  };
  // All cases share one manager. Only the counter and, where given, the mode are set per case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFAppSection* section = sectionOf(c.rows, "big_ad");
    // An empty mode leaves the section's big-ad mode unset rather than setting it to "".
    if (*c.mode) section->setBigAdMode(CCString::create(c.mode));
    manager->setBigAdCounter(c.counter);
    std::vector<int> taken;
    // The rotations run back to back on the same section, so each one sees the counter the
    // previous one left.
    for (size_t i = 0; i < c.expected.size(); ++i) taken.push_back(indexOf(section, manager->nextBigAdItem(section)));
    EXPECT_EQ(taken, c.expected);
    EXPECT_EQ(manager->getBigAdCounter(), c.counterAfter);
  }
}

TEST_F(RotationTest, TheManagerStartsWhenTheAdvertsHaveNothingToOffer) {
  // The first document has empty sections; the second has two items that are both stealth.
  for (const std::string& items :
       {std::string(), std::string("<appitem><app_title>s</app_title><stealth_mode>true</stealth_mode></appitem>"
                                   "<appitem><app_title>t</app_title><stealth_mode>true</stealth_mode></appitem>")}) {
    writeDocument("qfcollect_remote.xml", bigAdDocument(items));
    QFCollect* manager = startManager();
    EXPECT_TRUE(manager->isConfigParsed());
    EXPECT_EQ(manager->getCurrentBigAdItem(), nullptr);
    // The panel container must hold a child with this tag even when no big advert was chosen.
    EXPECT_NE(manager->getPanelContainer()->getChildByTag(76567), nullptr);
    QFSlide::sharedInstance()->reload();
    EXPECT_EQ(QFSlide::sharedInstance()->getCurrentItem(), nullptr);
    // Both documents carry the same timestamp, so the stored one is cleared before the next start.
    CCUserSettings::sharedUserSettings()->setStringForKey("configTimeStamp", "");
  }
}

// Each case stores a starting counter under "slideAdCounter", loads the section and reloads the
// slide. It then checks the chosen position, the stored counter and the section's slide mode. For
// example, the case starting at the largest int expects position 1 and a counter of 0.
TEST_F(RotationTest, SlidingAdvertTables) {
  installApps({"inst1", "inst2"});
  QFSlide* slide = QFSlide::sharedInstance();
  CCUserSettings* settings = CCUserSettings::sharedUserSettings();
  struct Case {
    const char* name;
    std::vector<Row> rows;
    int counter;
    const char* mode;
    int expected;
    int counterAfter;
    const char* modeAfter;
  };
  const std::vector<Case> cases = {
      {"empty", {}, 3, "cycle", -1, 3, "cycle"},
      {"all stealth", {{"", true}, {"", true}}, 0, "cycle", -1, 4, "cycle"},
      {"single installed app switches to cycle", {{"inst1", false}}, 4, "single", 0, 1, "cycle"},
      {"all installed: the start again", {{"inst1", false}, {"inst2", false}}, 1, "cycle", 1, 4, "cycle"},
      {"not installed and cached wins", {{"inst1", false}, {"free", false}}, 0, "cycle", 1, 2, "cycle"},
      {"the largest stored count goes round from the start",
       {{"inst1", false}, {"free", false}}, std::numeric_limits<int>::max(), "cycle", 1, 0, "cycle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFAppSection* section = sectionOf(c.rows, "sliding_ad");
    // Unlike the big-advert table, every case sets a mode, because modeAfter is compared as text.
    section->setSlideMode(CCString::create(c.mode));
    settings->setIntegerForKey("slideAdCounter", c.counter);
    slide->loadItems(section);
    slide->reload();
    EXPECT_EQ(indexOf(section, slide->getCurrentItem()), c.expected);
    EXPECT_EQ(settings->integerForKey("slideAdCounter"), c.counterAfter);
    EXPECT_EQ(section->getSlideMode()->text(), c.modeAfter);
    // A chosen item must have its tile shown and hung under the slide itself.
    if (QFAppItem* item = slide->getCurrentItem()) {
      EXPECT_TRUE(item->getTileNode()->isVisible());
      EXPECT_EQ(item->getTileNode()->getParent(), slide);
    }
  }
  // Leaves the shared slide with no section once the cases are done.
  slide->loadItems(nullptr);
}

TEST_F(RotationTest, TheBundleModePrefersItsItemWithTheBundleImage) {
  tuckbox->advertMode = "bundle";
  QFSlide* slide = QFSlide::sharedInstance();
  // The second item gets an image URL ending in "bundle_old.png". After show, that item is
  // expected first, with its URL, file name and shown image replaced by the bundle image.
  auto* section = sectionOf({{"a", false}, {"b", false}}, "sliding_ad");
  static_cast<QFAppItem*>(section->getItems()->objectAtIndex(1))
      ->setImageurl(CCString::create("https://storage.example.invalid/qfcollect/bundle_old.png"));
  QFAppItem* preferred = static_cast<QFAppItem*>(section->getItems()->objectAtIndex(1));
  slide->loadItems(section);
  CCScene* scene = runScene();
  slide->show(scene);
  EXPECT_EQ(section->getItems()->objectAtIndex(0), preferred);
  EXPECT_EQ(preferred->getImageurl()->text(),
            "https://storage.example.invalid/qfcollect/qfslide/qfslide_bundle_larkmoor.png");
  EXPECT_EQ(preferred->getImageFileName()->text(), "qfslide_bundle_larkmoor.png");
  EXPECT_TRUE(preferred->getImageShown());  // the new image, found in the bundle
  // Showing the slide neither replaces the running scene nor leaves the slide attached to a
  // parent.
  EXPECT_EQ(director()->getRunningScene(), scene);
  EXPECT_EQ(slide->getParent(), nullptr);

  // A bundle type that is not a plain word takes the fallback as well.
  tuckbox->bundleType = "../../evil";
  // The old URL is restored before the reload so that the bundle image is chosen again, this time
  // with a bundle type containing path separators.
  preferred->setImageurl(CCString::create("https://storage.example.invalid/qfcollect/bundle_old.png"));
  slide->reload();
  EXPECT_EQ(preferred->getImageFileName()->text(), "qfslide_bundle_larkmoor.png");
  slide->loadItems(nullptr);
}
