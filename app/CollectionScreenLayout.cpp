// The more-apps screen's content: the title and count lines, the top rate button, the grid of
// icons with its dividers, the stars, the footer buttons, and the stars' state. Positions are in
// points, for phones or (large) tablet layouts.
#include <algorithm>

#include "app/AppItem.h"
#include "app/CollectionScreen.h"
#include "app/MyLabel.h"
#include "bridge/ScreenFlags.h"
#include "host/foundation/Clock.h"
#include "host/foundation/Log.h"
#include "host/runtime/Runtime.h"
#include "host/ui/Application.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/ImageView.h"
#include "host/ui/ScrollView.h"

namespace {

// Each view a layout pass adds carries one of these tags, so that the next pass can find and
// remove the old copy from collectionView before adding a new one.
constexpr int kTitleTag = 9122;
constexpr int kCountTag = 9123;
constexpr int kTopRateTag = 45534;
// Icon j is tagged kFirstIconTag + j, so this range is 50 tags, 60 to 109. The clearing loop in
// layOut only removes tags within it.
constexpr int kFirstIconTag = 60;
constexpr int kLastIconTag = 109;
constexpr int kFortuneTag = 423432;
constexpr int kFollowTag = 43242;
constexpr int kFeedbackTag = 3221;
constexpr int kRateTag = 3531;
constexpr int kExitTag = 6731;

// Removes every view carrying tag from the tree under root.
void removeTagged(host::View& root, int tag) {
  // Each removal changes the tree, so the search repeats until no view with the tag is left.
  while (auto view = root.viewWithTag(tag)) {
    // If root itself carries the tag, removing it from its superview would not stop viewWithTag
    // from finding it, and the loop would never end.
    if (view.get() == &root) return;
    view->removeFromSuperview();
  }
}

// A custom button sized to its image that sends selector (with itself) to target on a tap.
std::shared_ptr<host::Button> imageButton(const std::string& imageName,
                                          const std::shared_ptr<host::Object>& target,
                                          const std::string& selector) {
  auto image = host::Image::named(imageName);
  auto button = std::make_shared<host::Button>();
  button->setImage(image, host::kControlStateNormal);
  // A missing image gives a zero-sized frame rather than failing.
  button->setFrame(host::Rect(0, 0, image ? image->size().width : 0, image ? image->size().height : 0));
  std::weak_ptr<host::Object> weak = target;
  // A selector ending in ':' takes one argument, so only those selectors get the tapped button as
  // sender. Footer selectors such as "displayComposerSheet" get none.
  bool takesSender = selector.back() == ':';
  // The target is held weakly, so the button does not keep the screen alive. A tap that arrives
  // after the screen is gone does nothing.
  button->addAction(host::kControlEventTouchUpInside, [weak, selector, takesSender](host::Control& sender) {
    auto receiver = weak.lock();
    if (!receiver) return;
    host::Arguments args;
    if (takesSender) args.emplace_back(sender.shared_from_this());
    host::sendMessage(host::Value(receiver), selector, args);
  });
  return button;
}

// Labels are white text on a clear background, over the screen's images.
std::shared_ptr<MyLabel> label(host::Rect frame, int tag, const char* font, float fontSize) {
  auto l = std::make_shared<MyLabel>(frame);
  l->setBackgroundColor(host::Color::clear());
  l->setTag(tag);
  l->setTextColor(host::Color::white());
  l->setFont(host::FontDescriptor::named(font, fontSize));
  return l;
}

}  // namespace

