/*
 * Tests LiteTreeRows, which joins several section iterators into one numbered list of visible
 * rows. It keeps expansion, selection, top row, page size and horizontal scroll, and it applies a
 * filter per tree level. Its snapshots find rows again by name and display text after the data has
 * changed. The fixture feeds two test iterators over vectors it owns and then edits those vectors,
 * and each refresh with a snapshot has to bring the view back to the same items.
 */
#include "ui/tree/LiteTreeRows.h"
#include "ui/tree/LiteTreeText.h"

#include "common/TestTreeIterator.h"

#include <gtest/gtest.h>

namespace {

// Area has a child of its own, which gives the tests a third level.
std::vector<TestNode> shapes() {
    return {
        node("Shape`1  -  geo", 1,
             {node("Draw", 33), node("Area", 33, {node("double", 72)}), node("Name", 52)}),
        node("Point", 9, {node("x", 52), node("y", 52)}),
        node("Circle", 1),
    };
}

std::vector<TestNode> macros() {
    return {node("MAX", 77), node("MIN", 77)};
}

class LiteTreeRowsTest : public ::testing::Test {
protected:
    // The shapes section is added first, so the macros rows follow after it; a page of four rows
    // drives the scrolling checks.
    LiteTreeRowsTest() : first_(&shapes_, &calls_), second_(&macros_, &calls_) {
        rows_.addSection(first_);
        rows_.addSection(second_);
        rows_.setPageRows(4);
    }
    std::string all() { return rowsAsText(rows_, 0, rows_.rowCount()); }

    // The iterators hold pointers to these vectors, so a test can change them and then refresh to
    // see the new data.
    std::vector<TestNode> shapes_ = shapes();
    std::vector<TestNode> macros_ = macros();
    // One counter is shared by both iterators, so it sums their calls.
    IteratorCalls calls_;
    TestTreeIterator first_;
    TestTreeIterator second_;
    LiteTreeRows rows_;
};

} // namespace

TEST_F(LiteTreeRowsTest, RowsAreNumberedAcrossSectionsAndExpandedLevels) {
    EXPECT_EQ(all(), "* + 1 Shape|  -  geo\n"
                     "  + 9 Point\n"
                     "  . 1 Circle\n"
                     "  . 77 MAX\n"
                     "  . 77 MIN\n");
    // toggle returns how many rows the expansion adds: Shape's three children.
    EXPECT_EQ(rows_.toggle(0), 3);
    // Once Shape is expanded, Area is row 2; its one child makes double row 3.
    EXPECT_EQ(rows_.toggle(2), 1); // Area
    // Point has moved to row 5, after Shape, Draw, Area, double and Name.
    EXPECT_EQ(rows_.toggle(5), 2); // Point
    EXPECT_EQ(all(), "* - 1 Shape|  -  geo\n"
                     "    . 33 Draw\n"
                     "    - 33 Area\n"
                     "      . 72 double\n"
                     "    . 52 Name\n"
                     "  - 9 Point\n"
                     "    . 52 x\n"
                     "    . 52 y\n"
                     "  . 1 Circle\n"
                     "  . 77 MAX\n"
                     "  . 77 MIN\n");
    // The shapes section fills rows 0 to 8, so the macros section starts at 9.
    EXPECT_EQ(rows_.sectionStart(1), 9);
    // Every row can be reached directly, as drawing from any top row does.
    const char* labels[] = {"Shape", "Draw", "Area",   "double", "Name", "Point",
                            "x",     "y",    "Circle", "MAX",    "MIN"};
    for (int row = 0; row < rows_.rowCount(); ++row) {
        // locate gives back the section iterator placed on that row, whatever its depth.
        LiteTreeSectionIterator* section = rows_.locate(row);
        ASSERT_TRUE(section) << row;
        StringX name;
        section->iterator().getName(name);
        EXPECT_EQ(name, labels[row]) << row;
    }
    // The parent of double is Area and that of y is Point; a top-level row has none, given as -1.
    EXPECT_EQ(rows_.parentRow(3), 2);
    EXPECT_EQ(rows_.parentRow(7), 5);
    EXPECT_EQ(rows_.parentRow(5), -1);
    // Rows outside 0 to 10 locate nothing, and toggling one adds no rows.
    EXPECT_FALSE(rows_.locate(11));
    EXPECT_FALSE(rows_.locate(-1));
    EXPECT_EQ(rows_.toggle(11), 0);
}

