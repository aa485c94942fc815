// Reading the cross-promotion XML into sections and items, and swapping a newer stealth copy
// over the override copy. Element names and texts only (tinyxml2); a missing element reads as
// empty text and a missing timestamp as 0.
#include <tinyxml2.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/base/CCLog.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/support/CCUserSettings.h"
#include "host/foundation/AtomicFile.h"
#include "host/foundation/Clock.h"
#include "host/foundation/Console.h"
#include "host/foundation/Printable.h"
#include "promo/QFCollect.h"
#include "promo/QFMenuAd.h"
#include "promo/QFSlide.h"

using namespace canvas;

namespace {

// Both names are joined to the writable path. parseConfig reads one or the other depending on its
// stealth flag, and swapStealthConfig copies the stealth file's bytes over the plain one.
const char kRemoteFile[] = "qfcollect_remote.xml";
const char kRemoteStealthFile[] = "qfcollect_remote_stealth.xml";

// A real configuration is a few kilobytes with a dozen items in a few sections. The copies in
// Documents/ come from the network, so far larger ones are refused, and only so many sections
// and items of a document are read.
constexpr std::size_t kMaxConfigBytes = 1024 * 1024;
// These are counted over the whole document. Sections use their own counter, and items use the
// running index that also numbers them, so the most that can be read are items indexed 1 to 500.
constexpr int kMaxSections = 100;
constexpr int kMaxItems = 500;

// A null element and an element without text both come back as an empty string, so strtol, strcmp
// and CCString::create are never handed null.
const char* textOf(const tinyxml2::XMLElement* element) {
  const char* text = element ? element->GetText() : nullptr;
  return text ? text : "";
}

// Base 10 with no end check: "12abc" reads 12, text with no leading digits reads 0, and
// out-of-range values saturate as strtol does.
long decimal(const char* text) { return std::strtol(text, nullptr, 10); }

// A missing key reads as empty text and so as 0, which means any positive document timestamp
// counts as newer on a first run.
long decimalSetting(const char* key) {
  return decimal(CCUserSettings::sharedUserSettings()->stringForKey(key, "").c_str());
}

// Every single write is followed by synchronize; callers store one key at a time.
void storeSetting(const char* key, const std::string& value) {
  CCUserSettings* settings = CCUserSettings::sharedUserSettings();
  settings->setStringForKey(key, value);
  settings->synchronize();
}

// The name must match exactly, case included.
bool is(const tinyxml2::XMLElement* element, const char* name) { return std::strcmp(element->Name(), name) == 0; }

// Each call gives the setter a new string object holding the element's text, which is empty when
// the element is missing.
CCString* textObject(const tinyxml2::XMLElement* element) { return CCString::create(textOf(element)); }

// A new item (owned by the caller) from an "appitem" element; unknown children are skipped.
QFAppItem* newItem(const tinyxml2::XMLElement* node) {
  // The item is made with new, so the caller holds its one reference and must release it after
  // handing it on; parseConfig does this once the section has added it.
  auto* item = new QFAppItem();
  // Children are read in document order, so when a name repeats, the last one wins; local_app_id
  // and app_local_url write the same field in the same way.
  for (const tinyxml2::XMLElement* child = node->FirstChildElement(); child; child = child->NextSiblingElement()) {
    if (is(child, "image_url")) {
      item->setImageurl(textObject(child));
    } else if (is(child, "appstore_url")) {
      item->setAppstoreUrl(textObject(child));
    } else if (is(child, "android_url")) {
      item->setAndroidUrl(textObject(child));
    } else if (is(child, "appstore_amazon")) {
      item->setAppstoreAmazon(textObject(child));
    } else if (is(child, "app_id")) {
      item->setAppId(textObject(child));
    } else if (is(child, "app_title")) {
      item->setTitle(textObject(child));
    } else if (is(child, "local_app_id") || is(child, "app_local_url")) {
      item->setLocalAppIdentifier(textObject(child));
    } else if (is(child, "app_status")) {
      item->setAppStatus(textObject(child));
    } else if (is(child, "stealth_mode")) {
      // Only the exact text "true" turns stealth on; "TRUE", "1" or no text leaves it false.
      item->setStealthMode(std::strcmp(textOf(child), "true") == 0);
    } else if (is(child, "open_mode")) {
      item->setOpenMode(textObject(child));
    }
  }
  return item;
}

}  // namespace

