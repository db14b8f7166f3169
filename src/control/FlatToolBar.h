// FlatToolBar: the panel's toolbar, whose buttons it paints itself in a
// flat style.
//
// Buttons are 17×17 with a 16×16 image from a toolbar strip; a button that
// is hot (under the mouse), pressed or checked gets a frame and a tinted
// background. Buttons of the check group behave as one set: checking one
// unchecks the others. Each button has a command and a tooltip; a click
// calls `onCommand` with the command.
//
//   FlatToolBar bar(IconStrip::fromSvg(...), panel);
//   bar.addButton(32772, 0, "View Current File Symbols", true);   // check group
//   bar.addSeparator();
//   bar.addButton(223, 5, "Clear Filter Contents and Reset Tree");
//   bar.setChecked(32768);
#pragma once

#include "ui/IconStrip.h"

#include <QWidget>

#include <functional>
#include <vector>

class FlatToolBar : public QWidget {
public:
    static constexpr int kButtonSize = 17;
    static constexpr int kSeparatorWidth = 8;
    static constexpr int kHeight = 22;

    explicit FlatToolBar(IconStrip strip, QWidget* parent = nullptr);

    void addButton(int command, int image, QString tooltip, bool checkGroup = false);
    void addSeparator();
    void setStrip(IconStrip strip);
    void setTooltip(int command, QString tooltip);
    // Checks `command` in the check group (and unchecks the rest of it).
    void setChecked(int command);
    bool isChecked(int command) const;
    QString tooltip(int command) const;
    // The button's rectangle; empty for a command it has none for.
    QRect buttonRect(int command) const;

    std::function<void(int command)> onCommand;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Button {
        int command = 0; // 0: a separator
        int image = 0;
        QString tooltip;
        bool checkGroup = false;
        bool checked = false;
        QRect rect;
    };

    int buttonAt(QPoint point) const;
    void layOut();

    IconStrip strip_;
    std::vector<Button> buttons_;
    int hot_ = -1;
    int pressed_ = -1;
};
