// MenuWnd: the panel's in-panel menu bar, one caption ("QO&R") that drops
// the panel's menu down.
//
// It is drawn flat on the button-face colour in the desktop's menu font,
// raised while the mouse is over it (white frame top and left, grey bottom
// and right) and sunken while its menu is open (the colours swapped). It
// never takes the focus. Releasing a mouse button over it asks its owner to
// drop the menu down (`onDropDown`), which the owner shows below the bar's
// bottom-left corner, setting the bar sunken meanwhile:
//
//   MenuWnd bar("QO&R", panel);
//   bar.onDropDown = [&] { panel.dropInPanelMenu(); };
#pragma once

#include <QWidget>

#include <functional>

class MenuWnd : public QWidget {
public:
    static constexpr int kTextLeft = 6; // the caption's position inside the bar
    static constexpr int kTextTop = 3;

    explicit MenuWnd(QString caption, QWidget* parent = nullptr);

    // The caption's extent plus 12 pixels wide, plus 6 high.
    QSize sizeHint() const override;
    bool isHot() const { return hot_; }
    bool isSunken() const { return sunken_; }
    void setSunken(bool sunken);
    // Where the menu drops down: the bar's bottom-left corner, on the screen.
    QPoint dropPoint() const;

    std::function<void()> onDropDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString caption_;
    bool hot_ = false;
    bool sunken_ = false;
};
