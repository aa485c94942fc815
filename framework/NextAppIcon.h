// The icon of the family's next app, as the side menu and the floating widget show it: the
// framework bundle's "icon_<launch app>.png", else the service manager's downloaded copy.
#pragma once

#include <memory>
#include <string>

namespace host {
class Image;
}

namespace NextAppIcon {

// "icon_" + the remote launch app + ".png"; empty while no launch app is configured.
std::string fileName();
// The icon of that name; null while none is known (a download may start). Empty name: null.
std::shared_ptr<host::Image> image(const std::string& fileName);

}  // namespace NextAppIcon
