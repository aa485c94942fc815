// The built-in more-apps list and the reader of the downloaded one.
#include "app/MoreAppsList.h"

#include "host/foundation/Log.h"
#include "host/foundation/PropertyList.h"

namespace MoreAppsList {

namespace {

constexpr char kSite[] = "https://www.quillfen.com/cobbit/";

// Builds the fourteen app entries, then the suggestion tile. Each code is zero-padded to two
// digits (i = 7 gives "app07", i = 12 gives "app12"), and the entry's file name, page, icon
// address and app URL all derive from that code.
std::vector<Entry> makeBuiltIn() {
  std::vector<Entry> list;
  for (int i = 1; i <= 14; ++i) {
    std::string code = std::string(i < 10 ? "app0" : "app") + std::to_string(i);
    const std::string site = kSite;
    list.push_back({"qfcs_icon_" + code, site + code + ".php", site + "icons/qfcs_icon_" + code + ".png",
                    "qfcobbit" + code + "://", false});
  }
  list.push_back({kSuggestionFileName, std::string(kSite) + "suggest.php",
                  std::string(kSite) + "icons/" + kSuggestionFileName + ".png", "review", true});
  return list;
}

// A value that is not a string reads as an empty string, so a parsed entry always has all four
// texts.
std::string text(const host::PlistValue& dictionary, const char* key) {
  const host::PlistValue& value = dictionary[key];
  const std::string* s = value.asString();
  return s ? *s : std::string();
}

}  // namespace

// Built on the first call (a function-local static), then the same vector is returned each time.
const std::vector<Entry>& builtIn() {
  static const std::vector<Entry> list = makeBuiltIn();
  return list;
}

bool isBuiltInAppURL(const std::string& appIdentifier) {
  // The suggestion tile is skipped, so "review" is never taken for an app URL.
  for (const Entry& e : builtIn())
    if (!e.isSuggestItem && e.appIdentifier == appIdentifier) return true;
  return false;
}

std::string fileNameFromImageURL(const std::string& url) {
  // The query or fragment is cut first, so a dot or slash in it can't change the result.
  // "x/a.png#y" gives "a", and a URL with no slash keeps its whole path.
  std::string path = url.substr(0, url.find_first_of("?#"));
  std::size_t slash = path.rfind('/');
  std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
  return last.substr(0, last.find('.'));
}

bool parse(const std::string& bytes, std::vector<Entry>& out) {
  // Cleared first, so out is empty when parsing fails.
  out.clear();
  host::PlistValue root;
  if (!host::PropertyList::parse(bytes, root) || !root.asArray()) return false;
  for (const host::PlistValue& item : *root.asArray()) {
    if (!item.asDictionary()) continue;
    // Checked before adding, so exactly kMaxEntries are kept and the log line is written once.
    // Skipped non-dictionaries don't count.
    if (out.size() == kMaxEntries) {
      host::logWrite("CollectionScreen: the items list holds more than " + std::to_string(kMaxEntries) +
                     " entries; the rest are left out\n");
      break;
    }
    Entry e;
    e.imageUrl = text(item, "image_url");
    e.fileName = fileNameFromImageURL(e.imageUrl);
    e.targetUrl = text(item, "item_link");
    // "://" is appended even when "app_identifier" is missing, giving "://".
    e.appIdentifier = text(item, "app_identifier") + "://";
    // Decided by the file name alone; the dictionary's "isSuggest" key is not read.
    e.isSuggestItem = e.fileName == kSuggestionFileName;
    out.push_back(std::move(e));
  }
  return true;
}

}  // namespace MoreAppsList
