/*
 * Both known strip ids give the same strip, built from SVG bytes linked into the program and
 * wrapped by fromRawData without a copy; any other id gives an empty strip.
 */
#include "control/ToolbarStrip.h"

#include <QByteArray>

extern const unsigned char kToolbarIconsSvg[];
extern const size_t kToolbarIconsSvgSize;

IconStrip ToolbarStrip::forBitmap(int bitmapId) {
    if (bitmapId != kIde && bitmapId != kStandalone)
        return {};
    return IconStrip::fromSvg(
        QByteArray::fromRawData(reinterpret_cast<const char*>(kToolbarIconsSvg),
                                static_cast<qsizetype>(kToolbarIconsSvgSize)));
}
