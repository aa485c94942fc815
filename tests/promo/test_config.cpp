// Reading the cross-promotion XML: the bundle file, the override copy taking precedence, the
// first reading of a run against later ones, the record rules (item numbers, repeated elements,
// stealth flags, paid schemes), stealth copies and the swap, and readings that read nothing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>

#include <filesystem>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "ManagerFixture.h"
#include "promo/QFCollect.h"
#include "promo/QFMenuAd.h"
#include "promo/QFSlide.h"

using namespace canvas;
using promotest::ManagerTest;

namespace {

// Builds one appitem element with the given title. extra is pasted in raw after the title, so
// callers pass whole child elements such as local_app_id or stealth_mode, and may repeat them or
// put them in any order.
std::string item(const std::string& title, const std::string& extra = "") {
  return "<appitem><app_title>" + title + "</app_title>" + extra + "</appitem>";
}

// Wraps a body in the qfcollect root, with the declaration and a timestamp element ahead of the
// body. The timestamp goes in as text, so each test picks a reading older than, equal to or newer
// than the stored one by choosing this string.
std::string document(const std::string& timestamp, const std::string& body) {
  return "<?xml version=\"1.0\"?><qfcollect><timestamp>" + timestamp + "</timestamp>" + body + "</qfcollect>";
}

// Gives the section titles in list order. A section whose title is null shows as "(none)", so a
// missing title element cannot pass for a title with empty text.
std::vector<std::string> titles(QFCollect* manager) {
  std::vector<std::string> out;
  for (CCObject* object : *manager->getSections()) {
    CCString* title = static_cast<QFAppSection*>(object)->getTitle();
    out.push_back(title ? title->text() : "(none)");
  }
  return out;
}

// Looks a section up by position with no check. Tests that reach past what the fixture's sections
// guarantee assert the section count first, as RecordRules does.
QFAppSection* section(QFCollect* manager, unsigned int index) {
  return static_cast<QFAppSection*>(manager->getSections()->objectAtIndex(index));
}

QFAppItem* itemAt(QFAppSection* section, unsigned int index) {
  return static_cast<QFAppItem*>(section->getItems()->objectAtIndex(index));
}

// Null becomes "(null)", so an assertion can tell an absent element (null) from an element with no
// text (empty), the two cases RecordRules separates.
std::string text(CCString* s) { return s ? s->text() : "(null)"; }

// Reads a user setting with an empty default. An empty result means the key was never written,
// which is how the tests check that a reading stored no timestamp or no check time.
std::string setting(const char* key) { return CCUserSettings::sharedUserSettings()->stringForKey(key, ""); }

// Adds nothing to ManagerTest; it only gives these tests their own suite name.
struct ConfigTest : ManagerTest {};

}  // namespace

// With no override in the documents folder, the manager falls back to the bundle's qfcollect.xml.
// The log line proves that path was taken; the fixture's bundle supplies seven sections, mode
// collection and timestamp 1700000000.
TEST_F(ConfigTest, TheBundleFileIsReadWhenThereIsNoOverride) {
  testsupport::LogCapture log;
  QFCollect* manager = startManager();
  EXPECT_TRUE(log.contains("couldn't find qfcollect_remote.xml, using plain old qfcollect.xml"));
  EXPECT_TRUE(manager->isConfigParsed());
  EXPECT_EQ(titles(manager), (std::vector<std::string>{"big_ad", "suggest", "mailing_list", "feedback",
                                                       "More games", "sliding_ad", "menu_ad"}));
  EXPECT_EQ(text(manager->getMode()), "collection");
  EXPECT_EQ(setting("configTimeStamp"), "1700000000");
  ASSERT_NE(manager->getSlidingAdSection(), nullptr);
  // These are pointer comparisons: the manager, QFSlide and QFMenuAd all hold the very section
  // objects at positions 5 and 6, the ones titled sliding_ad and menu_ad.
  EXPECT_EQ(manager->getSlidingAdSection(), section(manager, 5));
  EXPECT_EQ(manager->getMenuAdSection(), section(manager, 6));
  EXPECT_EQ(QFSlide::sharedInstance()->getSection(), section(manager, 5));
  EXPECT_EQ(QFMenuAd::sharedInstance()->getSection(), section(manager, 6));

  QFAppItem* first = itemAt(section(manager, 0), 0);
  // Item numbers start at 1 with the first item of the first section.
  EXPECT_EQ(first->getIndex(), 1);
  EXPECT_EQ(text(first->getTitle()), "Sample Game One");
  EXPECT_EQ(text(first->getAppstoreUrl()), "https://store.example.invalid/app/1");
  EXPECT_EQ(text(first->getLocalAppIdentifier()), "qfsampleone");
  EXPECT_EQ(text(first->getAppStatus()), "new");
  EXPECT_EQ(text(first->getOpenMode()), "bundle_store");
  EXPECT_EQ(text(section(manager, 4)->getColor()), "blue");
  // Numbers run on from 1 across sections, so index 8 opening the fifth section means the four
  // sections before it hold seven items between them.
  EXPECT_EQ(manager->findItemByIndex(8)->getTitle()->text(), "Sample Game One");  // first of "More games"
  // An index past every item gives null rather than failing.
  EXPECT_EQ(manager->findItemByIndex(99), nullptr);
  EXPECT_EQ(text(manager->getConfigUrl()), "https://storage.example.invalid/qfcollect/config/qfcollect_qfpawclinic.xml");
  EXPECT_EQ(text(manager->getStealthConfigUrl()),
            "https://storage.example.invalid/qfcollect/config/qfcollect_qfpawclinic_stealth.xml");
}

