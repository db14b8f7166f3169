// A million rows in one section: the tree touches only the rows it shows.
#include "TreeFixture.h"

namespace {

// Rows "row 0" ... computed from their index; every row has three children.
// The filter "odd" keeps the odd rows; the iterator works that out itself.
class MillionRows : public LiteTreeItemIterator {
public:
    MillionRows(IteratorCalls* calls, int count, bool children = true)
        : calls_(calls), count_(count), all_(count), children_(children) {}

    void goTo(int index) override {
        ++calls_->goTo;
        at_ = index;
    }
    bool isAtEnd() override {
        ++calls_->isAtEnd;
        return at_ >= count_;
    }
    void next() override {
        ++calls_->next;
        ++at_;
    }
    int getCount() override {
        ++calls_->getCount;
        return count_;
    }
    void getItem(LiteTreeItem& item) override {
        ++calls_->getItem;
        item.setText("row " + std::to_string(value()) + "`1  -  section");
        item.icon = 52;
    }
    bool hasChildren() override {
        ++calls_->hasChildren;
        return children_;
    }
    std::unique_ptr<LiteTreeItemIterator> createChildIterator() override {
        ++calls_->createChildIterator;
        return std::make_unique<MillionRows>(calls_, 3, false);
    }
    void getName(StringX& name) override {
        ++calls_->getName;
        name = "row " + std::to_string(value());
    }
    void setFilter(std::string_view text) override {
        ++calls_->setFilter;
        odd_ = text == "odd";
    }
    void reset() override {
        ++calls_->reset;
        count_ = odd_ ? all_ / 2 : all_;
        at_ = 0;
    }

private:
    int value() const { return odd_ ? 2 * at_ + 1 : at_; }

    IteratorCalls* calls_;
    int count_;
    int all_;
    bool children_;
    bool odd_ = false;
    int at_ = 0;
};

class LiteTreeMillion : public TreeFixture {
protected:
    void SetUp() override {
        tree_ = std::make_unique<LiteTree>(loop_, IconStrip::kTreeStrip, kTreeStripTransparent, 0,
                                           &manager_, SymbolActions::PrimaryClick,
                                           SymbolActions::SecondaryClick,
                                           SymbolActions::CopyToClipboard);
        tree_->addSection(rows_);
        tree_->resize(300, 20 * tree_->rowHeight() + 20);
        tree_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tree_.get()));
        tree_->setFocus();
        QApplication::processEvents();
        page_ = tree_->rows().pageRows() + 1; // the last row may show in part
    }
    // Paints now and returns the row calls made since the last look.
    long paintAndCount() {
        tree_->viewport()->repaint();
        const long made = calls_.rowCalls();
        calls_ = IteratorCalls();
        return made;
    }

    MillionRows rows_{&calls_, 1000000};
    long page_ = 0;
};

} // namespace

TEST_F(LiteTreeMillion, ExpandingScrollingAndFilteringTouchOnlyTheVisibleRows) {
    paintAndCount();
    EXPECT_EQ(tree_->rows().rowCount(), 1000000);
    EXPECT_EQ(tree_->verticalScrollBar()->maximum(), 1000000 - tree_->rows().pageRows());

    // Drawing a page: a position, then per row its item, its children and a step.
    tree_->viewport()->update();
    EXPECT_LE(paintAndCount(), 3 * page_ + 2);

    key(Qt::Key_Right); // expand the first row
    EXPECT_EQ(tree_->rows().rowCount(), 1000003);
    EXPECT_EQ(calls_.createChildIterator, 1);
    EXPECT_LE(paintAndCount(), 3 * page_ + 10);

    key(Qt::Key_End); // to the last row
    EXPECT_EQ(selected(), 1000002);
    EXPECT_EQ(tree_->rows().topRow(), 1000003 - tree_->rows().pageRows());
    EXPECT_LE(paintAndCount(), 3 * page_ + 10);
    EXPECT_EQ(visibleRowsAsText(tree_->rows())
                  .substr(visibleRowsAsText(tree_->rows())
                              .rfind('\n', visibleRowsAsText(tree_->rows()).size() - 2) +
                          1),
              "* + 52 row 999999|  -  section\n");
    calls_ = IteratorCalls();

    tree_->verticalScrollBar()->setValue(500000); // dragging the thumb
    EXPECT_LE(paintAndCount(), 3 * page_ + 10);

    tree_->setFilter("odd", false, false, nullptr);
    EXPECT_EQ(tree_->rows().rowCount(), 500000);
    EXPECT_EQ(calls_.setFilter, 1);
    EXPECT_LE(paintAndCount(), 3 * page_ + 10);

    // A snapshot of a row near the end is restored without a walk.
    tree_->rows().select(499990);
    std::unique_ptr<LiteTreeState> state = tree_->takeSnapshot();
    calls_ = IteratorCalls();
    tree_->refresh(false, state.get(), false, true);
    EXPECT_EQ(selected(), 499990);
    EXPECT_LE(paintAndCount(), 3 * page_ + 20);
}
