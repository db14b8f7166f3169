// Adding many items to a sorted list at once, with the result of adding
// them one after another by binary search, in one merge instead of one
// insertion (and one move of the list's tail) each.
//
//   insertBatch(list, std::move(batch), nameLess, EqualItems::BeforeOld);
#pragma once

#include <algorithm>
#include <iterator>
#include <vector>

// Where an added item goes among the items it compares equal to.
enum class EqualItems {
    BeforeOld, // before those there already (lower bound), the later added first
    AfterOld,  // after those there already (upper bound), in the order added
};

template <class T, class Less>
void insertBatch(std::vector<T>& list, std::vector<T> batch, Less less, EqualItems equal) {
    if (equal == EqualItems::BeforeOld)
        std::reverse(batch.begin(), batch.end());
    std::stable_sort(batch.begin(), batch.end(), less);
    std::vector<T> merged;
    merged.reserve(list.size() + batch.size());
    // Among equal items, merge takes those of its first range first.
    if (equal == EqualItems::BeforeOld)
        std::merge(batch.begin(), batch.end(), list.begin(), list.end(), std::back_inserter(merged),
                   less);
    else
        std::merge(list.begin(), list.end(), batch.begin(), batch.end(), std::back_inserter(merged),
                   less);
    list.swap(merged);
}
