/*
 * Renders a LiteTree built from two node sections into an image and checks its pixels. The tests
 * cover the selection highlight with and without focus, grey text after the style mark, plus and
 * minus expand boxes, strip icons, section lines, horizontal scrolling, saving as PNG, and row
 * height. The fixture finds each row's icon from its label rectangle and judges text by the
 * darkest pixel inside a rectangle.
 */
#include "TreeFixture.h"

#include <QTemporaryDir>

namespace {

class LiteTreeDrawing : public TreeFixture {
protected:
    void SetUp() override { makeTree({&shapes_, &macros_}, 10); }

    // The icon's left edge of `row`.
    int iconX(int row) {
        return tree_->labelRect(row).left() + TooltipWnd::kLeftMargin - LiteTree::kLabelOffset;
    }
    static int darkness(QRgb pixel) {
        // Gives 0 for white and 255 for black; 0x606060, for example, gives 255 - 0x60 = 159.
        return 255 - std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
    }
    // The darkest pixel in a rectangle, and whether every pixel is grey (r = g = b).
    static std::pair<int, bool> darkest(const QImage& image, QRect rect) {
        int most = 0;
        bool grey = true;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QRgb p = image.pixel(x, y);
                most = std::max(most, darkness(p));
                grey = grey && qRed(p) == qGreen(p) && qGreen(p) == qBlue(p);
            }
        return {most, grey};
    }

    std::vector<TestNode> shapes_ = shapeNodes();
    std::vector<TestNode> macros_ = {node("MAX`1  -  limits.h", 77)};
};

} // namespace

TEST_F(LiteTreeDrawing, TheSelectedLabelIsHighlightedWithAndWithoutFocus) {
    // With focus, the selected label fills with Highlight; after clearFocus it fills with Button,
    // while its frame keeps the grey pen.
    tree_->rows().select(1);
    QImage image = render();
    const QRect label = tree_->labelRect(1);
    const QPoint inside(label.right() - 1, label.top() + 1);
    EXPECT_EQ(QColor(image.pixel(inside)), tree_->palette().color(QPalette::Highlight));
    EXPECT_EQ(QColor(image.pixel(label.topLeft())), LiteTree::kGreyPen); // its frame
    // Other labels sit on the window colour.
    const QRect other = tree_->labelRect(2);
    EXPECT_EQ(QColor(image.pixel(other.right() - 1, other.top() + 1)),
              tree_->palette().color(QPalette::Base));

    tree_->clearFocus();
    image = render();
    EXPECT_EQ(QColor(image.pixel(inside)), tree_->palette().color(QPalette::Button));
}

TEST_F(LiteTreeDrawing, TheTextAfterTheStyleMarkIsGrey) {
    tree_->rows().select(2);
    const QImage image = render();
    const QRect label = tree_->labelRect(0); // "Shape`1  -  geo"
    // The split falls where "Shape" ends, so the first rectangle holds the plain name and the
    // second holds the text that followed the mark.
    const int split =
        label.left() + TooltipWnd::kLeftMargin + tree_->fontMetrics().horizontalAdvance("Shape");
    const auto [plainDarkness, plainGrey] = darkest(
        image, QRect(QPoint(label.left() + 2, label.top()), QPoint(split - 1, label.bottom() - 1)));
    const auto [greyDarkness, greyGrey] = darkest(
        image, QRect(QPoint(split, label.top()), QPoint(label.right(), label.bottom() - 1)));
    // Grey 0x50 has darkness 175, so the name must have at least one darker pixel.
    EXPECT_GT(plainDarkness, darkness(qRgb(0x50, 0x50, 0x50))); // black text
    // The scope is drawn in 0x606060: nothing darker, but some of its pixels
    // come close (anti-aliasing only lightens).
    EXPECT_LE(greyDarkness, darkness(LiteTree::kGreyText.rgb()));
    // Grey 0x808080 has darkness 127, and greyGrey requires that no pixel in the grey part carries
    // colour.
    EXPECT_GE(greyDarkness, darkness(qRgb(0x80, 0x80, 0x80)));
    EXPECT_TRUE(greyGrey);
}

