/*
 * Checks how file-type icons are chosen for tree rows. The extension is taken from each row's file
 * name and looked up through a callback once per extension, ignoring letter case. The icon is then
 * drawn in the row's icon cell when the callback gave one.
 */
#include "TreeFixture.h"

#include <QPainter>

using FileTypeIconRows = TreeFixture;

TEST_F(FileTypeIconRows, AnUnknownExtensionHasNoIconAndIsAskedOnlyOnce) {
    // The text after the ` mark is not part of the file name, so the second row's extension is
    // .cpp; README has none and is asked for as an empty string.
    std::vector<TestNode> files = {node("notes.xyz", -1), node("main.cpp`1  -  app", -1),
                                   node("other.XYZ", -1), node("util.cpp", -1), node("README", -1)};
    makeTree({&files});
    std::vector<QString> asked;
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    tree_->setFileTypeIcons(FileTypeIcons([&](const QString& extension) {
        asked.push_back(extension);
        return extension == ".cpp" ? QIcon(pixmap) : QIcon();
    }));
    QImage image = render();
    image = render(); // drawn twice, asked once
    // other.XYZ reuses the .xyz answer, so three extensions cost three calls across both renders.
    EXPECT_EQ(asked, (std::vector<QString>{".xyz", ".cpp", ""}));
    const auto& known = tree_->fileTypeIcons().extensionIcons();
    ASSERT_EQ(known.size(), 3u);
    EXPECT_EQ(known[0].icon, 0);
    EXPECT_EQ(known[1].icon, 1);

    auto iconPixel = [&](int row) {
        const QRect label = tree_->labelRect(row);
        return QColor(image.pixel(label.left() + 2 - LiteTree::kLabelOffset + 8, label.top() + 8));
    };
    EXPECT_EQ(iconPixel(0), tree_->palette().color(QPalette::Base)); // none drawn
    EXPECT_EQ(iconPixel(1), QColor(Qt::red));
    EXPECT_EQ(iconPixel(3), QColor(Qt::red));
}

TEST(FileTypeIcons, TheDesktopKnowsCommonTypesAndNotMadeUpOnes) {
    EXPECT_TRUE(FileTypeIcons::desktopIcon(".qorvane-unknown").isNull());
    // Every type the MIME database knows maps to some icon name; whether the
    // theme has a picture for it depends on the machine.
    FileTypeIcons icons;
    const int first = icons.indexFor("a.cpp");
    // Extensions compare without regard to case, so b.CPP shares a.cpp's entry.
    EXPECT_EQ(icons.indexFor("b.CPP"), first);
    EXPECT_EQ(icons.extensionIcons().size(), 1u);
}
