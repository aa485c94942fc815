// The maker's fixed addresses, in one place: the family's web site, the store's hosts, the
// companion app's store item and the support mail address. Every screen and operation of the
// framework builds its links from these.
#pragma once

#include <string>

namespace MakerConstants {

// The family's web site (terms, privacy, support, bundle pages, the companion app's event page).
inline constexpr char kWebSiteHost[] = "www.quillfen.com";
// The store's host for review links ("itms-apps://<host>/app/id<appId>").
inline constexpr char kStoreHost[] = "itunes.apple.com";
// The store's link domain: a cross-promotion link on it names a store item in its last component.
inline constexpr char kStoreShortLinkDomain[] = "apps.apple.com";
// The companion app's store item identifier.
inline constexpr char kCompanionStoreItemIdentifier[] = "1460538217";
// The maker's support mail address.
inline constexpr char kSupportMailAddress[] = "support@quillfen.com";

// The cloud storage bucket that holds the family's app icons ("https://<host>/tuckbox/<file>").
inline constexpr char kIconStorageHost[] = "quillfen-tuckbox.storage.googleapis.com";

// "https://<web site>/<path>".
inline std::string webSiteURL(const std::string& path) {
  return std::string("https://") + kWebSiteHost + "/" + path;
}

}  // namespace MakerConstants