TEST_F(LiteTreeRowsTest, ToggleKeepsTheSelectionOnItsRow) {
    rows_.toggle(0);
    rows_.toggle(2);
    rows_.select(5); // Point (rows: Shape Draw Area double Name Point ...)
    // Collapsing Area removes double above Point, so the selection moves up by one to row 4.
    rows_.toggle(2); // Area collapses above the selection
    EXPECT_EQ(rows_.selectedRow(), 4);
    rows_.select(2); // Area
    // The selected Area disappears into Shape, so the selection goes to Shape itself.
    rows_.toggle(0); // Shape collapses with the selection inside
    EXPECT_EQ(rows_.selectedRow(), 0);
    rows_.select(1); // Point
    // Expanding Shape adds Draw, Area and Name above Point, moving it from 1 to 4.
    rows_.toggle(0); // expands again above it
    EXPECT_EQ(rows_.selectedRow(), 4);
    // A row with no children adds nothing, so toggle returns 0.
    EXPECT_EQ(rows_.toggle(6), 0); // Circle has no children
}

TEST_F(LiteTreeRowsTest, LeftAndRightExpandEnterCollapseAndLeave) {
    EXPECT_TRUE(rows_.expandOrEnter(0)); // expands Shape, stays on it
    EXPECT_EQ(rows_.selectedRow(), 0);
    EXPECT_TRUE(rows_.expandOrEnter(0)); // already expanded: to its first child
    EXPECT_EQ(rows_.selectedRow(), 1);
    EXPECT_FALSE(rows_.expandOrEnter(1));  // Draw has no children
    EXPECT_TRUE(rows_.collapseOrLeave(1)); // Draw is collapsed: to its parent
    EXPECT_EQ(rows_.selectedRow(), 0);
    EXPECT_TRUE(rows_.collapseOrLeave(0)); // collapses Shape
    // Collapsing Shape leaves the five top-level rows.
    EXPECT_EQ(rows_.rowCount(), 5);
    EXPECT_FALSE(rows_.collapseOrLeave(0)); // top level, collapsed: nothing
}

TEST_F(LiteTreeRowsTest, SelectNextAndPreviousWrapAround) {
    rows_.select(4);
    // Row 4 is the last row, so the next one wraps round to 0.
    EXPECT_TRUE(rows_.selectNext());
    EXPECT_EQ(rows_.selectedRow(), 0);
    EXPECT_EQ(rows_.topRow(), 0);
    EXPECT_TRUE(rows_.selectPrevious());
    EXPECT_EQ(rows_.selectedRow(), 4);
    // With four rows a page, showing row 4 needs rows 1 to 4, so the top row becomes 1.
    EXPECT_EQ(rows_.topRow(), 1); // scrolled into view, four rows a page
    // A move past the last row stays there.
    EXPECT_FALSE(rows_.select(5));
    EXPECT_EQ(rows_.selectedRow(), 4);
}

TEST(LiteTreeRows, OneRowOrNoneGivesNothingToMoveTo) {
    std::vector<TestNode> one = {node("Only")};
    IteratorCalls calls;
    TestTreeIterator iterator(&one, &calls);
    LiteTreeRows rows;
    // With no sections there are no rows, so every move, search and section jump fails and the
    // selection stays at 0.
    EXPECT_FALSE(rows.selectNext());
    EXPECT_EQ(rows.selectedRow(), 0);
    EXPECT_EQ(rows.findByName("O", 0), -1);
    EXPECT_FALSE(rows.selectNextSection());
    rows.collapseAll();
    rows.addSection(iterator);
    // With a single row there is nowhere else to move, and the childless row toggles to nothing.
    EXPECT_FALSE(rows.selectNext());
    EXPECT_FALSE(rows.selectPrevious());
    EXPECT_EQ(rows.selectedRow(), 0);
    EXPECT_EQ(rows.toggle(0), 0);
    rows.removeAllSections();
    EXPECT_EQ(rows.rowCount(), 0);
    EXPECT_EQ(rowsAsText(rows, 0, 10), "");
}

TEST_F(LiteTreeRowsTest, SectionKeysSkipEmptySections) {
    std::vector<TestNode> none;
    TestTreeIterator empty(&none, &calls_);
    LiteTreeRows rows;
    rows.addSection(first_);
    rows.addSection(empty);
    rows.addSection(second_);
    rows.setPageRows(10);
    // The empty middle section is skipped, so the jump lands on MAX at row 3, the first row of the
    // third section.
    EXPECT_TRUE(rows.selectNextSection());
    EXPECT_EQ(rows.selectedRow(), 3); // MAX
    // Past the last section there is nowhere to jump, so the call fails.
    EXPECT_FALSE(rows.selectNextSection());
    rows.select(4);
    EXPECT_TRUE(rows.selectSectionStart()); // the start of its own section
    EXPECT_EQ(rows.selectedRow(), 3);
    // From a section's first row the call goes to the previous section that has rows, skipping the
    // empty one, to row 0.
    EXPECT_TRUE(rows.selectSectionStart()); // already there: the previous one with rows
    EXPECT_EQ(rows.selectedRow(), 0);
    EXPECT_FALSE(rows.selectSectionStart());
}

