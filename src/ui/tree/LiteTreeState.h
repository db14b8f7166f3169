// LiteTreeState: a snapshot of the tree's expansion, top row, selection and
// horizontal scroll, recorded by names so that it can be restored after the
// rows changed underneath (a reparse, a filter, a view switch).
//
// Per section a list of entries: an expanded row (with the entries of its
// own level), the top visible row and the selected row, each with its index
// in its level and its getName and getItem texts. Restoring finds each row
// again by name, preferring among rows of the same name the one whose
// display text matches too.
#pragma once

#include "core/StringX.h"

#include <vector>

struct LiteTreeStateEntry {
    enum Kind { Expanded = 0, TopRow = 1, SelectedRow = 2 };

    Kind kind;
    int index;                                // in its level when recorded
    StringX name;                             // getName
    StringX displayText;                      // getItem's text
    std::vector<LiteTreeStateEntry> children; // of an expanded row
};

struct LiteTreeState {
    std::vector<std::vector<LiteTreeStateEntry>> sections;
    std::vector<StringX> filterTexts; // the filter applied, one text per level
    int hScroll = 0;
};
