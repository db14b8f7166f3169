// Adding many items to a sorted list at once, with the result of adding
// them one after another by binary search, in one merge instead of one
// insertion (and one move of the list's tail) each.
//
//   std::stable_sort(batch.begin(), batch.end(), nameLess);
//   insertSortedBatch(list, std::move(batch), nameLess, EqualItems::BeforeOld);
#pragma once

#include <algorithm>
#include <iterator>
#include <vector>

// Where an added item goes among the items it compares equal to.
enum class EqualItems {
    BeforeOld, // before those there already (lower bound), the later added first
    AfterOld,  // after those there already (upper bound), in the order added
};

// insertBatch for a batch already stable-sorted by `less` in the order
// it was added.
template <class T, class Less>
void insertSortedBatch(std::vector<T>& list, std::vector<T> sorted, Less less, EqualItems equal) {
    if (equal == EqualItems::BeforeOld) // the later added first among equal ones
        for (size_t i = 0; i < sorted.size();) {
            size_t j = i + 1;
            while (j < sorted.size() && !less(sorted[j - 1], sorted[j]))
                ++j;
            std::reverse(sorted.begin() + long(i), sorted.begin() + long(j));
            i = j;
        }
    if (list.empty()) {
        list.swap(sorted);
        return;
    }
    std::vector<T> merged;
    merged.reserve(list.size() + sorted.size());
    // Among equal items, merge takes those of its first range first.
    if (equal == EqualItems::BeforeOld)
        std::merge(sorted.begin(), sorted.end(), list.begin(), list.end(),
                   std::back_inserter(merged), less);
    else
        std::merge(list.begin(), list.end(), sorted.begin(), sorted.end(),
                   std::back_inserter(merged), less);
    list.swap(merged);
}
