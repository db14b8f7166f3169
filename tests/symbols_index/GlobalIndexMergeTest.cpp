// Merging sorted batches into a large sorted array finds each entry's place by
// galloping over leading keys; the result must be exactly what a plain merge
// gives, existing entries before equal new ones, whatever the ties.
#include "symbols/index/GlobalIndexArray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace {

// Entries stand for keys from a table: fileId picks the name, recordOffset
// tells entries of equal keys apart.
struct KeyTable {
    std::vector<std::string> names;
    GlobalIndexSortKey operator()(const GlobalIndexEntry& e) const {
        return {names[size_t(e.fileId)], "", 1};
    }
};

using Array = GlobalIndexSortedArray<GlobalIndexEntry>;

std::vector<GlobalIndexEntry> asVector(std::span<const GlobalIndexEntry> entries) {
    return {entries.begin(), entries.end()};
}

std::vector<GlobalIndexEntry> sortedBatch(const KeyTable& keys, std::mt19937& random, size_t size,
                                          int32_t& serial) {
    std::vector<GlobalIndexEntry> batch;
    std::uniform_int_distribution<size_t> pick(0, keys.names.size() - 1);
    for (size_t i = 0; i < size; ++i)
        batch.push_back({int32_t(pick(random)), serial++});
    std::stable_sort(batch.begin(), batch.end(), [&](const auto& a, const auto& b) {
        return Array::compareKeys(keys(a), keys(b)) < 0;
    });
    return batch;
}

TEST(GlobalIndexMerge, GallopingMergeEqualsAPlainMergeWithTies) {
    KeyTable keys;
    // Names that tie on their first eight bytes (in any case), and short ones.
    for (const char* stem : {"BOOST_PP_ITERATION", "boost_pp_iter", "BOOST_PP_", "Boost", "a", ""})
        for (int i = 0; i < 12; ++i)
            keys.names.push_back(stem + std::to_string(i % 4) + (i % 3 ? "x" : ""));
    std::mt19937 random(7);
    for (size_t batchSize : {1u, 3u, 50u, 400u}) {
        SCOPED_TRACE(batchSize);
        Array array(16, 16);
        std::vector<GlobalIndexEntry> expected;
        int32_t serial = 0;
        for (int round = 0; round < 12; ++round) {
            std::vector<GlobalIndexEntry> batch = sortedBatch(keys, random, batchSize, serial);
            std::vector<GlobalIndexEntry> merged;
            std::merge(expected.begin(), expected.end(), batch.begin(), batch.end(),
                       std::back_inserter(merged), [&](const auto& a, const auto& b) {
                           return Array::compareKeys(keys(a), keys(b)) < 0;
                       });
            expected = std::move(merged);
            array.mergeSorted(std::move(batch), keys);
            ASSERT_EQ(asVector(array.entries()), expected) << "round " << round;
            if (round == 5) { // a change outside merges drops the leading keys
                array.removeFile(3);
                std::erase_if(expected, [](const auto& e) { return e.fileId == 3; });
            }
        }
    }
}

TEST(GlobalIndexMerge, ArraysShareMergedEntries) {
    KeyTable keys{{"a", "b", "c"}};
    Array first(4, 4), second(4, 4);
    first.mergeSorted(std::vector<GlobalIndexEntry>{{0, 0}, {2, 1}}, keys);
    second.shareEntriesOf(first);
    EXPECT_EQ(second.entriesHandle(), first.entriesHandle());
    first.mergeSorted(std::vector<GlobalIndexEntry>{{1, 2}}, keys);
    EXPECT_NE(second.entriesHandle(), first.entriesHandle()) << "merging copies, never in place";
    EXPECT_EQ(second.count(), 2u);
    second.shareEntriesOf(first);
    second.mergeSorted(std::vector<GlobalIndexEntry>{{0, 3}}, keys);
    EXPECT_EQ(asVector(first.entries()), (std::vector<GlobalIndexEntry>{{0, 0}, {1, 2}, {2, 1}}));
    EXPECT_EQ(asVector(second.entries()),
              (std::vector<GlobalIndexEntry>{{0, 0}, {0, 3}, {1, 2}, {2, 1}}));
}

} // namespace