// On readings after the first successful one, the check time is stored before anything is read, so
// it moves even when this reading later aborts.
bool QFCollect::parseConfig(bool stealth) {
  if (configParsed) {
    char now[32];
    std::snprintf(now, sizeof now, "%ld", static_cast<long>(host::Clock::current().nowSeconds()));
    storeSetting("lastUpdateCheckTime", now);
  }

  CCFileUtils* files = CCFileUtils::sharedFileUtils();
  std::string text;
  const std::string remote = files->getWritablePath() + (stealth ? kRemoteStealthFile : kRemoteFile);
  // The remote copy is a store the stealth swap replaces: what it holds is kept when unreadable.
  bool haveText = stealth ? host::readWholeFile(remote, text, kMaxConfigBytes)
                          : host::readStoreFile("QFCollect", remote, text, kMaxConfigBytes);
  // This records whether the text came from the writable copy, because only that copy is passed to
  // keepUnreadableStore when it fails to parse; the bundle fallback never is.
  const bool fromRemote = haveText;
  if (!haveText) {
    CCLogDebug("now remote copy found");
    // A stealth reading has no bundle fallback, so with no stealth copy there is nothing to do.
    if (stealth) return false;
    CCLogDebug("couldn't find qfcollect_remote.xml, using plain old %s", configFileName.c_str());
    const std::string builtIn = files->fullPathForFilename(configFileName);
    // The bundle name must resolve to an absolute path before it is read; otherwise haveText stays
    // false and the no-document branch below runs.
    haveText = files->isAbsolutePath(builtIn) && host::readWholeFile(builtIn, text, kMaxConfigBytes);
  }

  tinyxml2::XMLDocument document;
  const tinyxml2::XMLElement* root = nullptr;
  // Text that does not parse leaves root null, the same as having no text at all.
  if (haveText && document.Parse(text.data(), text.size()) == tinyxml2::XML_SUCCESS) root = document.RootElement();
  if (!root && fromRemote && !stealth)
    host::keepUnreadableStore("QFCollect", remote, "is unreadable (no XML document)", &text);
  if (!root) {
    // Nothing was read: the loaded sections stay, and the reading is no success.
    CCLog("QFCollect: no configuration document could be read");
    CCLogDebug("PARSEXML ENDED\n\n");
    // A promoted message waiting on the configuration is delivered even when reading fails. The
    // flag is cleared before the call, so it fires once.
    if (pushLookupPending) {
      pushLookupPending = false;
      onPushNotification(nullptr);
    }
    return false;
  }

  const tinyxml2::XMLElement* timestampElement = root->FirstChildElement("timestamp");
  // A missing or non-numeric timestamp reads as 0.
  const long timestamp = decimal(textOf(timestampElement));
  if (!stealth) {
    const long current = decimalSetting("configTimeStamp");
    CCLogDebug("newTimeStamp long is %ld", timestamp);
    CCLogDebug("currentTimeStamp long is %ld", current);
    // Only a strictly newer timestamp is stored. For example, stored 5 against document 7 stores 7
    // and continues, while 7 against 7 still loads on the run's first reading (configParsed
    // false), so the app gets sections; on later readings it aborts and the loaded sections stay.
    if (current < timestamp) {
      storeSetting("configTimeStamp", textOf(timestampElement));
    } else {
      CCLogDebug("CONFIG IS ALREADY UP TO DATE, ABORT");
      if (configParsed) return false;
    }
    const tinyxml2::XMLElement* modeElement = root->FirstChildElement("mode");
    // A document with no mode element sets "normal", while an empty mode element sets empty text.
    setMode(CCString::create(modeElement ? textOf(modeElement) : "normal"));
    (void)root->FirstChildElement("paid_links");
    // Items are emptied out of each old section before the sections are dropped, and the two
    // advert slots and the big-advert item are cleared, so all of them are refilled only from this
    // document.
    for (CCObject* object : *sections) {
      if (CCArray* items = static_cast<QFAppSection*>(object)->getItems()) items->removeAllObjects();
    }
    sections->removeAllObjects();
    setSlidingAdSection(nullptr);
    setMenuAdSection(nullptr);
    setCurrentBigAdItem(nullptr);
  } else {
    const long lastStealth = decimalSetting("stealthConfigTimeStamp");
    // A stealth copy must be strictly newer than the last stealth copy read: stored 7 against
    // document 7 aborts. Its timestamp is stored before any item is fetched.
    if (lastStealth >= timestamp) {
      CCLogDebug("STEALTH CONFIG IS ALREADY UP TO DATE, ABORT");
      return false;
    }
    storeSetting("stealthConfigTimeStamp", textOf(timestampElement));
  }

  // Indexes count 1, 2, 3 across all sections rather than restarting per section, so an index
  // picks out one item of the document.
  int32_t itemCounter = 1;
  int sectionCount = 0;
  // Once the item cap is hit inside a section, cut also stops the outer loop; the section being
  // filled is still added with the items read so far.
  bool cut = false;
  for (const tinyxml2::XMLElement* sectionNode = root->FirstChildElement("section"); sectionNode && !cut;
       sectionNode = sectionNode->NextSiblingElement("section")) {
    // The section over the cap is refused before it is created.
    if (++sectionCount > kMaxSections) {
      CCLog("QFCollect: the configuration has more than %d sections; the rest are not read", kMaxSections);
      break;
    }
    auto* section = new QFAppSection();
    section->setItems(CCArray::create());
    for (const tinyxml2::XMLElement* child = sectionNode->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
      CCLogDebug("childnode value is %s", host::printable(child->Name()).c_str());
      if (is(child, "appitem")) {
        if (itemCounter > kMaxItems) {
          CCLog("QFCollect: the configuration has more than %d items; the rest are not read", kMaxItems);
          cut = true;
          break;
        }
        QFAppItem* item = newItem(child);
        item->setIndex(itemCounter++);
        // A stealth reading keeps no items: each one is only marked stealth, asked to fetch its
        // image and then released below.
        if (stealth) {
          // Download only: the item lives as long as its request does.
          item->setStealthMode(true);
          item->fetchImage();
        } else {
          // The section takes its own reference, so the release below leaves the item owned by the
          // section's array.
          section->getItems()->addObject(item);
        }
        item->release();
      } else if (stealth) {
        continue;
      } else if (is(child, "title")) {
        section->setTitle(textObject(child));
        // When more than one section qualifies for a slot, the last one read holds it, since each
        // setter overwrites the previous one.
        if (section->hasTitle("sliding_ad")) setSlidingAdSection(section);
        if (section->hasTitle("menu_ad")) setMenuAdSection(section);
      } else if (is(child, "color")) {
        section->setColor(textObject(child));
      } else if (is(child, "max_items")) {
        // atoi turns missing or non-numeric text into 0, which fillCollectionBlock treats as no
        // limit.
        section->setMaxItems(std::atoi(textOf(child)));
      } else if (is(child, "slide_mode")) {
        section->setSlideMode(textObject(child));
      } else if (is(child, "big_ad_mode")) {
        section->setBigAdMode(textObject(child));
      } else if (is(child, "menu_ad_mode")) {
        section->setMenuAdMode(textObject(child));
      }
    }
    // The sections array takes its own reference, so the release leaves the section owned by the
    // array; in a stealth reading the release is the last reference.
    if (!stealth) sections->addObject(section);
    section->release();
  }

  CCLogDebug("PARSEXML ENDED\n\n");
  if (pushLookupPending) {
    pushLookupPending = false;
    onPushNotification(nullptr);
  }
  // Stealth readings stop here, touching neither the adverts nor configParsed.
  if (stealth) return true;
  // loadItems is called only when this document supplied the section; otherwise the advert
  // receives no call.
  if (slidingAdSection) QFSlide::sharedInstance()->loadItems(slidingAdSection);
  if (menuAdSection) QFMenuAd::sharedInstance()->loadItems(menuAdSection);
  // This is set last, so the timestamp checks above treat every reading as the first until one has
  // completed.
  configParsed = true;
  CCLogDebug("%s", std::string(95, '-').c_str());
  return true;
}

