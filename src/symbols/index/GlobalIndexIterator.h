// Iterators over the entries of a GlobalIndexPage.
//
//   GlobalIndexIterator_IncrementalWord it(page, "Wnd", files);  // names beginning Wnd
//   for (it.first(); !it.isDone(); it.next())
//       use(it.current());                                     // {file id, record offset}
//
// Lookups ignore ASCII case (the name order). The page and the lookup are
// borrowed and must outlive the iterator unchanged.
#pragma once

#include "symbols/FilterFinder.h"
#include "symbols/index/GlobalIndexPage.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class GlobalIndexIterator {
public:
    virtual ~GlobalIndexIterator() = default;
    virtual void first() = 0;
    virtual void setPosition(int n) = 0;
    virtual void next() = 0;
    virtual bool isDone() const = 0;
    // REQUIRES: !isDone().
    virtual GlobalIndexEntry current() const = 0;
    virtual int count() const = 0;
};

// Every entry of the name array.
class GlobalIndexIterator_Full : public GlobalIndexIterator {
public:
    explicit GlobalIndexIterator_Full(const GlobalIndexPage& page) : page_(page) {}
    void first() override { index_ = 0; }
    // A position beyond the end restarts at 0.
    void setPosition(int n) override { index_ = (n >= 0 && n < count()) ? uint32_t(n) : 0; }
    void next() override { ++index_; }
    bool isDone() const override { return index_ >= page_.count(); }
    GlobalIndexEntry current() const override { return page_.nameEntryAt(index_); }
    int count() const override { return static_cast<int>(page_.count()); }

private:
    const GlobalIndexPage& page_;
    uint32_t index_ = 0;
};

// A run of one array found by a range lookup.
class GlobalIndexIterator_Range : public GlobalIndexIterator {
public:
    void first() override { index_ = range_.first; }
    void setPosition(int n) override {
        index_ = range_.first + (n < 0 ? 0u : std::min<uint32_t>(uint32_t(n), range_.count));
    }
    void next() override { ++index_; }
    bool isDone() const override { return index_ >= range_.first + range_.count; }
    int count() const override { return static_cast<int>(range_.count); }

protected:
    GlobalIndexIterator_Range(const GlobalIndexPage& page, GlobalIndexRange range)
        : page_(page), range_(range), index_(range.first) {}
    const GlobalIndexPage& page_;
    GlobalIndexRange range_;
    uint32_t index_;
};

// Name-array entries whose name begins with a text.
class GlobalIndexIterator_IncrementalWord : public GlobalIndexIterator_Range {
public:
    GlobalIndexIterator_IncrementalWord(const GlobalIndexPage& page, std::string_view text,
                                        const SymbolTableLookup& files)
        : GlobalIndexIterator_Range(page, page.prefixRange(text, files)) {}
    GlobalIndexEntry current() const override { return page_.nameEntryAt(index_); }
};

// Word-array entries whose name, from the word start, begins with a text.
// The same symbol may come more than once (at several word starts).
class GlobalIndexIterator_Substring : public GlobalIndexIterator_Range {
public:
    GlobalIndexIterator_Substring(const GlobalIndexPage& page, std::string_view text,
                                  const SymbolTableLookup& files)
        : GlobalIndexIterator_Range(page, page.wordRange(text, files)) {}
    GlobalIndexEntry current() const override { return page_.wordEntryAt(index_); }
};

// Name-array entries whose whole name equals a text.
class GlobalIndexIterator_ExactWord : public GlobalIndexIterator_Range {
public:
    GlobalIndexIterator_ExactWord(const GlobalIndexPage& page, std::string_view text,
                                  const SymbolTableLookup& files)
        : GlobalIndexIterator_Range(page, page.exactRange(text, files)) {}
    GlobalIndexEntry current() const override { return page_.nameEntryAt(index_); }
};

// The entries of an inner iterator whose scope holds the outer parts of a
// qualified query in order ("CFoo::Bar": CFoo somewhere in the scope;
// "::CFoo::Bar": CFoo within the first scope part), collected at construction.
class GlobalIndexIterator_QualifiedNameWrapper : public GlobalIndexIterator {
public:
    GlobalIndexIterator_QualifiedNameWrapper(GlobalIndexIterator& inner,
                                             const QualifiedNameSplit& query,
                                             const SymbolTableLookup& files);
    void first() override { index_ = 0; }
    void setPosition(int n) override { index_ = n < 0 ? 0 : size_t(n); }
    void next() override { ++index_; }
    bool isDone() const override { return index_ >= entries_.size(); }
    GlobalIndexEntry current() const override { return entries_[index_]; }
    int count() const override { return static_cast<int>(entries_.size()); }

    // The test on one scope text (exposed for tests).
    static bool scopeMatches(std::string_view scope, const QualifiedNameSplit& query);

private:
    std::vector<GlobalIndexEntry> entries_;
    size_t index_ = 0;
};

class GlobalIndexIterator_Null : public GlobalIndexIterator {
public:
    void first() override {}
    void setPosition(int) override {}
    void next() override {}
    bool isDone() const override { return true; }
    GlobalIndexEntry current() const override { return {0, -1}; }
    int count() const override { return 0; }
};
