// A short run through the tree on whatever display the tests have: the
// offscreen platform normally, a real X server in the Xvfb smoke test.
#include "TreeFixture.h"

#include <QGuiApplication>

using LiteTreeSmoke = TreeFixture;

TEST_F(LiteTreeSmoke, ShowsRowsAndFollowsKeysAndMouse) {
    std::vector<TestNode> nodes = shapeNodes();
    makeTree({&nodes});
    std::cerr << "platform " << QGuiApplication::platformName().toStdString() << "\n";
    ASSERT_TRUE(QTest::qWaitForWindowActive(tree_.get()));
    EXPECT_TRUE(tree_->hasFocus());
    QTest::mouseClick(view(), Qt::LeftButton, {}, onBox(0));
    EXPECT_EQ(tree_->rows().rowCount(), 7);
    key(Qt::Key_End);
    EXPECT_EQ(selected(), 6);
    type("c");
    EXPECT_EQ(selected(), 5); // Circle
    ASSERT_TRUE(QTest::qWaitFor([&] { return manager_.count("selectionChanged") > 0; }));
    const QImage image = render();
    const QRect label = tree_->labelRect(5);
    EXPECT_EQ(QColor(image.pixel(label.right() - 1, label.top() + 1)),
              tree_->palette().color(QPalette::Highlight));
}
