// The lists behind the more-apps screen: the built-in list of the maker's family (fourteen
// companion apps, then the suggestion tile), the downloaded items list (an XML property list: an
// array of dictionaries with "image_url", "item_link", "isSuggest" and "app_identifier"), and the
// maker's addresses the screen uses.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace MoreAppsList {

// One entry as an icon item takes it.
struct Entry {
  std::string fileName;       // icon resource name without extension
  std::string targetUrl;      // the page to open when the app is not installed
  std::string imageUrl;       // the icon's address
  std::string appIdentifier;  // the app's URL ("scheme://"), or "review" for the built-in tile
  bool isSuggestItem = false;
};

// The built-in list, in order.
const std::vector<Entry>& builtIn();
// Whether an app URL belongs to an app of the built-in list (the only app URLs the screen opens).
bool isBuiltInAppURL(const std::string& appIdentifier);

// The downloaded list's entries: fileName is the image address's last path component up to its
// first ".", appIdentifier the "app_identifier" followed by "://", and an entry is the suggestion
// tile when its file name is "qfcs_icon_suggesttext". Entries that are no dictionaries are
// skipped; a missing text reads as "". At most kMaxEntries are taken (the grid's tag range).
// False when the bytes are no property list holding an array.
bool parse(const std::string& bytes, std::vector<Entry>& out);
inline constexpr std::size_t kMaxEntries = 50;
// "http://a/b/qfcs_icon_x.v2.png?s=1" -> "qfcs_icon_x".
std::string fileNameFromImageURL(const std::string& url);

// The items list on the maker's storage server (a "?seedVar=<n>" keeps caches from answering).
inline constexpr char kItemsListURL[] =
    "https://quillfen-cobbit.storage.googleapis.com/items_duzove_free.plist";
// The store's review page of an app: this, the app's id, then kReviewPageQuery.
inline constexpr char kReviewPageBase[] =
    "https://itunes.apple.com/WebObjects/MZStore.woa/wa/viewContentsUserReviews?id=";
inline constexpr char kReviewPageQuery[] =
    "&pageNumber=0&sortOrdering=2&type=Purple+Software&mt=8&uo=4&at=Kp7wZr";
inline constexpr char kSupportMailAddress[] = "support@quillfen.com";
inline constexpr char kSuggestionFileName[] = "qfcs_icon_suggesttext";

}  // namespace MoreAppsList
