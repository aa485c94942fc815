// Touch locations in view coordinates.
#include "host/ui/Touch.h"

#include "host/ui/View.h"

namespace host {

// A null view returns the window location unchanged; otherwise the stored window point is mapped
// into the view's bounds.
Point Touch::locationInView(const View* view) const {
  return view ? view->convertPointFromView(windowLocation, nullptr) : windowLocation;
}

// Same mapping, for the point of the previous event.
Point Touch::previousLocationInView(const View* view) const {
  return view ? view->convertPointFromView(previousWindowLocation, nullptr) : previousWindowLocation;
}

}  // namespace host
