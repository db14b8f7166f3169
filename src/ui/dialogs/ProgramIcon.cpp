/*
 * Renders the compiled-in SVG bytes into square pixmaps of seven sizes, from 16 to 256 pixels, and
 * gathers them in one QIcon that is built on the first call and returned on every call after it.
 */
#include "ui/dialogs/ProgramIcon.h"

#include <QByteArray>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <cstddef>

extern const unsigned char kProgramIconSvg[];
extern const size_t kProgramIconSvgSize;

QIcon programIcon() {
    static const QIcon icon = [] {
        QSvgRenderer renderer(
            QByteArray::fromRawData(reinterpret_cast<const char*>(kProgramIconSvg),
                                    static_cast<qsizetype>(kProgramIconSvgSize)));
        QIcon made;
        for (int size : {16, 24, 32, 48, 64, 128, 256}) {
            QPixmap pixmap(size, size);
            // A new QPixmap holds undefined pixels, so it is cleared to transparent before the SVG
            // is drawn over it.
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            renderer.render(&painter);
            // The painter is ended before the pixmap is added, so the drawing is complete when the
            // icon takes it.
            painter.end();
            made.addPixmap(pixmap);
        }
        return made;
    }();
    return icon;
}
