// LiteTreeItem: what a row shows, filled by LiteTreeItemIterator::getItem.
//
// Iterators hand over the label as mark-up: a back-quote followed by a code
// character is not shown; it records a style mark at that point of the text,
// after which the label is drawn in the secondary (grey) colour. Two
// back-quotes stand for one. Browse nodes append a scope after the name this
// way:
//
//   item.setText("Draw`1  -  Shape");   // text "Draw  -  Shape", grey from 4
//   item.icon = 33;
#pragma once

#include "core/StringX.h"

#include <string_view>
#include <vector>

struct LiteTreeStyleMark {
    char code;
    int position; // in `text`
};

struct LiteTreeItem {
    // Row icon meaning "the desktop's icon for the file type of the text".
    static constexpr int kFileTypeIcon = -1;

    StringX text;
    int icon = 0; // cell of the tree's icon strip, or kFileTypeIcon
    std::vector<LiteTreeStyleMark> styleMarks;

    void clear();
    // Decodes mark-up into `text` and `styleMarks`. A back-quote at the very
    // end has no code and is dropped.
    void setText(std::string_view markup);
    // How much of `text` is drawn in the row's own colour: up to the first
    // style mark, or all of it.
    size_t plainLength() const;
};
