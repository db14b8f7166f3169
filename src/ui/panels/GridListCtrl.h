// GridListCtrl: the information panel's list of (attribute, value) rows.
//
// Two columns without header, rows of one fixed height separated by grid
// lines: the attribute from 2 pixels in, in the text colour; the value from
// 6 pixels into its column, in dark grey (0x404040), each clipped to its
// column. The attribute column keeps its width; the value column takes the
// rest. A value too wide for its column shows whole in a tip while the
// mouse rests on it. Enter or F2 opens a GridListEdit over the value of the
// current row, where it can be selected and copied; nothing is written back.
//
//   GridListCtrl list(loop, 55, parent);
//   list.addRow("File", "shapes.h");
//   list.valueTipText(QPoint(60, 3));    // what the tip would show there
#pragma once

#include "platform/EventLoop.h"

#include <QAbstractScrollArea>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class GridListEdit;
class TooltipWnd;

class GridListCtrl : public QAbstractScrollArea {
public:
    static constexpr int kAttributeMargin = 2;
    static constexpr int kValueMargin = 6;
    static inline const QColor kValueColour{0x40, 0x40, 0x40};

    GridListCtrl(platform::EventLoop& loop, int attributeWidth, QWidget* parent = nullptr);
    ~GridListCtrl() override;

    void addRow(const QString& attribute, const QString& value);
    // Deletes every row, hides the tip and closes an open edit.
    void clear();

    int rowCount() const { return static_cast<int>(rows_.size()); }
    const QString& attribute(int row) const { return rows_[static_cast<size_t>(row)].first; }
    const QString& value(int row) const { return rows_[static_cast<size_t>(row)].second; }
    int rowHeight() const { return rowHeight_; }
    int attributeWidth() const { return attributeWidth_; }
    // The viewport's width less the attribute column and 1, never below 0.
    int valueWidth() const;
    int currentRow() const { return current_; }
    void setCurrentRow(int row);
    // The cell of the value of `row`, in viewport coordinates.
    QRect valueRect(int row) const;
    // The row under a viewport point, or -1.
    int rowAt(QPoint point) const;

    // Opens the in-place edit over the current row's value; null when there is no row.
    GridListEdit* openEdit();
    GridListEdit* edit() const { return edit_; }
    const TooltipWnd& tooltip() const { return *tooltip_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class GridListEdit;
    void updateRowHeight();
    void syncScrollBar();
    void showValueTip(int row);
    void editEnded(GridListEdit* edit);

    std::vector<std::pair<QString, QString>> rows_;
    int attributeWidth_;
    int rowHeight_ = 0;
    int current_ = -1;
    int tipRow_ = -1; // the row whose value the tip shows, -1 none
    std::unique_ptr<TooltipWnd> tooltip_;
    GridListEdit* edit_ = nullptr; // a child widget while open
};
