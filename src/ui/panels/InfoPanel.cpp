/*
 * Wraps a GridListCtrl in a sunken, window-coloured frame and forwards IInfoPanel calls to it,
 * converting string views to QString.
 */
#include "ui/panels/InfoPanel.h"

#include "ui/QtText.h"

InfoPanel::InfoPanel(platform::EventLoop& loop, int firstColumnWidth, QWidget* parent)
    : QFrame(parent), list_(loop, firstColumnWidth, this) {
    setObjectName("InfoPanel");
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    list_.setFrameStyle(QFrame::NoFrame);
}

void InfoPanel::clear() {
    list_.clear();
}

void InfoPanel::addRow(std::string_view attribute, std::string_view value) {
    list_.addRow(toQString(attribute), toQString(value));
}

void InfoPanel::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // The frameless list fills only the contents rect, so the frame's border stays visible around
    // it.
    list_.setGeometry(contentsRect());
}