void CollectionScreen::layOut(bool alternate) {
  // This time is stamped even when the scroll view is gone and nothing is laid out.
  timeOfLastLoadContents = host::Clock::current().nowSeconds();
  auto scroll = sV.lock();
  if (!scroll) {
    host::logWrite("sv is nil\n");
    return;
  }
  if (alternate) {
    host::logWrite(host::LogLevel::Debug, "timeOfLoad " + std::to_string(timeOfLoad) + "\n");
    host::logWrite(host::LogLevel::Debug,
                   "timeOfLastLoadContents " + std::to_string(timeOfLastLoadContents) + "\n");
    host::logWrite(host::LogLevel::Debug, "iconArray count is " + std::to_string(iconArray.size()) + "\n");
  } else {
    host::logWrite(host::LogLevel::Debug,
                   "sV subviews count is " + std::to_string(scroll->subviews().size()) + "\n");
  }
  // The loop runs over a copy of the subview list, because each removal changes the live list.
  for (auto& view : std::vector<std::shared_ptr<host::View>>(scroll->subviews())) view->removeFromSuperview();
  addIconButtons.clear();

  // The tablet layout scales most offsets about twice the phone's, for example a 304-point row
  // step against 152.
  const bool large = isTabletLayout;
  const float width = size.width;
  // The alternate layout takes the tablet's extra 150 points from ipadYOffset.
  const float extra = alternate ? float(ipadYOffset) - 150 : 0;
  // The screen's own pointer becomes each button's target.
  auto self = shared_from_this();

  removeTagged(*collectionView, kTitleTag);
  auto title = label(host::Rect(4, 142, width - 10, 60), kTitleTag, "Helvetica-Bold", large ? 26 : 18);
  title->setText("Collect all the Quillfen Cobbit apps!");

  removeTagged(*collectionView, kTopRateTag);
  auto topRate =
      imageButton(large ? "qfcs_btn_rate_gold@2x.png" : "qfcs_btn_rate_gold.png", self, "rateButton:");
  host::Size rateSize = topRate->bounds().size;
  float rateScale = large ? 0.75f : 0.9f;
  // The rate image is shrunk to 75% on tablets and 90% on phones.
  topRate->setFrame(host::Rect(0, 0, rateSize.width * rateScale, rateSize.height * rateScale));
  topRate->setCenter(large ? host::Point{width / 2, 200} : host::Point{155, 100});
  topRate->setTag(kTopRateTag);

  removeTagged(*collectionView, kCountTag);
  host::Rect titleFrame = title->frame();
  tmpLabel2 = label(host::Rect(titleFrame.minX(), titleFrame.minY() + 27, width - 10, 60), kCountTag,
                    "Helvetica-Bold", large ? 26.5f : 18.5f);
  // The count line starts 27 points below the title, with its centre 15 points left of the
  // title's.
  tmpLabel2->setCenter(host::Point{title->center().x - 15, tmpLabel2->center().y});
  tmpLabel2->setTextAlignment(host::TextAlignment::Center);
  // Only tablets move the title and count, and only here does extra apply to them. In the
  // alternate layout, ipadYOffset 0 gives extra -150, which lifts both by 150 points.
  if (large) {
    title->setCenter(host::Point{width / 2 + 160, title->center().y + 160 + extra});
    tmpLabel2->setCenter(host::Point{width / 2, tmpLabel2->center().y + 170 + extra});
  }
  scroll->addSubview(title);
  scroll->addSubview(topRate);
  scroll->addSubview(tmpLabel2);

  for (int tag = kFirstIconTag; tag <= kLastIconTag; ++tag) removeTagged(*collectionView, tag);

  // The grid: three columns.
  int column = 0, row = 0;
  float bottom = 0;
  for (std::size_t j = 0; j < iconArray.size(); ++j) {
    auto button = iconArray[j]->fetchImage();
    host::Size s = button->bounds().size;
    // Columns start at x 7, 107 and 207 on phones, or 77, 277 and 477 on tablets. For example,
    // phone entry 4 is column 1, row 1, at (107, 404).
    float x = large ? column * 200.0f + 77 : column * 100.0f + 7;
    float y = large ? row * 304.0f + 482 + extra : row * 152.0f + 252;
    button->setFrame(host::Rect(x, y, s.width, s.height));
    removeTagged(*collectionView, kFirstIconTag + int(j));
    button->setTag(kFirstIconTag + int(j));
    scroll->addSubview(button);
    addIconButtons.push_back(button);
    // A divider goes above every second row, up to row 10, so there are at most six. Each sits 35
    // points (phone) or 70 (tablet) above its row.
    if (column == 0 && row % 2 == 0 && row <= 10) {
      auto divider = std::make_shared<host::ImageView>(
          host::Image::named(large ? "qfcs_ipad_bg_slide_divider.png" : "qfsc_bg_slide_divider.png"));
      host::Size d = divider->bounds().size;
      divider->setFrame(host::Rect(0, y - (large ? 70 : 35), d.width, d.height));
      scroll->addSubview(divider);
    }
    // bottom is the lower edge of the last icon placed, and the footer is positioned from it.
    bottom = y + s.height;
    if (++column > 2) {
      ++row;
      column = 0;
    }
  }

  // The stars: one per app, over its icon; the rows go on counting from the grid's.
  starButtons.clear();
  starEntries_.clear();
  std::optional<int> lastStarRow;
  host::Application& application = *host::Application::shared();
  for (std::size_t j = 0; j < iconArray.size(); ++j) {
    AppItem& item = *iconArray[j];
    // Suggested items get no star and are not counted in the total.
    if (item.isSuggestItem) continue;
    // appInstalled is only ever set to true here, never cleared.
    if (application.canOpenURL(item.appIdentifier)) item.appInstalled = true;
    auto star = std::make_shared<host::Button>();
    auto image = host::Image::named(large ? "qfcs_star@2x.png" : "qfcs_star.png");
    star->setImage(image, host::kControlStateNormal);
    star->setFrame(host::Rect(0, 0, image ? image->size().width : 0, image ? image->size().height : 0));
    host::Point iconCentre = addIconButtons[j]->center();
    // Each star sits 70 points (phone) or 142 (tablet) above its icon's centre.
    star->setCenter(host::Point{iconCentre.x, iconCentre.y - (large ? 142 : 70)});
    scroll->addSubview(star);
    starButtons.push_back(star);
    starEntries_.push_back(j);
    // column and row carry on from the grid loop. Take six icons and no suggestions: the stars run
    // from row 2 to row 3, so lastStarRow is 3 and starsHeight is 3 × 150 + 100 = 550. That gives
    // a phone content height of 900.
    lastStarRow = row;
    if (++column > 2) {
      ++row;
      column = 0;
    }
  }
  float starsHeight = lastStarRow ? *lastStarRow * 150.0f + 100 : 0;
  // With no stars, the content height is just 350 on phones or 1750 on tablets.
  scroll->setContentSize(host::Size{scroll->bounds().size.width, starsHeight + (large ? 1750 : 350)});
  // This has to follow building starButtons and starEntries_, because it reads both, and it also
  // fills in the count line.
  updateStars();

  layOutFooter(bottom, alternate);
  // The transform is reset to a downward offset of oldOffset after every rebuild.
  collectionView->setTransform(host::Transform::translation(0, oldOffset));
  // The scroll view opens part-way down: 110 points on phones, 200 on tablets.
  scroll->setContentOffset(host::Point{0, large ? 200.0f : 110.0f});
}

