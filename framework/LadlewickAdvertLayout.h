// The "Ladlewick" storyboard: scene "LadlewickVC", the companion-app advert dialog presented over
// full screen. Its card ("ladlewickCard") holds the title and subtitle labels ("titleLabel",
// "subTitleLabel"), the try button "tryButton" and the dismiss button "dismissButton".
#pragma once

#include <memory>

namespace host {
class View;
}
class LadlewickAdvertViewController;

namespace LadlewickAdvertLayout {

std::shared_ptr<host::View> build(LadlewickAdvertViewController& advert);

}  // namespace LadlewickAdvertLayout
