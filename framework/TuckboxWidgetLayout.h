// The floating widget's layouts of "Storyboard": "TuckboxWidgetVC" for phones and
// "TuckboxWidgetIpadVC" for tablets, each a clear screen holding the floating view (tag 1111).
#pragma once

#include <memory>

namespace host {
class View;
}
class TuckboxWidgetViewController;

namespace TuckboxWidgetLayout {

std::shared_ptr<host::View> build(TuckboxWidgetViewController& widget, bool tablet);

}  // namespace TuckboxWidgetLayout
