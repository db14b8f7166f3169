/*
 * Walks the tree's rows from row 0, turning each into a PanelRow, and formats a PanelRow as one
 * tab-separated record line.
 */
#include "control/PanelRows.h"

#include "core/FieldEscape.h"

#include "ui/tree/LiteTreeItem.h"
#include "ui/tree/LiteTreeRowWalker.h"

std::vector<PanelRow> panelRows(LiteTreeRows& rows) {
    std::vector<PanelRow> out;
    // One item is reused for every row and cleared before each fill.
    LiteTreeItem item;
    for (LiteTreeRowWalker walk(rows, 0); walk.valid(); walk.advance()) {
        LiteTreeSectionIterator& section = walk.section();
        PanelRow row;
        row.index = walk.row();
        row.depth = section.depth();
        // Expanded is tested first, so '+' goes only to a collapsed row with children.
        row.state = section.isExpanded() ? '-' : section.iterator().hasChildren() ? '+' : '.';
        item.clear();
        section.iterator().getItem(item);
        row.icon = item.icon;
        // The text is cut at plainLength: the part before goes to label, the rest (possibly empty)
        // to grey.
        const size_t plain = item.plainLength();
        row.label = item.text.view().substr(0, plain);
        row.grey = item.text.view().substr(plain);
        out.push_back(std::move(row));
    }
    return out;
}

std::string panelRowRecord(const PanelRow& row) {
    std::string line = "row\t" + std::to_string(row.index) + '\t' + std::to_string(row.depth) +
                       '\t' + row.state + '\t' + std::to_string(row.icon) + '\t';
    // Only the two texts are escaped, since tabs or newlines in them would split the record; the
    // numbers and the state character need no escaping.
    appendEscaped(line, row.label);
    line += '\t';
    appendEscaped(line, row.grey);
    line += '\n';
    return line;
}
