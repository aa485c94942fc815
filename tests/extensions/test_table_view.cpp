// Table view: cell positions and fill orders, offset-to-index look-ups, the visible range with
// cell reuse (vertical and horizontal), reloading, and tap and highlight reports; plus the
// sorted array that keeps the cells in index order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScrollTestFixture.h"

using namespace canvas;
using namespace canvas::extension;
using scrolltest::pointEq;

namespace {

using Events = std::vector<std::string>;

class Source : public CCTableViewDataSource {
 public:
  explicit Source(std::vector<float> sizes, bool horizontal = false)
      : sizes_(std::move(sizes)), horizontal_(horizontal) {}
  // A horizontal table gets cells of the listed widths and 40 tall. A vertical one gets cells 100
  // wide of the listed heights.
  CCExtent cellSizeAtIndex(CCTableView*, unsigned int idx) override {
    return horizontal_ ? CCExtent(sizes_[idx], 40) : CCExtent(100, sizes_[idx]);
  }
  CCTableViewCell* cellForIndex(CCTableView*, unsigned int idx) override {
    // Every request is recorded and answered with a new cell. The asked list therefore shows
    // exactly which indexes the table had to fill.
    asked.push_back(idx);
    return CCTableViewCell::create();
  }
  unsigned int numberOfCells(CCTableView*) override { return static_cast<unsigned int>(sizes_.size()); }
  std::vector<unsigned int> asked;

 private:
  std::vector<float> sizes_;
  bool horizontal_;
};

class Delegate : public CCTableViewDelegate {
 public:
  void scrollViewDidScroll(CCScrollView*) override { ++scrolls; }
  void scrollViewDidZoom(CCScrollView*) override {}
  void cellTouched(CCTableView*, CCTableViewCell* cell) override { add("touched", cell); }
  void cellHighlighted(CCTableView*, CCTableViewCell* cell) override { add("highlighted", cell); }
  void cellUnhighlighted(CCTableView*, CCTableViewCell* cell) override { add("unhighlighted", cell); }
  // The index is read as the cell is handed back, before the table resets it.
  void cellWillRecycle(CCTableView*, CCTableViewCell* cell) override { recycled.push_back(cell->getIdx()); }
  Events events;
  std::vector<unsigned int> recycled;
  int scrolls = 0;

 private:
  void add(const char* what, CCTableViewCell* cell) {
    events.push_back(what + std::string(" ") + std::to_string(cell->getIdx()));
  }
};

// The indexes of the cells that are children of the container, in index order.
std::vector<unsigned int> shownCells(CCTableView* table) {
  std::vector<unsigned int> out;
  // Probing 0..99 covers every table here, which have at most 10 cells.
  for (unsigned int i = 0; i < 100; ++i) {
    CCTableViewCell* cell = table->cellAtIndex(i);
    if (cell) {
      EXPECT_EQ(cell->getParent(), table->getContainer());
      out.push_back(i);
    }
  }
  // The container must hold no child besides the cells found, so no recycled cell stays attached.
  EXPECT_EQ(table->getContainer()->getChildrenCount(), out.size());
  return out;
}

using Indexes = std::vector<unsigned int>;

struct TableViewTest : scrolltest::ScrollTest {
  void SetUp() override { openView(320, 480, false); }
};

TEST_F(TableViewTest, PositionsFillOrderAndIndexLookUps) {
  Source source({10, 20, 30});
  CCTableView* table = CCTableView::create(&source, CCExtent(100, 60));
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->getDirection(), kCCScrollViewDirectionVertical);
  EXPECT_EQ(table->getVerticalFillOrder(), kCCTableViewFillBottomUp);
  // The three heights give content 10 + 20 + 30 = 60 tall, and each start is the sum of the
  // heights before it.
  EXPECT_EQ(table->getContentSize().height, 60);
  EXPECT_EQ(table->getContentSize().width, 100);
  const float starts[] = {0, 10, 30};
  for (unsigned int i = 0; i < 3; ++i) EXPECT_EQ(table->rawOffsetFromIndex(i).y, starts[i]);