TEST_F(LiteTreeDrawing, ExpandBoxesShowPlusOrMinus) {
    // Row 0 keeps a plus and row 1, once toggled, shows a minus. Both boxes share the frame, the
    // white inside and the horizontal bar, and differ only in the vertical bar at (x - 9, top +
    // 4).
    tree_->rows().toggle(1); // Point expanded
    tree_->rows().select(5);
    const QImage image = render();
    for (int row : {0, 1}) {
        const int x = iconX(row), top = tree_->labelRect(row).top();
        EXPECT_EQ(QColor(image.pixel(x - 13, top + 2)), LiteTree::kGreyPen) << row;
        EXPECT_EQ(QColor(image.pixel(x - 5, top + 10)), LiteTree::kGreyPen) << row;
        EXPECT_EQ(QColor(image.pixel(x - 12, top + 3)), QColor(Qt::white)) << row;
        EXPECT_EQ(QColor(image.pixel(x - 10, top + 6)), QColor(Qt::black)) << row; // the minus
        const QColor upright = image.pixel(x - 9, top + 4);
        EXPECT_EQ(upright, row == 0 ? QColor(Qt::black) : QColor(Qt::white)) << row;
    }
    // Rows without children have no box.
    const int x = iconX(4), top = tree_->labelRect(4).top(); // Circle
    EXPECT_EQ(QColor(image.pixel(x - 13, top + 2)), tree_->palette().color(QPalette::Base));
    EXPECT_EQ(x - iconX(3), -LiteTree::kIndent); // Circle is one level above y
}

TEST_F(LiteTreeDrawing, IconsComeFromTheStripAndSectionsEndWithALine) {
    const QImage image = render();
    // Each row's icon cell holds some of the icon's art.
    for (int row = 0; row < 5; ++row) {
        const int x = iconX(row), top = tree_->labelRect(row).top();
        bool drawn = false;
        for (int dy = 0; dy < 16; ++dy)
            for (int dx = 0; dx < 16; ++dx)
                drawn = drawn || image.pixel(x + dx, top + dy) !=
                                     tree_->palette().color(QPalette::Base).rgb();
        EXPECT_TRUE(drawn) << row;
    }
    // A grey line under the last row of each section, and nowhere else.
    const int h = tree_->rowHeight();
    // Rows are h pixels tall, so 4 * h - 1 is the bottom pixel row of the fourth row. The fourth
    // and fifth rows carry the line; the third does not.
    EXPECT_EQ(QColor(image.pixel(view()->width() - 2, 4 * h - 1)), LiteTree::kGreyPen);
    EXPECT_EQ(QColor(image.pixel(view()->width() - 2, 5 * h - 1)), LiteTree::kGreyPen);
    EXPECT_EQ(QColor(image.pixel(view()->width() - 2, 3 * h - 1)),
              tree_->palette().color(QPalette::Base));
}

TEST_F(LiteTreeDrawing, HorizontalScrollingMovesTheDrawingTenPixelsAStep) {
    const QImage before = render();
    const QRect label = tree_->labelRect(0);
    tree_->horizontalScrollBar()->setValue(3);
    // Each scroll step moves the drawing 10 pixels, so a value of 3 shifts both the labels and the
    // image 30 pixels left.
    EXPECT_EQ(tree_->labelRect(0).left(), label.left() - 30);
    const QImage after = render();
    const int w = view()->width();
    EXPECT_EQ(after.copy(0, 0, w - 30, view()->height()),
              before.copy(30, 0, w - 30, view()->height()));
    tree_->horizontalScrollBar()->setValue(150);
    // A scroll bar value of 150 reads back as a scroll of 100.
    EXPECT_EQ(tree_->rows().hScroll(), 100);
    // A new filter starts at the left again.
    tree_->setFilter("a", false, false, nullptr);
    EXPECT_EQ(tree_->rows().hScroll(), 0);
    EXPECT_EQ(tree_->horizontalScrollBar()->value(), 0);
}

TEST_F(LiteTreeDrawing, TheRenderingIsSavedAsPng) {
    QTemporaryDir dir;
    const QString path = dir.filePath("tree.png");
    ASSERT_TRUE(tree_->saveRendering(path));
    QImage saved(path);
    ASSERT_FALSE(saved.isNull());
    // The saved image has the widget's size.
    EXPECT_EQ(saved.size(), tree_->size());
}

TEST(LiteTreeRowHeight, IsTheFontHeightPlusTwoAndAtLeastSeventeen) {
    platform::ManualClock clock;
    platform::EventLoop loop(clock);
    LiteTree tree(loop, IconStrip::kTreeStrip, kTreeStripTransparent, 0, nullptr,
                  SymbolActions::PrimaryClick, SymbolActions::SecondaryClick,
                  SymbolActions::CopyToClipboard);
    QFont small = tree.font();
    small.setPixelSize(8);
    tree.setFont(small);
    // An 8-pixel font is raised to the 17-pixel minimum; a 30-pixel font gives its metrics height
    // plus 2.
    EXPECT_EQ(tree.rowHeight(), 17);
    QFont large = small;
    large.setPixelSize(30);
    tree.setFont(large);
    EXPECT_EQ(tree.rowHeight(), QFontMetrics(large).height() + 2);
}
