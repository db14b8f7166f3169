// FilterFinder: what the user typed into a filter box, taken apart for
// matching names.
//
// The text splits at "/", "\" and ";" into parts; each part splits at " ",
// "*" and "?" into words. A part is anchored unless it begins with " ", "*"
// or "?": its first word must then begin the name, while every other word
// must begin at one of the name's word starts (GlobalIndexSubstringFilter.h),
// ignoring the case of ASCII letters:
//
//   "Wnd"       matches WndProc, not CWnd or m_pWndMain
//   "*Wnd"      matches all three (word starts 0, 1 and 3)
//   "foo bar"   matches names beginning with foo that have a word bar...
//   "CFoo::Bar" in qualified mode: names beginning with Bar inside a scope
//               containing CFoo; "::CFoo::Bar" wants CFoo in the first scope
//
// A word with ":" or "." is a qualified word: "::" and each remaining ":" or
// "." become the scope separator 0x86 and only its last part is searched for
// by name; trailing ":", "." and " " are dropped.
#pragma once

#include "core/StringX.h"

#include <optional>
#include <string_view>
#include <vector>

namespace FilterMatchMode {
// Plain: file, folder and other plain names. Qualified: scope 0x86 name.
enum : int { Plain = 0, Qualified = 1 };
} // namespace FilterMatchMode

// A qualified text split at 0x86.
struct QualifiedNameSplit {
    StringX name;               // the last part
    StringX outer;              // the other parts joined by 0x86
    std::vector<StringX> parts; // every part, outermost first
    bool global = false;        // the text began with a separator

    static QualifiedNameSplit split(std::string_view normalised);
};

// One word of a filter part.
struct SubStringRecord {
    std::optional<StringX> typedText; // the word as typed, when normalising changed it
    StringX searchText;               // what lookups search for by name
    std::optional<QualifiedNameSplit> qualified;
};

class FilterFinderPart {
public:
    FilterFinderPart(std::string_view text, char separator);
    virtual ~FilterFinderPart() = default;

    // Whether `text` passes this part; `mode` is a FilterMatchMode. An empty
    // text never matches.
    bool match(std::string_view text, int mode) const;

    bool anchored;                      // the part does not begin with " ", "*" or "?"
    std::vector<SubStringRecord> words; // in typed order, empty pieces dropped
    StringX partText;                   // the part as typed
    char separator;                     // "/", "\" or ";" before the part; 0 for the first

private:
    mutable std::vector<int> positions_; // scratch: word starts of the candidate
};

class FilterFinder {
public:
    FilterFinder() = default;
    explicit FilterFinder(std::string_view text) { setText(text); }
    FilterFinder(const FilterFinder& other) { setText(other.text()); }
    FilterFinder& operator=(const FilterFinder& other) {
        if (this != &other)
            setText(other.text());
        return *this;
    }
    virtual ~FilterFinder() = default;

    // Replaces the text and rebuilds the parts.
    void setText(std::string_view text);
    const StringX& text() const { return text_; }

    int partCount() const { return static_cast<int>(parts_.size()); }
    // REQUIRES: 0 <= i < partCount().
    const FilterFinderPart& part(int i) const { return parts_[static_cast<size_t>(i)]; }
    bool hasOnePart() const { return parts_.size() == 1; }
    bool hasTwoParts() const { return parts_.size() == 2; }
    bool hasSeveralParts() const { return parts_.size() > 1; }
    // The separator before the second part when there are exactly two parts, else 0.
    char secondSeparator() const { return hasTwoParts() ? parts_[1].separator : 0; }

    // True without parts; the part's verdict with exactly one; false with more.
    bool match(std::string_view text, int mode) const;
    // The first word's searchText of the first part; empty when there is none.
    std::string_view firstSearchText() const;

    // Normalises one word: trailing ":", "." and " " dropped, "::" and every
    // other ":" or "." turned into 0x86. Exposed for testing.
    static StringX normaliseWord(std::string_view word);

private:
    StringX text_;
    std::vector<FilterFinderPart> parts_; // in typed order
};