// The override replaces the whole reading: its single section stands in for the bundle's seven.
// With no sliding_ad title among them, the sliding-ad section is null.
TEST_F(ConfigTest, TheOverrideCopyTakesPrecedence) {
  writeDocument("qfcollect_remote.xml",
                document("5", "<mode>prune</mode><section><title>Remote</title>" + item("Only") + "</section>"));
  QFCollect* manager = startManager();
  EXPECT_EQ(titles(manager), (std::vector<std::string>{"Remote"}));
  EXPECT_EQ(text(manager->getMode()), "prune");
  EXPECT_EQ(manager->getSlidingAdSection(), nullptr);
}

// Each case leaves something at the override path that must be refused before any reading: a valid
// document padded to 2 MB, and a named pipe, which would block an open for reading until a writer
// appeared. Both are logged by path with "not read", and the bundle file is read instead.
TEST_F(ConfigTest, ACopyFarLargerThanAnyRealOneOrNoRegularFileIsNotRead) {
  struct Case {
    const char* what;
    std::function<void()> make;
  } cases[] = {
      {"2 MB", [this] {
         // Trailing spaces after the root element keep the document well formed, so only its size
         // can cause the refusal.
         writeDocument("qfcollect_remote.xml", document("5", "<section><title>Remote</title></section>") +
                                                   std::string(2 * 1024 * 1024, ' '));
       }},
      {"a named pipe", [this] { ASSERT_EQ(mkfifo((documents() + "qfcollect_remote.xml").c_str(), 0600), 0); }},
  };
  for (const Case& c : cases) {
    // Clears what the previous case left behind; mkfifo fails if anything already sits at the
    // path.
    std::filesystem::remove(documents() + "qfcollect_remote.xml");
    c.make();
    testsupport::LogCapture log;
    QFCollect* manager = startManager();
    EXPECT_TRUE(log.contains(documents() + "qfcollect_remote.xml")) << c.what << ": " << log.text();
    EXPECT_TRUE(log.contains("not read")) << c.what;
    // The bundle's file serves instead.
    EXPECT_EQ(titles(manager).front(), "big_ad") << c.what;
  }
}

// 600 items in one section are cut to 500, and 150 sections are cut to 100, each with a log line.
// The second document carries timestamp 6, newer than the 5 of the first reading, so this later
// reading on the same manager is accepted.
TEST_F(ConfigTest, OnlySoManySectionsAndItemsAreRead) {
  std::string many;
  for (int i = 0; i < 600; ++i) many += item("App " + std::to_string(i));
  writeDocument("qfcollect_remote.xml", document("5", "<section><title>Many</title>" + many + "</section>"));
  testsupport::LogCapture log;
  QFCollect* manager = startManager();
  EXPECT_EQ(section(manager, 0)->getItems()->count(), 500u);
  EXPECT_TRUE(log.contains("more than 500 items; the rest are not read"));

  std::string sections;
  for (int i = 0; i < 150; ++i) sections += "<section><title>S" + std::to_string(i) + "</title></section>";
  writeDocument("qfcollect_remote.xml", document("6", sections));
  EXPECT_TRUE(manager->parseConfig(false));
  EXPECT_EQ(manager->getSections()->count(), 100u);
  EXPECT_TRUE(log.contains("more than 100 sections; the rest are not read"));
}

