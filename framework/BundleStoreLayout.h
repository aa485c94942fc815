// The "BundleStoryboard" storyboard: scene "QFBundleStoreVC", the bundle page. A header with the
// close button "closeButton" over the scroll view "bundleScrollView", whose content view
// "bundleContentView" holds the card buttons "bundle_card_trovella", "bundle_card_shaving" and
// "bundle_card_quennock" (each identified by its card identifier and sending cardPressed:).
#pragma once

#include <memory>

namespace host {
class View;
}
class BundleStoreViewController;

namespace BundleStoreLayout {

std::shared_ptr<host::View> build(BundleStoreViewController& page);
// Stacks the visible cards down the content view and sizes the scroll view's content to them.
void stackCards(BundleStoreViewController& page);

constexpr float kHeaderHeight = 64;
constexpr float kCardMargin = 16;

}  // namespace BundleStoreLayout