void CollectionScreen::layOutFooter(float bottom, bool alternate) {
  auto scroll = sV.lock();
  const bool large = isTabletLayout;
  const float w = size.width / 2;
  // Tablet footer positions are measured from 45 points below the last icon.
  const float below = bottom + 45;  // the large layout's footer line
  auto self = shared_from_this();
  auto suffix = [large](const char* stem) { return std::string(stem) + (large ? "@2x.png" : ".png"); };

  removeTagged(*collectionView, kFortuneTag);
  // The alternate layout uses the cobbit image in place of the fortune image. Only the centre is
  // set, so the view's size is whatever the image view takes from its image.
  auto fortune = std::make_shared<host::ImageView>(host::Image::named(alternate ? suffix("qfcs_cobbit_byqf")
                                                                      : large ? std::string("fortune@2x.png")
                                                                              : std::string("fortune.png")));
  fortune->setTag(kFortuneTag);
  fortune->setCenter(large ? host::Point{w, bottom + 148} : host::Point{150, bottom + 90});
  scroll->addSubview(fortune);

  // Each button has fixed phone coordinates, while tablet x positions are relative to the
  // half-width w. Feedback and rate swap sides between the two: feedback is on the right on phones
  // and on the left on tablets.
  struct Footer {
    const char* stem;
    const char* selector;
    int tag;
    host::Point phone, tablet;
  } buttons[] = {
      {"qfcs_fb_follow", "followButton:", kFollowTag, {155, bottom + 260}, {w, below + 397.75f}},
      {"qfcs_btn_email",
       "displayComposerSheet",
       kFeedbackTag,
       {215, bottom + 380},
       {w - 135, below + 646.55f}},
      {"qfcs_btn_rate", "rateButton:", kRateTag, {95, bottom + 380}, {w + 135, below + 646.55f}},
      {"qfcs_btn_exit_menu", "redButtonPressed:", kExitTag, {155, bottom + 545}, {w, below + 949.2f}},
  };
  // The exit button sends redButtonPressed:, the same toggle that shows the screen, so the
  // toggle's 0.4 s press pause applies to it too.
  for (const Footer& f : buttons) {
    removeTagged(*collectionView, f.tag);
    auto button = imageButton(suffix(f.stem), self, f.selector);
    button->setTag(f.tag);
    button->setCenter(large ? f.tablet : f.phone);
    scroll->addSubview(button);
  }
}

void CollectionScreen::updateStars() {
  int count = 0;
  const bool large = isTabletLayout;
  host::Application& application = *host::Application::shared();
  // starButtons[i] belongs to iconArray[starEntries_[i]]. The loop stops at the shorter list, so
  // the two cannot run out of step if one is longer.
  for (std::size_t i = 0; i < starButtons.size() && i < starEntries_.size(); ++i) {
    // Each star shows its own app's state.
    const AppItem& item = *iconArray[starEntries_[i]];
    // Installation is checked again here, not read from appInstalled, so each call reflects the
    // apps present at that moment.
    if (application.canOpenURL(item.appIdentifier)) {
      starButtons[i]->setImage(host::Image::named("qfcs_star_gold@2x.png"), host::kControlStateNormal);
      ++count;
      host::logWrite(host::LogLevel::Debug, "can open app\n");
    } else {
      starButtons[i]->setImage(host::Image::named(large ? "qfcs_star@2x.png" : "qfcs_star.png"),
                               host::kControlStateNormal);
      host::logWrite(host::LogLevel::Debug, "can't open app\n");
    }
  }
  // total counts the starred apps, that is all non-suggested items, and count counts those found
  // installed. Five apps with two installed reads "You have 2 of 5 apps!".
  int total = int(std::count_if(iconArray.begin(), iconArray.end(),
                                [](const auto& item) { return !item->isSuggestItem; }));
  // Before the first layout pass there is no count label yet, and only the stars are updated.
  if (tmpLabel2)
    tmpLabel2->setText("You have " + std::to_string(count) + " of " + std::to_string(total) + " apps!");
}
