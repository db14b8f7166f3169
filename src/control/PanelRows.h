// The rows of the panel's tree as records, for programs that print what the
// panel shows (`qortool panel`'s rows, the standalone program without a
// display):
//
//   row<TAB>index<TAB>depth<TAB>state<TAB>icon<TAB>label<TAB>grey
//
// state is '+' (collapsed, has children), '-' (expanded) or '.' (none);
// label is the text before the row's style mark, grey the text from it on.
#pragma once

#include <string>
#include <vector>

class LiteTreeRows;

struct PanelRow {
    int index = 0;
    int depth = 0;
    char state = '.';
    int icon = 0;
    std::string label;
    std::string grey;
};

std::vector<PanelRow> panelRows(LiteTreeRows& rows);

// The row as one record line, fields escaped (core/FieldEscape.h), with
// its newline.
std::string panelRowRecord(const PanelRow& row);
