/*
 * Decodes back-quote mark-up into a row's shown text and style marks, and reports how much of the
 * text comes before the first mark.
 */
#include "ui/tree/LiteTreeItem.h"

#include <algorithm>

void LiteTreeItem::clear() {
    text.clear();
    icon = 0;
    styleMarks.clear();
}

void LiteTreeItem::setText(std::string_view markup) {
    text.clear();
    styleMarks.clear();
    text.reserve(markup.size());
    for (size_t i = 0; i < markup.size(); ++i) {
        const char c = markup[i];
        if (c != '`') {
            text += c;
            continue;
        }
        if (++i == markup.size())
            break;
        if (markup[i] == '`')
            text += '`';
        else
            styleMarks.push_back({markup[i], static_cast<int>(text.size())});
    }
}

size_t LiteTreeItem::plainLength() const {
    if (styleMarks.empty())
        return text.size();
    // The first mark's position is clamped into [0, text.size()]; "Draw`1  -  Shape" gives 4.
    return std::min(text.size(), static_cast<size_t>(std::max(0, styleMarks.front().position)));
}
