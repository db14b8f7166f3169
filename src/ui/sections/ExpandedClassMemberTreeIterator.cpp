/*
 * Builds the member-mode section. reset splits the filter at ';' and takes the entries of the
 * page, or of a search of it by the class part. It keeps the class-like entries whose member list,
 * filled with the member part, is not empty. Each kept entry becomes a MemberModeClassNode, which
 * passes the member filter text down to a ClassChildTreeIterator when it is expanded.
 */
#include "ui/sections/ExpandedClassMemberTreeIterator.h"

#include "symbols/ProjectFile.h"
#include "symbols/index/ClassMemberList.h"
#include "symbols/index/GlobalIndexPage.h"
#include "symbols/index/NameOrder.h"
#include "symbols/index/ProjectFileDatabase.h"
#include "ui/browse/ClassChildTreeIterator.h"
#include "ui/browse/FilterTests.h"

namespace {

// A class of member mode: its row shows no scope and expands to the members
// the member filter accepts.
class MemberModeClassNode : public BasicSymbol_LocalSymbol {
public:
    MemberModeClassNode(const SymbolRowService& rows, SymbolRow row, StringX memberFilter)
        : BasicSymbol_LocalSymbol(rows, std::move(row)), rows_(rows),
          memberFilter_(std::move(memberFilter)) {}

    std::unique_ptr<LiteTreeItemIterator> createChildIterator() override {
        // A row whose record or file could not be read has nothing to expand into.
        if (!row().symbol || !row().file)
            return nullptr;
        return std::make_unique<ClassChildTreeIterator>(rows_.panel(), rows_.database(),
                                                        *row().file, row().symbol->recordOffset,
                                                        memberFilter_);
    }
    bool hasChildren() override { return row().symbol != nullptr; }

private:
    SymbolRowService rows_;
    StringX memberFilter_;
};

} // namespace

ExpandedClassMemberTreeIterator::ExpandedClassMemberTreeIterator(ContextPanel& panel,
                                                                 ProjectFileDatabase& db,
                                                                 const GlobalIndexPage& page)
    : IndexedNodeTreeIterator(panel, db, false), rows_(panel, db), page_(page) {}

void ExpandedClassMemberTreeIterator::keepIfItHasMembers(const GlobalIndexEntry& entry,
                                                         const FilterFinder& members) {
    const ProjectFile* file = db_.fileById(entry.fileId);
    // Entries whose file is not found, or whose record is not class-like, are skipped before any
    // member list is built.
    if (!file || !LocalSymbolKind::isClassLike(
                     RecordKey::read(file->symbols().symbolTable(), entry.recordOffset).kind))
        return;
    // Counting needs no bodies: the rows' own list pairs them when expanded.
    ClassMemberList list(db_, db_.indexes().allSymbols.page(), *file, entry.recordOffset,
                         ClassMemberList::DeclarationOrder, false);
    list.fill(members);
    if (!list.members().empty())
        classes_.push_back(entry);
}

void ExpandedClassMemberTreeIterator::reset() {
    classes_.clear();
    // Clearing and rewinding come first, so a filter that is not member mode leaves the section
    // empty.
    goTo(0);
    if (!finder_.hasTwoParts() || finder_.secondSeparator() != ';')
        return;
    // Kept as a member so that nodes made later by makeNodeAt can hand it to their child
    // iterators.
    memberFilter_ = finder_.part(1).partText;
    const FilterFinder classFilter(finder_.part(0).partText);
    const FilterFinder members(memberFilter_);
    const GlobalIndexPage* source = &page_;
    // The search result is local. It is read only in the loop below, and classes_ holds copies of
    // the entries, so nothing refers to it after reset returns.
    GlobalIndexPage result;
    if (!filterWithoutAnyWord(classFilter)) {
        result.search(db_, classFilter, page_);
        source = &result.effectivePage();
    }
    for (uint32_t i = 0; i < source->count(); ++i)
        keepIfItHasMembers(source->nameEntryAt(i), members);
}

std::unique_ptr<BasicSymbol> ExpandedClassMemberTreeIterator::makeNodeAt(size_t index) {
    return std::make_unique<MemberModeClassNode>(rows_, rows_.read(classes_[index]), memberFilter_);
}
