// GridListEdit: an edit box laid over one value of a GridListCtrl so that
// the value can be selected and copied.
//
// It opens focused with the whole value selected, in the list's font, and
// scrolls sideways with the caret. Enter, Esc, Delete and every key with
// Ctrl go to it before any shortcut of the window (Ctrl+C copies the
// selection). Enter or Esc gives the focus back to the list; losing the
// focus closes the box. The value is read-only: nothing is ever written
// back, so nothing typed could seem to change it.
#pragma once

#include <QLineEdit>

class GridListCtrl;

class GridListEdit : public QLineEdit {
public:
    GridListEdit(GridListCtrl& list, int row, int column, const QString& text);

    int row() const { return row_; }
    int column() const { return column_; }
    const QString& initialText() const { return initialText_; }
    // Esc ended the edit.
    bool cancelled() const { return cancelled_; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    GridListCtrl& list_;
    int row_;
    int column_;
    QString initialText_;
    bool cancelled_ = false;
};
