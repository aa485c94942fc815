// The floating widget and the side menu drawn offscreen over the game's white root screen and read
// back at a few pixels: the widget's icon at its catalogue height, a selected yes button. Set
// PAWCLINIC_SCREEN_SHOTS to a folder to keep each picture as a PNG.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "WidgetFixture.h"

namespace {

using FamilyRender = RenderTest<WidgetTest>;

}  // namespace

TEST_F(FamilyRender, TheWidgetIconAtItsHeight) {
  bundleIcon({200, 40, 160, 255});
  enableWidget("0.25");
  TuckboxManager::shared()->widgetSecondsRemainingString = "3:04:05";
  host::sendMessage(manager(), "addWidget");
  host::sendMessage(manager(), "didEnterIntroScene");
  settle();
  draw("widget");
  auto widget = TuckboxManager::shared()->widgetView;
  ASSERT_TRUE(widget);
  float height = window->bounds().size.height;
  EXPECT_FLOAT_EQ(widget->center().y, height * 0.25f);
  auto icon = find("widgetIcon");
  host::Point middle =
      icon->convertPointToView(host::Point{icon->bounds().midX(), icon->bounds().midY()}, nullptr);
  EXPECT_NEAR(middle.y, height * 0.25f - 12, 1);
  EXPECT_TRUE(at(middle, {200, 40, 160, 255}));
  EXPECT_TRUE(at(inside("widgetView"), {28, 42, 86, 255}));
  EXPECT_TRUE(at(host::Point{middle.x, height * 0.75f}, {255, 255, 255, 255}));
}

TEST_F(FamilyRender, ASelectedYesButton) {
  enableWidget("0.5");
  host::sendMessage(manager(), "showSideMenu:", {host::Value()});
  settle();
  press("voteItem1YesButton");
  press("voteItem2NoButton");
  draw("side_menu");
  EXPECT_TRUE(at(inside("voteItem1YesButton"), {46, 139, 87, 255}));
  EXPECT_TRUE(at(inside("voteItem1NoButton"), {80, 92, 130, 255}));
  EXPECT_TRUE(at(inside("voteItem2NoButton"), {200, 60, 60, 255}));
  EXPECT_TRUE(at(inside("sideMenuPanel"), {28, 42, 86, 255}));
  EXPECT_TRUE(at(host::Point{window->bounds().size.width - 6, 300}, dimmedWhite(0.35f)));
}
