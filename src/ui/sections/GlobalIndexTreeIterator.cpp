/*
 * At each reset, chooses which GlobalIndexIterator supplies the rows. The choices are the whole
 * page, an incremental range for one anchored word, or a search into the iterator's own result
 * page, and the switches can replace each with an empty section. Rows are walked by position, with
 * at_ tracking the row and the entry iterator moved in step. The dual iterator rebuilds its inner
 * iterator over one of two pages on each reset and forwards every call to it.
 */
#include "ui/sections/GlobalIndexTreeIterator.h"

#include "symbols/index/ProjectFileDatabase.h"
#include "ui/browse/FilterTests.h"

GlobalIndexTreeIterator::GlobalIndexTreeIterator(ContextPanel& panel, ProjectFileDatabase& db,
                                                 const GlobalIndexPage& page,
                                                 GlobalIndexSwitches switches,
                                                 MethodDisplayStyle style)
    : NodeListTreeIterator(panel, db, switches.showScope), rows_(panel, db), page_(page),
      switches_(switches), style_(style), entries_(std::make_unique<GlobalIndexIterator_Null>()) {}

std::unique_ptr<GlobalIndexIterator> GlobalIndexTreeIterator::entriesFor() {
    if (filterWithoutAnyWord(finder_)) {
        if (switches_.emptyWithoutFilter)
            return nullptr;
        return std::make_unique<GlobalIndexIterator_Full>(page_);
    }
    if (finder_.hasOnePart()) {
        const FilterFinderPart& part = finder_.part(0);
        if (part.anchored && part.words.size() == 1 && !part.words[0].qualified) {
            if (switches_.emptyForIncremental)
                return nullptr;
            return std::make_unique<GlobalIndexIterator_IncrementalWord>(
                page_, part.words[0].searchText.view(), db_);
        }
        if (switches_.emptyForOnePart)
            return nullptr;
    } else if (switches_.emptyForSeveralParts) {
        return nullptr;
    }
    // Reached for several parts, or for one part that is not a single anchored, unqualified word,
    // unless a switch above returned null first.
    result_.search(db_, finder_, page_);
    return std::make_unique<GlobalIndexIterator_Full>(result_.effectivePage());
}

void GlobalIndexTreeIterator::reset() {
    sourceChanged();
    // The old iterator may view the result page that the search refills.
    entries_ = std::make_unique<GlobalIndexIterator_Null>();
    // When entriesFor returns null, the null iterator stays in place and the section has no rows.
    if (std::unique_ptr<GlobalIndexIterator> entries = entriesFor())
        entries_ = std::move(entries);
    seek(0);
}

void GlobalIndexTreeIterator::seek(int index) {
    // For example, seek(5) on three rows sets at_ to 5 without moving the entries, so atEnd holds.
    at_ = index < 0 ? 0 : index;
    // A full walk restarts at 0 past its end; the position says where we are.
    if (at_ < rowCount())
        entries_->setPosition(at_);
}

void GlobalIndexTreeIterator::advance() {
    ++at_;
    entries_->next();
}

std::unique_ptr<BasicSymbol> GlobalIndexTreeIterator::makeNode() {
    return std::make_unique<BasicSymbol_LocalSymbol>(rows_, rows_.read(entries_->current()),
                                                     style_);
}

GlobalIndexDualTreeIterator::GlobalIndexDualTreeIterator(ContextPanel& panel,
                                                         ProjectFileDatabase& db,
                                                         const GlobalIndexPage& listingPage,
                                                         const GlobalIndexPage& searchPage)
    : ContextTreeIterator(panel, db), listingPage_(listingPage), searchPage_(searchPage),
      inner_(makeInner(listingPage)) {}

std::unique_ptr<GlobalIndexTreeIterator>
GlobalIndexDualTreeIterator::makeInner(const GlobalIndexPage& page) const {
    return std::make_unique<GlobalIndexTreeIterator>(
        panel_, db_, page, GlobalIndexSwitches{.emptyForSeveralParts = true, .showScope = true},
        MethodDisplayStyle::ParameterTypesAndIdentifiers);
}

void GlobalIndexDualTreeIterator::reset() {
    if (filterWithoutAnyWord(finder_)) {
        // A new inner iterator is made on each reset, so nothing carries over between the listing
        // and search pages. The listing inner iterator is given no filter text.
        inner_ = makeInner(listingPage_);
    } else {
        inner_ = makeInner(searchPage_);
        inner_->setFilter(finder_.text());
    }
    inner_->reset();
}
