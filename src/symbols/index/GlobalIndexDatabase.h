// GlobalIndexDatabase: one index page (with word starts) plus the file
// whose entries are being replaced.
//
//   db.removeFile(id);                   // begins the update of file `id`
//   for (s : symbols) db.add(*s, files);
//   db.endUpdate();
#pragma once

#include "symbols/index/GlobalIndexPage.h"

class GlobalIndexDatabase {
public:
    static constexpr uint32_t kCapacity = 20000;

    GlobalIndexDatabase()
        : page_({.capacity = kCapacity, .growBy = kCapacity, .withSplitter = true}) {}
    virtual ~GlobalIndexDatabase() = default;

    // Drops the file's entries, remembers it as the current file and begins
    // an update.
    void removeFile(int32_t fileId) {
        page_.removeFile(fileId);
        beginFile(fileId);
    }
    // Begins the update of a file known to have no entries yet.
    void beginFile(int32_t fileId) {
        currentFileId_ = fileId;
        page_.beginUpdate();
    }
    void add(const LocalSymbol& symbol, const SymbolTableLookup& files) {
        page_.add(symbol, currentFileId_, files);
    }
    void endUpdate() {
        page_.endUpdate();
        currentFileId_ = 0;
    }
    void clear() { page_.clear(); }
    // Merges entries already in index order (a bulk build) into the page.
    void mergeSorted(GlobalIndexRun<GlobalIndexEntry>::Ptr names,
                     GlobalIndexRun<GlobalIndexWordEntry>::Ptr words,
                     const SymbolTableLookup& files) {
        page_.mergeSorted(std::move(names), std::move(words), files);
    }

    // Takes the entries of `other` as they are (see GlobalIndexPage::shareArraysOf).
    void shareArraysOf(const GlobalIndexDatabase& other) { page_.shareArraysOf(other.page_); }

    const GlobalIndexPage& page() const { return page_; }
    int32_t currentFileId() const { return currentFileId_; }

private:
    GlobalIndexPage page_;
    int32_t currentFileId_ = 0;
};
