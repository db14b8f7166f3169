// The tree's rows as text, one line per row, for tests and diagnostics:
//
//   "* " or "  "   the selected row, or not
//   two spaces per level of depth
//   "-" expanded, "+" collapsed with children, "." without children
//   the icon index, then the label with "|" where the grey part begins
//
//   rowsAsText(rows, 0, 3) ==
//       "  - 1 Shape|  -  geo\n"
//       "*   . 33 Draw\n"
//       "  + 9 Point\n"
#pragma once

#include <string>

class LiteTreeRows;

std::string rowsAsText(LiteTreeRows& rows, int firstRow, int count);
// The rows a page shows from the top row.
std::string visibleRowsAsText(LiteTreeRows& rows);
