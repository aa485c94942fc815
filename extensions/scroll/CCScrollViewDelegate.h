// What a scroll view tells its delegate: every change of the content offset and of the zoom.
#pragma once

namespace canvas {
namespace extension {

class CCScrollView;

class CCScrollViewDelegate {
 public:
  virtual ~CCScrollViewDelegate() {}
  virtual void scrollViewDidScroll(CCScrollView* view) = 0;
  virtual void scrollViewDidZoom(CCScrollView* view) = 0;
};

}  // namespace extension
}  // namespace canvas