  struct Lookup {
    float y;
    unsigned int raw;
  } lookups[] = {{-5, 0}, {61, kInvalidIndex}, {10, 1}, {30, 1}, {0, 0}, {45, 2}};
  // An offset below zero maps to cell 0, and 61, past the 60-point content, maps to kInvalidIndex.
  for (const Lookup& l : lookups) EXPECT_EQ(table->rawIndexFromOffset(CCPoint(0, l.y)), l.raw) << l.y;

  // Bottom-up: cell 0 at the bottom of the content; top-down: at the top.
  EXPECT_EQ(shownCells(table), (Indexes{0, 1, 2}));
  EXPECT_EQ(table->cellAtIndex(0)->getPositionY(), 0);
  EXPECT_EQ(table->cellAtIndex(2)->getPositionY(), 30);
  table->setVerticalFillOrder(kCCTableViewFillTopDown);
  EXPECT_EQ(shownCells(table), (Indexes{0, 1, 2}));
  // Top-down, cell 0 sits at 60 - 10 = 50, cell 1 at 60 - 30 = 30, and cell 2 at 0. Index look-ups
  // measure y from the top: 55 lands in cell 0 and 5 in cell 2.
  EXPECT_EQ(table->cellAtIndex(0)->getPositionY(), 50);
  EXPECT_EQ(table->cellAtIndex(1)->getPositionY(), 30);
  EXPECT_EQ(table->cellAtIndex(2)->getPositionY(), 0);
  EXPECT_TRUE(pointEq(table->offsetFromIndex(0), CCPoint(0, 50)));
  EXPECT_EQ(table->indexFromOffset(CCPoint(0, 55)), 0u) << "top-down flips y";
  EXPECT_EQ(table->indexFromOffset(CCPoint(0, 5)), 2u);
}

