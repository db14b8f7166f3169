// IconStrip: a row of 16×16 icons drawn by index.
//
// The tree's strip is drawn for this product and kept as SVG in
// data/icons/tree-icons.svg (cell i is the square from x = 16 i); it is
// rendered when first drawn, at the display's pixel ratio, so icons stay
// sharp on high-density screens. A strip may also come from a bitmap whose
// pixels of one colour are transparent.
//
//   IconStrip strip = IconStrip::forBitmap(IconStrip::kTreeStrip, kTreeStripTransparent);
//   strip.draw(painter, 33, QPoint(x, y));
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>

class QPainter;

class IconStrip {
public:
    // The strip resources: the tree's strip under the IDEs and standalone.
    static constexpr int kTreeStrip = 204;
    static constexpr int kStandaloneTreeStrip = 310;
    static constexpr int kCell = 16;

    IconStrip() = default; // draws nothing
    // The strip a resource id names; an unknown id gives an empty strip.
    // `transparent` matters only for strips without an alpha channel.
    static IconStrip forBitmap(int bitmapId, QColor transparent);
    static IconStrip fromSvg(QByteArray svg);
    static IconStrip fromImage(const QImage& image, QColor transparent);

    int cellCount() const { return cells_; }
    // Draws cell `index` with its top-left corner at `topLeft`; nothing for a
    // cell the strip does not have.
    void draw(QPainter& painter, int index, QPoint topLeft) const;
    // The strip as drawn at `pixelRatio`, for tests and previews.
    const QImage& image(qreal pixelRatio = 1) const;

private:
    QByteArray svg_;
    int cells_ = 0;
    mutable QImage image_; // rendered at image_.devicePixelRatio()
};