// Starts from a stored timestamp of 100 and a document stamped 50. The first reading of a run logs
// the abort line yet still loads the sections. It leaves the stored timestamp at 100 and writes no
// check time.
TEST_F(ConfigTest, AnOldTimestampIsTakenOnTheFirstReadingOnlyAndLaterReadingsNeedANewerOne) {
  CCUserSettings::sharedUserSettings()->setStringForKey("configTimeStamp", "100");
  writeDocument("qfcollect_remote.xml", document("50", "<section><title>Old</title></section>"));
  testsupport::LogCapture log;
  QFCollect* manager = startManager();
  EXPECT_TRUE(log.contains("CONFIG IS ALREADY UP TO DATE, ABORT"));
  EXPECT_EQ(titles(manager), (std::vector<std::string>{"Old"}));
  EXPECT_EQ(setting("configTimeStamp"), "100");
  EXPECT_EQ(setting("lastUpdateCheckTime"), "");

  // A later reading with a timestamp that is not newer: refused, nothing changes but the check time.
  clock.advance(60);
  // Timestamp 100 equals the stored one. A later reading needs a strictly greater value, so this
  // one is refused.
  writeDocument("qfcollect_remote.xml", document("100", "<section><title>Same</title></section>"));
  EXPECT_FALSE(manager->parseConfig(false));
  EXPECT_EQ(titles(manager), (std::vector<std::string>{"Old"}));
  // The fixture clock starts at 1700000000, so after 60 seconds the refused reading records
  // 1700000060 as its check time.
  EXPECT_EQ(setting("lastUpdateCheckTime"), "1700000060");

  // 101 exceeds the stored 100, so the reading is accepted: the sections are replaced and the
  // stored timestamp rises to 101.
  writeDocument("qfcollect_remote.xml", document("101", "<section><title>Newer</title></section>"));
  EXPECT_TRUE(manager->parseConfig(false));
  EXPECT_EQ(titles(manager), (std::vector<std::string>{"Newer"}));
  EXPECT_EQ(setting("configTimeStamp"), "101");
}

// Covers two sliding_ad sections, repeated max_items, both spellings of the local identifier in
// either order, and stealth_mode written three ways. It also has an unknown element, empty
// elements, and a section nested under a non-root element.
TEST_F(ConfigTest, RecordRules) {
  const std::string body =
      "<section><title>sliding_ad</title>" + item("a") + item("b") + item("c") + "</section>" +
      "<section><title>sliding_ad</title><max_items>3</max_items><max_items>4</max_items>" +
      item("d", "<local_app_id>first</local_app_id><app_local_url>second</app_local_url>") +
      item("e", "<app_local_url>second</app_local_url><local_app_id>first</local_app_id><stealth_mode>True</stealth_mode>") +
      item("f", "<stealth_mode>1</stealth_mode><unknown>x</unknown>") + item("g", "<stealth_mode>true</stealth_mode>") +
      "</section>" + "<section><title>empty</title><color/><appitem><image_url></image_url></appitem></section>" +
      "<other><section><title>nested</title></section></other>";
  writeDocument("qfcollect_remote.xml", document("1", body));
  QFCollect* manager = startManager();
  // Three sections, not four: the one inside other is not a direct child of the root and is
  // skipped.
  ASSERT_EQ(manager->getSections()->count(), 3u);
  QFAppSection* second = section(manager, 1);
  // Items a, b and c took 1 to 3, so d in the next section is 4.
  EXPECT_EQ(itemAt(second, 0)->getIndex(), 4);  // numbers run on across sections
  EXPECT_EQ(second->getMaxItems(), 4);          // the later element wins
  // local_app_id and app_local_url fill the same field, and the later element wins. d lists
  // app_local_url last; e lists local_app_id last.
  EXPECT_EQ(text(itemAt(second, 0)->getLocalAppIdentifier()), "second");
  EXPECT_EQ(text(itemAt(second, 1)->getLocalAppIdentifier()), "first");
  // Only the exact text true sets stealth mode. e's True and f's 1 leave it off; g's true turns it
  // on.
  EXPECT_FALSE(itemAt(second, 1)->getStealthMode());
  EXPECT_FALSE(itemAt(second, 2)->getStealthMode());
  EXPECT_TRUE(itemAt(second, 3)->getStealthMode());
  EXPECT_EQ(manager->getSlidingAdSection(), second);  // the later of two
  // The paid scheme is the local identifier with Paid appended, so second gives secondPaid. f,
  // with no identifier, gets empty text rather than null.
  EXPECT_EQ(text(itemAt(second, 0)->getPaidScheme()), "secondPaid");
  EXPECT_EQ(text(itemAt(second, 2)->getPaidScheme()), "");

  QFAppSection* third = section(manager, 2);
  EXPECT_EQ(text(third->getColor()), "");  // an element without text reads as empty text
  EXPECT_EQ(text(itemAt(third, 0)->getImageurl()), "");
  EXPECT_EQ(itemAt(third, 0)->getAppStatus(), nullptr);  // an absent element leaves null
  // An empty image URL gives nothing to fetch, so fetchImage answers false.
  EXPECT_FALSE(itemAt(third, 0)->fetchImage());
}