// Ten cells of 20 give content 200 long in a 50-point view. Vertical lists start at offset 50 -
// 200 = -150, showing content 150..200. Top-down, that is cells 0, 1, 2; bottom-up, 7, 8, 9.
// Scrolling to -105 shows content 105..155, and to -45 shows 45..95. Both windows show cells 2, 3,
// 4.
TEST_F(TableViewTest, OnlyTheCellsInViewExistAndLeavingCellsAreRecycled) {
  struct Case {
    const char* name;
    bool horizontal;
    CCTableViewVerticalFillOrder order;
    Indexes first;
    CCPoint scrollTo;
    Indexes recycled;
    Indexes second;
  } cases[] = {
      // Ten cells of 20 points in a 50-point view; a vertical list starts at its top. (A view
      // edge exactly on a cell boundary would also take in the neighbour, so the offsets avoid it.)
      {"vertical top-down", false, kCCTableViewFillTopDown, {0, 1, 2}, {0, -105}, {0, 1}, {2, 3, 4}},
      // Bottom-up the top of the list holds the last cells; recycling works from the far end.
      {"vertical bottom-up", false, kCCTableViewFillBottomUp, {7, 8, 9}, {0, -45}, {9, 8, 7}, {2, 3, 4}},
      {"horizontal", true, kCCTableViewFillBottomUp, {0, 1, 2}, {-45, 0}, {0, 1}, {2, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Source source(std::vector<float>(10, 20), c.horizontal);
    Delegate delegate;
    CCTableView* table = CCTableView::create(&source, CCExtent(50, 50));
    table->setDelegate(&delegate);
    if (c.horizontal) {
      table->setDirection(kCCScrollViewDirectionHorizontal);
      // The table was laid out vertically at creation, so it is reloaded to place the cells along
      // x.
      table->reloadData();
    } else if (c.order != table->getVerticalFillOrder()) {
      table->setVerticalFillOrder(c.order);
    }
    EXPECT_EQ(shownCells(table), c.first);
    for (unsigned int i : c.first) {
      CCPoint at = table->cellAtIndex(i)->getPosition();
      EXPECT_TRUE(pointEq(at, table->offsetFromIndex(i)));
    }
    if (c.horizontal) {
      // Horizontal cells are placed by width: cell 1 starts at x = 20.
      EXPECT_EQ(table->cellAtIndex(1)->getPositionX(), 20);
    }
    delegate.recycled.clear();
    source.asked.clear();

    table->setContentOffset(c.scrollTo);
    EXPECT_EQ(delegate.recycled, c.recycled);
    EXPECT_EQ(shownCells(table), c.second);
    Indexes fresh;
    for (unsigned int i : c.second) {
      bool before = false;
      for (unsigned int j : c.first) before = before || i == j;
      if (!before) fresh.push_back(i);
    }
    // A cell that stayed in view must not be asked for again.
    EXPECT_EQ(source.asked, fresh) << "only cells that came into view are asked for";
  }
}

TEST_F(TableViewTest, ReloadAndSingleCellUpdates) {
  Source vertical(std::vector<float>(10, 20));
  Delegate delegate;
  CCTableView* table = CCTableView::create(&vertical, CCExtent(50, 50));
  table->setVerticalFillOrder(kCCTableViewFillTopDown);
  table->setDelegate(&delegate);
  table->setContentOffset(CCPoint(0, -60));
  // After reloading, a top-down list goes back to the lowest offset, 50 - 200 = -150, whatever the
  // offset was before.
  table->reloadData();
  EXPECT_EQ(table->getContentOffset().y, table->minContainerOffset().y)
      << "a vertical list returns to its top";
  EXPECT_EQ(shownCells(table), (Indexes{0, 1, 2}));

  vertical.asked.clear();
  delegate.recycled.clear();
  CCTableViewCell* old = table->cellAtIndex(1);
  // Updating one cell hands the old cell back, with its index reset to kInvalidIndex, and asks the
  // source for a new one.
  table->updateCellAtIndex(1);
  EXPECT_EQ(delegate.recycled, (Indexes{1}));
  EXPECT_EQ(vertical.asked, (Indexes{1}));
  EXPECT_NE(table->cellAtIndex(1), old);
  EXPECT_EQ(old->getIdx(), kInvalidIndex);
  // Index 10 lies one past the last cell.
  table->updateCellAtIndex(10);
  table->updateCellAtIndex(kInvalidIndex);
  EXPECT_EQ(vertical.asked, (Indexes{1})) << "indexes outside the table are ignored";

  Source horizontal(std::vector<float>(10, 20), true);
  CCTableView* row = CCTableView::create(&horizontal, CCExtent(50, 50));
  row->setDirection(kCCScrollViewDirectionHorizontal);
  row->reloadData();
  row->setContentOffset(CCPoint(-70, 0));
  row->reloadData();
  EXPECT_EQ(row->getContentOffset().x, 0) << "a horizontal list returns to x = 0";
  // Ten cells of 20 give a row 200 wide.
  EXPECT_EQ(row->getContentSize().width, 200);

  Source empty({});
  CCTableView* none = CCTableView::create(&empty, CCExtent(50, 50));
  EXPECT_EQ(none->getContentSize().height, 0);
  // An empty source gives no content height and no cells.
  EXPECT_EQ(none->getContainer()->getChildrenCount(), 0u);
}

struct TableTouchTest : TableViewTest {
  // Three cells of 20 points, bottom-up, in a 100 x 60 table at (50, 50): cell 0 spans y 50..70.
  void SetUp() override {
    TableViewTest::SetUp();
    table = CCTableView::create(&source, CCExtent(100, 60));
    table->setPosition(CCPoint(50, 50));
    showInScene(table);
  }
  Source source{{20, 20, 20}};
  Delegate delegate;
  CCTableView* table = nullptr;
};

TEST_F(TableTouchTest, TapsHighlightsAndTheirEnds) {
  // One touch event: b(egan), m(oved), e(nded) or c(ancelled), for a touch slot at (x, y).
  struct Step {
    char phase;
    int id;
    float x, y;
  };
  struct Case {
    const char* name;
    std::vector<Step> gesture;
    Events expected;
  } cases[] = {
      {"tap", {{'b', 0, 100, 55}, {'e', 0, 100, 55}}, {"highlighted 0", "unhighlighted 0", "touched 0"}},
      {"tap on the top cell",
       {{'b', 0, 60, 105}, {'e', 0, 60, 105}},
       {"highlighted 2", "unhighlighted 2", "touched 2"}},
      {"drag past the threshold",
       {{'b', 0, 100, 55}, {'m', 0, 100, 95}, {'e', 0, 100, 95}},
       {"highlighted 0", "unhighlighted 0"}},
      {"small wobble stays a tap",
       {{'b', 0, 100, 55}, {'m', 0, 104, 60}, {'e', 0, 104, 60}},
       {"highlighted 0", "unhighlighted 0", "touched 0"}},
      {"second finger",
       {{'b', 0, 100, 55}, {'b', 1, 120, 95}, {'e', 1, 120, 95}, {'e', 0, 100, 55}},
       {"highlighted 0", "unhighlighted 0"}},
      {"lift outside the table",
       {{'b', 0, 100, 55}, {'e', 0, 100, 300}},
       {"highlighted 0", "unhighlighted 0"}},
      {"cancelled", {{'b', 0, 100, 75}, {'c', 0, 100, 75}}, {"highlighted 1", "unhighlighted 1"}},
      {"outside every cell", {{'b', 0, 10, 10}, {'e', 0, 10, 10}}, {}},
  };
  auto play = [this](const std::vector<Step>& gesture) {
    for (const Step& s : gesture) {
      if (s.phase == 'b') began(s.id, s.x, s.y);
      if (s.phase == 'm') moved(s.id, s.x, s.y);
      if (s.phase == 'e') ended(s.id, s.x, s.y);
      if (s.phase == 'c') cancelled(s.id, s.x, s.y);
    }
    frame(20);  // any inertia and settling ends
    // The offset is reset after each play, since a drag case moves the content and would shift the
    // next case's cells.
    table->setContentOffset(CCPoint(0, 0));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    table->setDelegate(&delegate);
    delegate.events.clear();
    play(c.gesture);
    EXPECT_EQ(delegate.events, c.expected);
    // The same gesture without a delegate reports nothing and must not fail.
    table->setDelegate(nullptr);
    play(c.gesture);
  }
}

TEST(ArrayForObjectSorting, KeepsCellsInIdOrder) {
  CCArrayForObjectSorting* array = new CCArrayForObjectSorting();
  CCSortedObject probe;
  // A null object has no place, so the result is kInvalidIndex. In an empty array any object's
  // place is 0.
  EXPECT_EQ(array->indexOfSortedObject(nullptr), kInvalidIndex);
  EXPECT_EQ(array->indexOfSortedObject(&probe), 0u);
  EXPECT_EQ(array->objectWithObjectID(3), nullptr);
  for (unsigned int id : {5u, 1u, 9u, 3u}) {
    CCSortedObject* o = new CCSortedObject();
    o->setObjectID(id);
    array->insertSortedObject(o);
    // The array keeps the objects alive after the local reference is released, as the reads below
    // show.
    o->release();
  }
  std::vector<unsigned int> ids;
  for (CCObject* o : *array) ids.push_back(dynamic_cast<CCSortableObject*>(o)->getObjectID());
  EXPECT_EQ(ids, (std::vector<unsigned int>{1, 3, 5, 9}));
  probe.setObjectID(4);
  // For a missing id, indexOfSortedObject gives the insertion point: 4 goes after 1 and 3, at 2,
  // and 12 goes at the end, 4.
  EXPECT_EQ(array->indexOfSortedObject(&probe), 2u);
  probe.setObjectID(12);
  EXPECT_EQ(array->indexOfSortedObject(&probe), 4u);
  EXPECT_NE(array->objectWithObjectID(5), nullptr);
  EXPECT_EQ(array->objectWithObjectID(4), nullptr);
  probe.setObjectID(4);
  // Removal goes by id: the probe is not in the array, yet it removes the element carrying its id.
  // Id 4 matches no element and removes nothing.
  array->removeSortedObject(&probe);
  EXPECT_EQ(array->count(), 4u) << "no element carries id 4";
  probe.setObjectID(3);
  array->removeSortedObject(&probe);
  EXPECT_EQ(array->count(), 3u);
  EXPECT_EQ(array->objectWithObjectID(3), nullptr);
  array->release();
}

}  // namespace
