// TooltipWnd: a one-line tip shown over a label the window clips.
//
// A frameless tool window that stays on top, never takes the focus or
// activation, and lets every mouse event through to the window below, so the
// tree under it keeps receiving the mouse. It draws one text in its text
// colour on its background, 2 pixels in from the left and 3 from the right,
// inside a 1-pixel border. It is moved sideways to stay inside the work area
// of the screen it is on and clipped at that area's right edge.
//
// A tip shown for the mouse follows it: while visible it looks at the cursor
// every 100 ms (timer 1 of its loop) and hides itself once the cursor has
// left it. A tip shown for the keyboard stays until hidden.
#pragma once

#include "platform/Window.h"

#include <QColor>
#include <QString>
#include <QWidget>

class TooltipWnd : public QWidget {
public:
    static constexpr int kLeftMargin = 2;
    static constexpr int kRightMargin = 3;
    static constexpr unsigned kPollTimer = 1;
    static constexpr unsigned kPollMs = 100;

    explicit TooltipWnd(platform::EventLoop& loop);
    ~TooltipWnd() override;

    void setColours(QColor background, QColor text, QColor border);
    QColor background() const { return background_; }
    QColor textColour() const { return text_; }
    QColor border() const { return border_; }
    void setText(const QString& text);
    const QString& text() const { return textValue_; }

    // The width the text needs with the margins.
    int widthForText() const;
    // Shows the tip with its top-left corner at `globalTopLeft`, `height`
    // pixels high; `followCursor` for a tip shown for the mouse.
    void showAt(QPoint globalTopLeft, int height, bool followCursor);
    void hideTip();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void onTimer();

    platform::CallbackWindow timers_;
    QColor background_;
    QColor text_;
    QColor border_;
    QString textValue_;
};
