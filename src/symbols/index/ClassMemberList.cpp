/*
 * Collects the members of one class for the browser. fill reads the class record at classOffset_,
 * keeps each child the finder accepts by qualified name, and, when bodies were asked for, pairs
 * each function declaration with a body found through SymbolResolver. Unless the mode is
 * DeclarationOrder, the kept members are then stable-sorted: by access first in ByAccess mode,
 * then by kind and name. The sort is stable, so members that compare equal keep their declaration
 * order.
 */
#include "symbols/index/ClassMemberList.h"

#include "symbols/FilterFinder.h"
#include "symbols/index/ProjectFileDatabase.h"
#include "symbols/index/SymbolResolver.h"

#include <algorithm>

namespace {

bool isFunctionMember(int kind) {
    return kind == LocalSymbolKind::FuncBody || kind == LocalSymbolKind::FuncSpec;
}

// Two function members by name; otherwise by kind, then by name.
int compareMembers(const LocalSymbol& a, const LocalSymbol& b) {
    // Bodies and declarations count as one kind, so a declaration and a definition named alike sit
    // together: a FuncSpec and a FuncBody both named "get" compare by name alone and come out
    // equal.
    if (!(isFunctionMember(a.kind) && isFunctionMember(b.kind)) && a.kind != b.kind)
        return a.kind - b.kind;
    return NameOrder::compare(a.name(), b.name());
}

} // namespace

int ClassMemberList::modeFromOption(std::string_view option) {
    if (option == "Alpha")
        return Alphabetical;
    if (option == "DeclOrder")
        return DeclarationOrder;
    return ByAccess;
}

ClassMemberList::ClassMemberList(const ProjectFileDatabase& db, const GlobalIndexPage& allSymbols,
                                 const ProjectFile& file, int32_t classOffset, int mode,
                                 bool withBodies)
    : db_(db), allSymbols_(allSymbols), file_(file), classOffset_(classOffset), mode_(mode),
      withBodies_(withBodies) {}

void ClassMemberList::fill(const FilterFinder& finder) {
    // Cleared first, so when the class record cannot be read, the list is empty rather than left
    // from an earlier fill.
    members_.clear();
    auto cls = file_.symbols().readSymbol(classOffset_);
    if (!cls)
        return;
    StringX qualified;
    for (const LocalSymbolChild& child : cls->children) {
        if (child.recordOffset < 0)
            continue;
        auto symbol = file_.symbols().readSymbol(child.recordOffset);
        if (!symbol)
            continue;
        symbol->getQualifiedName(qualified);
        if (!finder.match(qualified, FilterMatchMode::Qualified))
            continue;
        Member m;
        if (withBodies_ && symbol->kind == LocalSymbolKind::FuncSpec)
            m.body = SymbolResolver::findBody(db_, allSymbols_, *symbol, file_);
        m.member = std::move(symbol);
        members_.push_back(std::move(m));
    }
    if (mode_ == DeclarationOrder)
        return;
    const bool byAccess = mode_ == ByAccess;
    std::stable_sort(members_.begin(), members_.end(),
                     [byAccess](const Member& x, const Member& y) {
                         if (byAccess && x.member->access != y.member->access)
                             return x.member->access < y.member->access;
                         return compareMembers(*x.member, *y.member) < 0;
                     });
}