TEST_F(LiteTreeRowsTest, FindByNameSearchesOnAndWrapsOnce) {
    // The search goes forward from the row it is given and matches names by their start.
    EXPECT_EQ(rows_.findByName("m", 0), 3); // MAX, ignoring case
    EXPECT_EQ(rows_.findByName("mi", 3), 4);
    // From row 2 onward no name starts with "po", so the search wraps round to Point at row 1.
    EXPECT_EQ(rows_.findByName("po", 2), 1); // wraps to the top
    EXPECT_EQ(rows_.findByName("Shape", 1), 0);
    EXPECT_EQ(rows_.findByName("zz", 0), -1);
}

TEST_F(LiteTreeRowsTest, TheSameFilterAgainOnlyRereadsUnlessForced) {
    // The filter applies to the top level only; Point and Circle are kept, and every other
    // top-level row goes.
    rows_.setFilter({"i"}, false, false, nullptr);
    EXPECT_EQ(all(), "* + 9 Point\n"
                     "  . 1 Circle\n");
    // The call counts are taken here so the checks below count only what follows.
    const long filters = calls_.setFilter, resets = calls_.reset;
    rows_.toggle(0);
    rows_.select(3);
    // The same filter, not forced, leaves setFilter uncalled and resets each of the two sections
    // once, clearing the expansion and putting the selection back on row 0.
    rows_.setFilter({"i"}, false, false, nullptr);
    EXPECT_EQ(calls_.setFilter, filters);
    EXPECT_EQ(calls_.reset, resets + 2);
    EXPECT_EQ(rows_.selectedRow(), 0);
    EXPECT_EQ(rows_.rowCount(), 2); // collapsed again
    // A forced filter calls setFilter again on both sections.
    rows_.setFilter({"i"}, true, false, nullptr);
    EXPECT_EQ(calls_.setFilter, filters + 2);
}

TEST_F(LiteTreeRowsTest, AFilterListFiltersEachLevelAndExpandsWhatHasChildren) {
    rows_.setHScroll(30);
    // The empty first text keeps every top-level row, while "e" filters their children: Area and
    // Name stay under Shape, and Point opens with no child left. setFilter also puts the
    // horizontal scroll back to 0.
    rows_.setFilter({"", "e"}, false, false, nullptr);
    EXPECT_EQ(all(), "* - 1 Shape|  -  geo\n"
                     "    + 33 Area\n"
                     "    . 52 Name\n"
                     "  - 9 Point\n"
                     "  . 1 Circle\n"
                     "  . 77 MAX\n"
                     "  . 77 MIN\n");
    EXPECT_EQ(rows_.hScroll(), 0);
}

TEST_F(LiteTreeRowsTest, ExpandAllOpensTheTopLevelOfEverySection) {
    // expandAll opens only the top-level rows, so Area under Shape stays collapsed.
    rows_.setFilter({"Shape"}, false, true, nullptr);
    EXPECT_EQ(all(), "* - 1 Shape|  -  geo\n"
                     "    . 33 Draw\n"
                     "    + 33 Area\n"
                     "    . 52 Name\n");
    // collapseAll leaves only the row that the filter kept.
    rows_.collapseAll();
    EXPECT_EQ(rows_.rowCount(), 1);
}

