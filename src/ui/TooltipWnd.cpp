/*
 * Implements the tip window: the setters store the text or colours and repaint, showAt places and
 * shows the window, and paintEvent draws it. A hidden helper window from the event loop runs the
 * poll timer, and its handler passes timer 1 to onTimer, which hides the tip once the cursor has
 * left it. The timer is started only for tips that follow the cursor, and both hideTip and showAt
 * without following stop it.
 */
#include "ui/TooltipWnd.h"

#include "platform/WindowFunctions.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

TooltipWnd::TooltipWnd(platform::EventLoop& loop)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput),
      timers_(loop, [this](platform::Message& m) {
          // The helper window may receive other messages; only timer 1 counts.
          if (m.id() == platform::kTimerMessage && m.wParam() == kPollTimer)
              onTimer();
      }) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setColours(palette().color(QPalette::ToolTipBase), palette().color(QPalette::ToolTipText),
               Qt::black);
}

TooltipWnd::~TooltipWnd() = default;

void TooltipWnd::setColours(QColor background, QColor text, QColor border) {
    background_ = background;
    text_ = text;
    border_ = border;
    update();
}

void TooltipWnd::setText(const QString& text) {
    textValue_ = text;
    update();
}

int TooltipWnd::widthForText() const {
    return kLeftMargin + fontMetrics().horizontalAdvance(textValue_) + kRightMargin;
}

void TooltipWnd::showAt(QPoint globalTopLeft, int height, bool followCursor) {
    QRect rect(globalTopLeft, QSize(widthForText(), height));
    // The screen is found from the centre, then from the corner, then the primary screen is used,
    // so a rectangle partly off every screen still gets a work area.
    QScreen* screen = QGuiApplication::screenAt(rect.center());
    if (!screen)
        screen = QGuiApplication::screenAt(globalTopLeft);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        // Worked example with a work area from 0 to 1919: a 100-wide tip at 1850 ends at 1949, so
        // it is moved to start at 1820. A 2500-wide tip is moved left, then back to 0, then
        // clipped at 1919.
        if (rect.right() > area.right())
            rect.moveRight(area.right());
        if (rect.left() < area.left())
            rect.moveLeft(area.left());
        if (rect.right() > area.right())
            rect.setRight(area.right());
    }
    setGeometry(rect);
    show();
    if (followCursor)
        platform::SetTimer(timers_.handle(), kPollTimer, kPollMs);
    else
        platform::KillTimer(timers_.handle(), kPollTimer);
}

void TooltipWnd::hideTip() {
    platform::KillTimer(timers_.handle(), kPollTimer);
    hide();
}

void TooltipWnd::onTimer() {
    // A tip that is already invisible also goes through hideTip, so its timer stops.
    if (!isVisible() || !geometry().contains(QCursor::pos()))
        hideTip();
}

void TooltipWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    painter.setPen(border_);
    // The outline is drawn one pixel in on the right and bottom so that the whole border lies
    // inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(text_);
    const QFontMetrics metrics = fontMetrics();
    // Centres the text line vertically. For example, a height of 20 with a font height of 16 and
    // an ascent of 12 gives a baseline at 2 + 12 = 14.
    const int baseline = (height() - metrics.height()) / 2 + metrics.ascent();
    painter.drawText(QPoint(kLeftMargin, baseline), textValue_);
}
