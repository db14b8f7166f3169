/*
 * Holds a horizontal strip of square icon cells and draws one cell by index. The strip is either
 * SVG that is rendered on demand or a bitmap whose key colour has been made transparent. The cell
 * count is the strip's width divided by kCell. For an SVG strip, image() rasterises at the
 * painter's device pixel ratio and keeps the result in image_ until a different ratio is asked
 * for.
 */
#include "ui/IconStrip.h"

#include <QPainter>
#include <QSvgRenderer>

extern const unsigned char kTreeIconsSvg[];
extern const size_t kTreeIconsSvgSize;

IconStrip IconStrip::forBitmap(int bitmapId, QColor /*transparent*/) {
    // Only the two tree strip ids have artwork; fromRawData wraps the embedded bytes without
    // copying them. Any other id gives an empty strip with no cells, which draws nothing.
    if (bitmapId == kTreeStrip || bitmapId == kStandaloneTreeStrip)
        return fromSvg(QByteArray::fromRawData(reinterpret_cast<const char*>(kTreeIconsSvg),
                                               static_cast<qsizetype>(kTreeIconsSvgSize)));
    return {};
}

IconStrip IconStrip::fromSvg(QByteArray svg) {
    IconStrip strip;
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return strip;
    // The count comes from the SVG's default width, so a width that is not a multiple of kCell
    // drops the partial cell.
    strip.cells_ = renderer.defaultSize().width() / kCell;
    strip.svg_ = std::move(svg);
    return strip;
}

IconStrip IconStrip::fromImage(const QImage& image, QColor transparent) {
    IconStrip strip;
    QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // Alpha is ignored when matching, so each pixel whose RGB equals the key colour becomes fully
    // transparent.
    const QRgb clear = transparent.rgb() & 0xFFFFFF;
    for (int y = 0; y < argb.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(argb.scanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if ((line[x] & 0xFFFFFF) == clear)
                line[x] = 0;
    }
    strip.cells_ = argb.width() / kCell;
    strip.image_ = argb.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return strip;
}

const QImage& IconStrip::image(qreal pixelRatio) const {
    // A bitmap strip has no SVG and returns its one image at any ratio, leaving the painter to
    // scale it.
    if (svg_.isEmpty() || (!image_.isNull() && image_.devicePixelRatio() == pixelRatio))
        return image_;
    // At ratio 2, each cell is rendered 2 * kCell device pixels square.
    const QSize size(qRound(cells_ * kCell * pixelRatio), qRound(kCell * pixelRatio));
    image_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    image_.fill(Qt::transparent);
    QSvgRenderer renderer(svg_);
    QPainter painter(&image_);
    renderer.render(&painter);
    painter.end();
    image_.setDevicePixelRatio(pixelRatio);
    return image_;
}

void IconStrip::draw(QPainter& painter, int index, QPoint topLeft) const {
    if (index < 0 || index >= cells_)
        return;
    // A painter with no device draws at ratio 1. The source rectangle is in device pixels and the
    // target in logical ones, so the cell stays kCell logical pixels wide at any ratio.
    const QImage& strip = image(painter.device() ? painter.device()->devicePixelRatioF() : 1);
    const qreal ratio = strip.devicePixelRatio();
    const QRectF source(index * kCell * ratio, 0, kCell * ratio, kCell * ratio);
    painter.drawImage(QRectF(topLeft, QSizeF(kCell, kCell)), strip, source);
}
