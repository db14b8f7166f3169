/*
 * Both tests walk every word of every part of the filter and differ only in the condition each
 * word must meet, so a filter with no parts or no words passes both.
 */
#include "ui/browse/FilterTests.h"

#include "symbols/FilterFinder.h"

namespace {

// Returns false at the first word that fails `test`, without looking at the rest.
template <typename Test> bool everyWord(const FilterFinder& filter, Test test) {
    for (int i = 0; i < filter.partCount(); ++i)
        for (const SubStringRecord& word : filter.part(i).words)
            if (!test(word))
                return false;
    return true;
}

} // namespace

bool filterWithoutAnyWord(const FilterFinder& filter) {
    return everyWord(filter, [](const SubStringRecord& w) { return w.searchText.empty(); });
}

bool filterWithoutAnyText(const FilterFinder& filter) {
    return everyWord(filter,
                     [](const SubStringRecord& w) { return w.searchText.empty() && !w.typedText; });
}
