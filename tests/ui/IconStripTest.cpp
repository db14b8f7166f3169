/*
 * Checks the icon strips that rows draw from. A strip is a row of 16 by 16 cells cut from one
 * image, and a key colour becomes transparent.
 */
#include "ui/IconStrip.h"

#include <QPainter>

#include <gtest/gtest.h>

TEST(IconStrip, TheTreeStripHasArtForEveryIconTheRowsUse) {
    const IconStrip strip = IconStrip::forBitmap(IconStrip::kTreeStrip, QColor(166, 202, 240));
    ASSERT_GE(strip.cellCount(), 113);
    const QImage& image = strip.image();
    for (int cell = 0; cell < 113; ++cell) {
        int opaque = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                opaque += qAlpha(image.pixel(cell * 16 + x, y)) > 128;
        EXPECT_GE(opaque, 12) << "icon " << cell << " is (nearly) empty";
    }
    // Icons that stand for different things look different.
    for (int a = 0; a < 113; ++a)
        for (int b = a + 1; b < 113; ++b)
            EXPECT_NE(image.copy(a * 16, 0, 16, 16), image.copy(b * 16, 0, 16, 16))
                << "icons " << a << " and " << b << " are the same";
    // The standalone program's strip is the same art; unknown ids have none.
    EXPECT_EQ(IconStrip::forBitmap(IconStrip::kStandaloneTreeStrip, {}).cellCount(),
              strip.cellCount());
    // Id 1 names no strip and yields zero cells.
    EXPECT_EQ(IconStrip::forBitmap(1, {}).cellCount(), 0);
}

TEST(IconStrip, ABitmapStripLosesItsTransparentColour) {
    QImage bitmap(32, 16, QImage::Format_RGB32);
    bitmap.fill(QColor(166, 202, 240));
    // Pixel (20, 5) lies 4 pixels into cell 1, which spans x 16 to 31, so drawing that cell at the
    // origin puts it at (4, 5).
    bitmap.setPixel(20, 5, qRgb(10, 20, 30));
    const IconStrip strip = IconStrip::fromImage(bitmap, QColor(166, 202, 240));
    ASSERT_EQ(strip.cellCount(), 2);
    QImage target(16, 16, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::white);
    QPainter painter(&target);
    strip.draw(painter, 1, QPoint(0, 0));
    strip.draw(painter, 2, QPoint(0, 0)); // no such cell: nothing
    painter.end();
    // The key colour became transparent, so the white target shows through.
    EXPECT_EQ(target.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(target.pixel(4, 5), qRgb(10, 20, 30));
}