// A swap happens only when the stealth timestamp is strictly newer: plain 5 and stealth 7 swap,
// both 7 do not. No setting changes here; the next non-stealth parseConfig compares the swapped
// file's timestamp with configTimeStamp and loads it.
bool QFCollect::swapStealthConfig() {
  const long current = decimalSetting("configTimeStamp");
  const long stealth = decimalSetting("stealthConfigTimeStamp");
  if (current >= stealth) return false;
  const std::string folder = CCFileUtils::sharedFileUtils()->getWritablePath();
  std::string bytes;
  if (!host::readWholeFile(folder + kRemoteStealthFile, bytes, kMaxConfigBytes)) return false;
  // When the write fails, the stealth copy is left in place and false is returned.
  if (!host::writeFileAtomically(folder + kRemoteFile, bytes, nullptr, host::LinkPolicy::ThroughToOwnFile)) {
    host::consolePrint("Unable to open output file!");
    return false;
  }
  // A failed delete only logs and the swap still counts. Once the swapped file is read,
  // configTimeStamp equals the stealth timestamp, so the leftover copy triggers no second swap.
  if (std::remove((folder + kRemoteStealthFile).c_str()) != 0) {
    CCLog("QFCollect: could not delete %s after the swap", kRemoteStealthFile);
  }
  CCLogDebug("successfully swapped qfcollect_remote_stealth.xml for qfcollect_remote.xml");
  return true;
}
