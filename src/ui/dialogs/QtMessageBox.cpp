/*
 * Routes the platform layer's MessageBox calls to Qt's boxes. installQtMessageBoxes registers
 * showMessageBox, which ignores the window handle, picks an owner, converts the UTF-8 caption and
 * text, shows the box that matches the button type and maps Qt's answer back to the platform's
 * result codes.
 */
#include "ui/dialogs/QtMessageBox.h"

#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace {

int showMessageBox(platform::WindowHandle, std::string_view text, std::string_view caption,
                   unsigned type) {
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner)
        owner = QApplication::activeWindow();
    const QString title = QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
    const QString message = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Only the low four bits of type choose the buttons; any other bits are ignored.
    switch (type & 0xF) {
    case platform::MB_YESNO:
        // Yes is the default button; No, Esc or closing the box all give IDNO.
        return QMessageBox::question(owner, title, message, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::Yes) == QMessageBox::Yes
                   ? platform::IDYES
                   : platform::IDNO;
    case platform::MB_OKCANCEL:
        // Ok is the default button; Cancel, Esc or closing the box give IDCANCEL.
        return QMessageBox::warning(owner, title, message, QMessageBox::Ok | QMessageBox::Cancel,
                                    QMessageBox::Ok) == QMessageBox::Ok
                   ? platform::IDOK
                   : platform::IDCANCEL;
    default:
        // Every other button type is shown as an information box with a single button and always
        // returns IDOK.
        QMessageBox::information(owner, title, message);
        return platform::IDOK;
    }
}

} // namespace

void installQtMessageBoxes() {
    platform::SetMessageBoxHandler(showMessageBox);
}
