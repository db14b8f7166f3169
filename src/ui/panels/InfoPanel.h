// InfoPanel: the information panel below the tree, a framed child window
// that holds one GridListCtrl filling it.
//
//   InfoPanel info(loop, 55, panel);      // "Attribute" 55 pixels wide
//   info.setGeometry(0, 400, 300, 77);
//   info.addRow("File", "shapes.h");       // the rows of "DumpToInfoPanel"
//   info.clear();
#pragma once

#include "ui/browse/IInfoPanel.h"
#include "ui/panels/GridListCtrl.h"

#include <QFrame>

class InfoPanel : public QFrame, public IInfoPanel {
public:
    // The panel's control identifier.
    static constexpr int kControlId = 4;

    InfoPanel(platform::EventLoop& loop, int firstColumnWidth, QWidget* parent = nullptr);

    // Deletes all rows and hides the list's tip.
    void clear() override;
    void addRow(std::string_view attribute, std::string_view value) override;

    GridListCtrl& list() { return list_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    GridListCtrl list_;
};
