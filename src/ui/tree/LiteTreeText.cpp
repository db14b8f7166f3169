/*
 * Renders a range of rows as text by walking them with a row walker from firstRow, stopping after
 * count rows or at the end of the tree. Each line shows the selection mark, a depth indent, the
 * expansion state, the icon and the label, with '|' where the label's plain part ends.
 */
#include "ui/tree/LiteTreeText.h"

#include "ui/tree/LiteTreeRowWalker.h"

#include <algorithm>

std::string rowsAsText(LiteTreeRows& rows, int firstRow, int count) {
    std::string out;
    LiteTreeItem item;
    const int selected = rows.selectedRow();
    for (LiteTreeRowWalker walk(rows, firstRow); walk.valid() && walk.row() < firstRow + count;
         walk.advance()) {
        LiteTreeSectionIterator& section = walk.section();
        out += walk.row() == selected ? "* " : "  ";
        out.append(static_cast<size_t>(section.depth()) * 2, ' ');
        if (section.isExpanded())
            out += '-';
        else
            out += section.iterator().hasChildren() ? '+' : '.';
        item.clear();
        section.iterator().getItem(item);
        out += ' ';
        out += std::to_string(item.icon);
        out += ' ';
        const size_t plain = item.plainLength();
        out += item.text.view().substr(0, plain);
        if (plain < item.text.size()) {
            out += '|';
            out += item.text.view().substr(plain);
        }
        out += '\n';
    }
    return out;
}

std::string visibleRowsAsText(LiteTreeRows& rows) {
    // At least one row is printed, even when the page holds zero rows.
    return rowsAsText(rows, rows.topRow(), std::max(1, rows.pageRows()));
}
