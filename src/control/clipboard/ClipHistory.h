// ClipHistory: the last texts copied anywhere on the desktop, newest first.
//
//   ClipHistory history(15, 2048);
//   history.record("a\nb\nc");            // shown as "a b c"
//   history.entries().front().fullText    // "a\nb\nc"
//
// A text longer than `maxLength` characters is not recorded; when the
// history holds `maxEntries` texts the oldest leaves for a new one. The same
// text copied twice gives two entries. Lengths count characters (code points
// of the UTF-8 text; a byte that is not UTF-8 counts as one), not bytes.
#pragma once

#include "core/StringX.h"

#include <deque>
#include <string_view>

struct ClipEntry {
    StringX shortText; // the display form: one line, at most 120 characters and " ..."
    StringX fullText;  // the text as copied
};

class ClipHistory {
public:
    static constexpr int kShortLength = 120;

    ClipHistory(int maxEntries, int maxLength) : maxEntries_(maxEntries), maxLength_(maxLength) {}

    // True when the text was recorded.
    bool record(std::string_view text);
    void clear() { entries_.clear(); }

    const std::deque<ClipEntry>& entries() const { return entries_; } // newest first
    int maxEntries() const { return maxEntries_; }
    int maxLength() const { return maxLength_; }

    // Controls and spaces as single spaces, none before the first visible
    // character; after 120 characters " ..." and nothing more.
    static StringX shortTextOf(std::string_view text);

private:
    int maxEntries_;
    int maxLength_;
    std::deque<ClipEntry> entries_;
};

// The length of the UTF-8 sequence starting at `at` (1 for a byte that
// starts none).
size_t utf8SequenceLength(std::string_view text, size_t at);
