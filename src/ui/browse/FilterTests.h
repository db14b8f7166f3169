// The two tests on a filter that decide what most levels list.
//
// A filter is "without any word" when no word of any part has a search text
// (the empty filter, "*", "  ", "::", "a;" ... after normalising); it is
// "without any text" when, in addition, no word was changed by normalising
// ("::" and "a." have a typed form, "*" has none):
//
//   filterWithoutAnyWord(FilterFinder("*"))    true
//   filterWithoutAnyText(FilterFinder("*"))    true
//   filterWithoutAnyWord(FilterFinder("::"))   true
//   filterWithoutAnyText(FilterFinder("::"))   false
//   filterWithoutAnyWord(FilterFinder("Wnd"))  false
#pragma once

class FilterFinder;

bool filterWithoutAnyWord(const FilterFinder& filter);
bool filterWithoutAnyText(const FilterFinder& filter);
