// CQorFilterEdit: one of the panel's two filter boxes, a single-line edit
// that offers every key and character to its handler before it handles it.
//
// Tab and Shift+Tab reach the handler too (they never move the focus by
// themselves, and never reach the edit). Gaining the focus selects the whole
// text. The clipboard keys (Ctrl+X, Shift+Delete, Ctrl+C, Ctrl+Insert,
// Ctrl+V, Shift+Insert) belong to the edit while it has the focus, whatever
// shortcuts the host window defines.
//
//   CQorFilterEdit name(CQorFilterEdit::kNameFilter, &keys, panel);
//   CQorFilterEdit member(CQorFilterEdit::kMemberFilter, &keys, panel);
#pragma once

#include <QLineEdit>

class IQorFilterEditHandler;

class CQorFilterEdit : public QLineEdit {
public:
    // The control identifiers of the two boxes.
    static constexpr int kNameFilter = 1;
    static constexpr int kMemberFilter = 2;

    // `handler` is borrowed (may be null: the edit handles everything).
    CQorFilterEdit(int controlId, IQorFilterEditHandler* handler, QWidget* parent = nullptr);

    int controlId() const { return controlId_; }
    void setHandler(IQorFilterEditHandler* handler) { handler_ = handler; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    int controlId_;
    IQorFilterEditHandler* handler_;
};