// A document with neither timestamp nor mode is still read. The mode falls back to normal, and no
// timestamp is stored.
TEST_F(ConfigTest, AMissingTimestampCountsAsZero) {
  writeDocument("qfcollect_remote.xml", "<qfcollect><section><title>x</title></section></qfcollect>");
  QFCollect* manager = startManager();
  EXPECT_TRUE(manager->isConfigParsed());
  EXPECT_EQ(titles(manager), (std::vector<std::string>{"x"}));
  EXPECT_EQ(text(manager->getMode()), "normal");
  EXPECT_EQ(setting("configTimeStamp"), "");
}

// Points the bundle at an empty folder and purges the file utilities so the new path is used; now
// there is neither an override nor a bundle file, so readings fail and no sections exist. Once an
// override appears a reading succeeds, and any later document that cannot be read fails without
// touching the loaded sections.
TEST_F(ConfigTest, AReadingThatReadsNothingFailsAndKeepsWhatWasLoaded) {
  // No override and no bundle file.
  testsupport::TempDir emptyBundle;
  host::Bundle::setMainPath(emptyBundle.path().string());
  CCFileUtils::purgeFileUtils();
  QFCollect* manager = startManager();
  EXPECT_FALSE(manager->isConfigParsed());
  EXPECT_EQ(manager->getSections()->count(), 0u);
  EXPECT_FALSE(manager->parseConfig(false));

  writeDocument("qfcollect_remote.xml", document("3", "<section><title>kept</title></section>"));
  EXPECT_TRUE(manager->parseConfig(false));
  EXPECT_TRUE(manager->isConfigParsed());
  // Empty text, plain text, a declaration with no root, and unclosed elements: none of them yields
  // a document, so each reading fails.
  for (const char* broken : {"", "not xml at all", "<?xml version=\"1.0\"?>", "<open><unclosed>"}) {
    writeDocument("qfcollect_remote.xml", broken);
    EXPECT_FALSE(manager->parseConfig(false)) << broken;
    EXPECT_EQ(titles(manager), (std::vector<std::string>{"kept"})) << broken;
  }
}

// A stealth reading reads qfcollect_remote_stealth.xml instead. It reports success but leaves the
// section list as it was, recording only the copy's timestamp, which a later stealth reading must
// exceed.
TEST_F(ConfigTest, StealthCopiesDownloadOnlyAndMustBeNewer) {
  QFCollect* manager = startManager();
  const unsigned int sections = manager->getSections()->count();
  EXPECT_FALSE(manager->parseConfig(true));  // no stealth copy
  writeDocument("qfcollect_remote_stealth.xml",
                document("1700000500", "<section><title>hidden</title>" +
                                           item("s", "<image_url>https://storage.example.invalid/qfcollect/qfi_app_1.png</image_url>") +
                                           "</section>"));
  EXPECT_TRUE(manager->parseConfig(true));
  EXPECT_EQ(manager->getSections()->count(), sections);  // nothing of it is kept
  EXPECT_EQ(setting("stealthConfigTimeStamp"), "1700000500");
  // Same file, same timestamp 1700000500: not newer than the stored stealth timestamp, so it is
  // refused.
  EXPECT_FALSE(manager->parseConfig(true));  // not newer than the last stealth copy
}

