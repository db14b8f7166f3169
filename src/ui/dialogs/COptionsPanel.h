// COptionsPanel: a scrolling list in which every row is a check box and a
// text; the option pages list libraries in it.
//
//   panel.addRow("C Runtime", true);
//   panel.setChangeHandler([&](int row) { changed = true; });   // the user's changes only
//   if (panel.isChecked(0)) ...
#pragma once

#include <QListWidget>

#include <functional>

class COptionsPanel : public QListWidget {
public:
    explicit COptionsPanel(QWidget* parent = nullptr);

    void addRow(const QString& text, bool checked);
    int rowCount() const { return count(); }
    bool isChecked(int row) const;
    void setChecked(int row, bool checked);
    // Called with the row whose check the user changed (not for changes made
    // through setChecked or addRow).
    void setChangeHandler(std::function<void(int row)> handler) { onChange_ = std::move(handler); }

private:
    std::function<void(int row)> onChange_;
    bool settingUp_ = false;
};