TEST_F(LiteTreeRowsTest, ASnapshotFindsItsRowsAgainByNameAfterTheDataChanged) {
    rows_.toggle(0);
    rows_.toggle(2); // Area
    rows_.toggle(5); // Point
    rows_.setPageRows(3);
    rows_.select(3); // double
    rows_.setTopRow(2);
    rows_.setHScroll(20);
    // The snapshot holds the expanded rows, the selected double, the top row Area and the scroll
    // of 20.
    std::unique_ptr<LiteTreeState> state = rows_.takeSnapshot();

    // New rows before and among the old ones move every index.
    shapes_.insert(shapes_.begin(), node("Arc", 1));
    shapes_[1].children.insert(shapes_[1].children.begin(), node("Color", 52));
    // Arc and Color move double to row 5 and Area to row 4; the snapshot finds both by name, so
    // the top row becomes 4 and the scroll stays at 20.
    rows_.refresh(false, state.get(), false, true);
    EXPECT_EQ(all(), "  . 1 Arc\n"
                     "  - 1 Shape|  -  geo\n"
                     "    . 52 Color\n"
                     "    . 33 Draw\n"
                     "    - 33 Area\n"
                     "*     . 72 double\n"
                     "    . 52 Name\n"
                     "  - 9 Point\n"
                     "    . 52 x\n"
                     "    . 52 y\n"
                     "  . 1 Circle\n"
                     "  . 77 MAX\n"
                     "  . 77 MIN\n");
    EXPECT_EQ(rows_.topRow(), 4);
    EXPECT_EQ(rows_.hScroll(), 20);
}

TEST_F(LiteTreeRowsTest, SameNameSiblingsAreToldApartByTheirDisplayText) {
    shapes_ = {node("Draw`1  -  Circle", 33, {node("circle")}),
               node("Draw`1  -  Square", 33, {node("square")})};
    // The forced refresh with no snapshot builds the rows again from the replaced data.
    rows_.refresh(true, nullptr, false, true);
    rows_.toggle(1); // the second Draw
    rows_.select(2);
    std::unique_ptr<LiteTreeState> state = rows_.takeSnapshot();

    std::swap(shapes_[0], shapes_[1]); // both move; only the texts tell them apart
    // After the swap both rows named Draw have moved, and only their display texts, without the
    // markup, show which one was expanded and selected.
    rows_.refresh(false, state.get(), false, true);
    EXPECT_EQ(rowsAsText(rows_, 0, 3), "  - 33 Draw|  -  Square\n"
                                       "*   . 0 square\n"
                                       "  + 33 Draw|  -  Circle\n");

    // When no display text matches any more, the first of the name is taken.
    shapes_[0].markup = "Draw`1  -  Rectangle";
    shapes_[1].markup = "Draw`1  -  Ellipse";
    state = rows_.takeSnapshot();
    // The snapshot's first entry is given a display text that no row has any more, so it falls
    // back to the first row named Draw.
    state->sections[0][0].displayText = "Draw  -  Gone";
    rows_.refresh(false, state.get(), false, true);
    EXPECT_EQ(rowsAsText(rows_, 0, 3), "  - 33 Draw|  -  Rectangle\n"
                                       "*   . 0 square\n"
                                       "  + 33 Draw|  -  Ellipse\n");
}

TEST_F(LiteTreeRowsTest, MarksThatAreGoneFallBackToTheFirstRow) {
    rows_.toggle(1); // Point
    rows_.select(3); // y
    rows_.setTopRow(3);
    std::unique_ptr<LiteTreeState> state = rows_.takeSnapshot();
    // With y gone, both the selected row and the top row are lost, so each falls back to row 0,
    // while Point's expansion survives.
    shapes_[1].children.pop_back(); // y goes away
    rows_.refresh(false, state.get(), false, true);
    EXPECT_EQ(rows_.selectedRow(), 0);
    EXPECT_TRUE(rows_.isExpanded(1));
    EXPECT_EQ(rows_.topRow(), 0);

    // A top row that is still there but too low for a full page is clamped.
    rows_.setPageRows(2);
    // Six rows remain: Shape, Point, x, Circle, MAX, MIN. With two rows a page, MAX at row 4 can
    // stay on top.
    rows_.setTopRow(4); // MAX, of six rows
    state = rows_.takeSnapshot();
    rows_.setPageRows(4);
    rows_.refresh(false, state.get(), false, true);
    // With four rows a page, a top row of 4 would leave a short page, so it is clamped to 6 - 4 =
    // 2.
    EXPECT_EQ(rows_.topRow(), 2);
}

TEST_F(LiteTreeRowsTest, ASnapshotBringsItsOwnFilter) {
    rows_.setFilter({"M"}, false, false, nullptr);
    rows_.select(1); // MIN
    std::unique_ptr<LiteTreeState> state = rows_.takeSnapshot();
    // The empty filter list is replaced by the snapshot's own filter, "M", so MIN comes back
    // selected among the two rows it keeps.
    rows_.setFilter({}, false, false, state.get());
    EXPECT_EQ(rows_.filterTexts(), std::vector<StringX>{"M"});
    EXPECT_EQ(all(), "  . 77 MAX\n"
                     "* . 77 MIN\n");
}
