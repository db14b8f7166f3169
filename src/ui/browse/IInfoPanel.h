// IInfoPanel: the information panel below the tree, as the rows see it: a
// list of (attribute, value) pairs that "DumpToInfoPanel" fills.
//
//   panel.clear();
//   panel.addRow("File", "shapes.h");
//   panel.addRow("Path", "/src/geo/shapes.h");
//
// The panel's widget (ui/panels/InfoPanel.h) implements it.
#pragma once

#include <string_view>

class IInfoPanel {
public:
    virtual ~IInfoPanel() = default;

    // Deletes every row.
    virtual void clear() = 0;
    // Appends a row.
    virtual void addRow(std::string_view attribute, std::string_view value) = 0;
};
