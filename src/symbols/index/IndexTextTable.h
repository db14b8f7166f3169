// IndexTextTable: the distinct texts of a bulk index build (names, the
// tails of names from their word starts, scopes), each stored once, and
// their ranks under the name order.
//
// Sorting a million index entries by comparing texts read from the symbol
// tables costs a cache miss and a string comparison per step. The bulk
// build instead gives each distinct text a number, sorts the distinct texts
// once, and then orders the entries by integer ranks.
//
//   IndexTextTable texts;
//   uint32_t a = texts.intern("WndProc"), b = texts.intern("wndproc");
//   std::vector<uint32_t> rank = texts.ranks();   // rank[a] == rank[b]
//
// Texts are kept byte for byte (word starts depend on case); two texts that
// are equal under the name order get the same rank.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

class IndexTextTable {
public:
    IndexTextTable();

    // The number of `text`, adding a copy of it when it is new.
    uint32_t intern(std::string_view text);
    std::string_view text(uint32_t id) const {
        const Text& t = texts_[id];
        return {arena_.data() + t.offset, t.length};
    }
    uint32_t size() const { return static_cast<uint32_t>(texts_.size()); }

    // rank[id]: the text's place among the distinct texts under the name
    // order, dense from 0; texts equal under the order share a rank.
    // `rankCount` gets one past the highest rank. With `jobs` above 1 a
    // large table is sorted in two halves on two threads and merged; the
    // ranks are the same.
    std::vector<uint32_t> ranks(uint32_t& rankCount, unsigned jobs = 1) const;

    void clear();

private:
    struct Text {
        size_t offset;
        uint32_t length;
    };

    static uint32_t hashOf(std::string_view text);
    void grow();

    std::vector<char> arena_;
    std::vector<Text> texts_;
    std::vector<uint64_t> slots_; // open addressing: hash << 32 | (text id + 1), 0 when free
};