// The swap compares the stored stealthConfigTimeStamp, not the stealth file's own timestamp, with
// the configuration in force, here the bundle's 1700000000. Only a strictly greater value lets it
// move the stealth copy over the override.
TEST_F(ConfigTest, StealthSwap) {
  QFCollect* manager = startManager();
  const std::string copy = document("1800000000", "<section><title>swapped</title></section>");
  writeDocument("qfcollect_remote_stealth.xml", copy);

  // No stealth timestamp yet: never.
  EXPECT_FALSE(manager->swapStealthConfig());
  CCUserSettings::sharedUserSettings()->setStringForKey("stealthConfigTimeStamp", "1700000000");
  EXPECT_FALSE(manager->swapStealthConfig());  // not newer than the configuration in force

  CCUserSettings::sharedUserSettings()->setStringForKey("stealthConfigTimeStamp", "1800000000");
  // 1800000000 exceeds 1700000000, so the stealth file's bytes become the override unchanged and
  // the stealth file is removed.
  EXPECT_TRUE(manager->swapStealthConfig());
  std::string written;
  ASSERT_TRUE(host::readWholeFile(documents() + "qfcollect_remote.xml", written));
  EXPECT_EQ(written, copy);
  EXPECT_FALSE(documentExists("qfcollect_remote_stealth.xml"));
  EXPECT_FALSE(manager->swapStealthConfig());  // nothing left to swap
}

// When the override cannot be written, the swap fails and logs. It keeps the stealth copy for a
// later try and leaves the configuration timestamp at the bundle's value.
TEST_F(ConfigTest, ASwapThatCannotWriteFailsAndKeepsTheStealthCopy) {
  QFCollect* manager = startManager();
  writeDocument("qfcollect_remote_stealth.xml", document("1800000000", ""));
  CCUserSettings::sharedUserSettings()->setStringForKey("stealthConfigTimeStamp", "1800000000");
  // A folder in the way of the override copy cannot be written over (whoever runs the test,
  // unlike folder permissions, which the superuser passes).
  std::filesystem::create_directories(documents() + "qfcollect_remote.xml/in-the-way");
  testsupport::LogCapture log;  // said in the log, as every line the program prints
  EXPECT_FALSE(manager->swapStealthConfig());
  EXPECT_TRUE(log.contains("Unable to open output file!")) << log.text();
  EXPECT_TRUE(documentExists("qfcollect_remote_stealth.xml"));
  EXPECT_EQ(setting("configTimeStamp"), "1700000000");
}

// The override copy is a store the swap replaces: one that the reading could not take (the user's
// notes linked in its place, a damaged copy) is kept beside it before the swap saves over it.
TEST_F(ConfigTest, AnUnreadableOverrideCopyIsKeptBeforeTheSwapReplacesIt) {
  // Lies one level above the documents folder, so the link points outside it.
  const std::string notes = documents() + "../notes.txt";
  // kept is the real file holding the unreadable text: the link's target in the first case, the
  // override itself in the second.
  struct Case {
    const char* what;
    std::string kept;  // the file that held what could not be read
  } cases[] = {{"the user's notes, linked in its place", notes},
               {"a damaged copy", documents() + "qfcollect_remote.xml"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears the previous case's link or file so the new one can be made.
    std::filesystem::remove(documents() + "qfcollect_remote.xml");
    {
      // The stream closes at the end of this block, so the text is on disk before startup reads
      // the override.
      std::ofstream out(c.kept);
      out << "shopping: carrots";
    }
    if (c.kept == notes) std::filesystem::create_symlink(notes, documents() + "qfcollect_remote.xml");
    testsupport::LogCapture log;
    QFCollect* manager = startManager();
    EXPECT_TRUE(log.contains("QFCollect: " + documents() + "qfcollect_remote.xml is unreadable"))
        << log.text();
    const std::string copy = document("1800000000", "<section><title>swapped</title></section>");
    writeDocument("qfcollect_remote_stealth.xml", copy);
    CCUserSettings::sharedUserSettings()->setStringForKey("stealthConfigTimeStamp", "1800000000");
    // After the swap, the file that held the unreadable text holds the new copy, and its old text
    // sits beside it under the same name with .unreadable added. For the link case that file is
    // the notes, not the link.
    ASSERT_TRUE(manager->swapStealthConfig());
    EXPECT_EQ(testsupport::TempDir::read(c.kept), copy);
    EXPECT_EQ(testsupport::TempDir::read(c.kept + ".unreadable"), "shopping: carrots");
  }
}
