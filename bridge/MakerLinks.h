// The maker's addresses that the bridge opens or calls: its web site (also the host of the
// mailing-list sign-up), its social-network profile and the companion app's store page.
#pragma once

namespace iOSBridge {

// The maker's web site; Info.plist's "QFWebSite" replaces it (a build for another host, tests).
inline constexpr const char* kMakerWebSite = "https://www.quillfen.com";
// The social-network profile: in the network's own app when it is installed, else on the web.
inline constexpr const char* kFacebookProfileId = "131733736892544";
inline constexpr const char* kFacebookPageURL = "https://www.facebook.com/quillfen";
// The companion app lumbrell's store page, with the maker's affiliate query.
inline constexpr const char* kLumbrellStoreURL =
    "https://apps.apple.com/app/lumbrell/id1000000002?ls=1&mt=8&uo=4&at=Kp7wZr";
inline constexpr const char* kGorsebrookPage = "a/ssgetgorsebrook.php";
inline constexpr const char* kRegisterMailPage = "register_mail.php";

}  // namespace iOSBridge
