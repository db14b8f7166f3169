/*
 * Finds function declarations that have no definition and renders their bodies through
 * GenerateFunctionBody. CollectMissingBodies walks the symbol tables of a file and its associated
 * files. It skips pure declarations and those that SymbolResolver::findBody matches, and keeps one
 * body per signature key. FunctionBodyStub reads one symbol afresh and renders either that
 * function or, for a class-like type, each member declaration that ClassMemberList pairs with no
 * body. Both resolve the owning class, so each body is generated with its class as owner.
 */
#include "codegen/MissingBodies.h"

#include "codegen/FunctionBody.h"
#include "symbols/FilterFinder.h"
#include "symbols/LocalDatabaseIterator.h"
#include "symbols/index/ClassMemberList.h"
#include "symbols/index/FunctionSignature.h"
#include "symbols/index/ProjectFileDatabase.h"
#include "symbols/index/SymbolResolver.h"
#include "symbols/model/LocalSymbol_ClassBase.h"
#include "symbols/model/LocalSymbol_FuncBase.h"

#include <memory>
#include <set>
#include <string>

namespace {

// The class a stored symbol belongs to: its parent when that is class-like.
std::unique_ptr<LocalSymbol> owningClass(const LocalSymbol& symbol) {
    // A symbol with no database or a negative parent offset has no parent record to read, so it is
    // treated as outside any class.
    if (!symbol.database || symbol.parentOffset < 0)
        return nullptr;
    auto parent = symbol.database->readSymbol(symbol.parentOffset);
    if (!parent || !LocalSymbolKind::isClassLike(parent->kind))
        return nullptr;
    return parent;
}

void appendBody(const LocalSymbol& function, const LocalSymbol* owner,
                const CodeGenOptions& options, StringX& out) {
    // The casts rely on the callers below: `function` is always a FuncSpec or isDefinable record,
    // and `owner` is null or a class-like record.
    GenerateFunctionBody(static_cast<const LocalSymbol_FuncBase&>(function),
                         static_cast<const LocalSymbol_ClassBase*>(owner), options, out);
}

// The kinds whose body is generated directly from the symbol itself: a definition, a declaration
// or an overloaded operator.
bool isDefinable(int kind) {
    return kind == LocalSymbolKind::FuncBody || kind == LocalSymbolKind::FuncSpec ||
           kind == LocalSymbolKind::OverloadedOperator;
}

} // namespace

std::vector<StringX> CollectMissingBodies(ProjectFileDatabase& db, ProjectFile& file,
                                          const CodeGenOptions& options) {
    std::vector<int32_t> ids;
    // kNoLimit takes every associated file. The file's own id goes last, so declarations from its
    // associated files come first in the result.
    db.getAssociatedFiles(&file, ids, ProjectFileDatabase::kNoLimit);
    ids.push_back(file.id());
    const GlobalIndexPage& allSymbols = db.indexes().allSymbols.page();
    std::vector<StringX> bodies;
    std::set<std::string> collected; // identity keys: a redeclaration gets no second body
    StringX key;
    LocalSymbol base;
    for (int32_t id : ids) {
        const ProjectFile* scanned = db.fileById(id);
        if (!scanned)
            continue;
        LocalDatabaseIterator_Full records(scanned->symbols());
        for (records.first(); !records.isDone(); records.next()) {
            // The common part of the record screens out everything but declarations before the
            // full record is read.
            if (!records.currentBase(base) || base.kind != LocalSymbolKind::FuncSpec)
                continue;
            auto declaration = records.currentSymbol();
            if (!declaration || declaration->kind != LocalSymbolKind::FuncSpec)
                continue;
            const auto& function = static_cast<const LocalSymbol_FuncBase&>(*declaration);
            // Pure declarations never get a body here. The strict lookup searches the whole symbol
            // index, with the scanned file as context.
            if (function.isAbstract || SymbolResolver::findBody(db, allSymbols, function, *scanned))
                continue;
            // The key is built only after the definition check, so only undefined declarations
            // enter the set. For example, a function declared both in a header and in an
            // associated file yields one body, from whichever file comes first in `ids`.
            functionSignatureKey(function, key);
            if (!collected.insert(key.str()).second)
                continue;
            auto owner = owningClass(function);
            StringX body;
            appendBody(function, owner.get(), options, body);
            bodies.push_back(std::move(body));
        }
    }
    return bodies;
}

StringX FunctionBodyStub(const ProjectFileDatabase& db, const LocalSymbol& symbol,
                         const CodeGenOptions& options) {
    StringX out;
    // Without a database that has an owning file, the symbol did not come from a project file, and
    // nothing is generated.
    if (!symbol.database || !symbol.database->owner())
        return out;
    // Read afresh: the caller may hold only the common part of the record.
    auto full = symbol.database->readSymbol(symbol.recordOffset);
    if (!full)
        return out;
    // A function gets its own body, whether the record is a declaration or a definition.
    if (isDefinable(full->kind)) {
        auto owner = owningClass(*full);
        appendBody(*full, owner.get(), options, out);
        return out;
    }
    if (!LocalSymbolKind::isClassLike(full->kind))
        return out;
    // Filled with an empty filter, the list holds the class's members in declaration order, each
    // paired with its body if one was found.
    ClassMemberList members(db, db.indexes().allSymbols.page(), *symbol.database->owner(),
                            symbol.recordOffset, ClassMemberList::DeclarationOrder, true);
    members.fill(FilterFinder(""));
    // Unlike CollectMissingBodies, this loop neither skips pure declarations nor merges duplicate
    // signatures. The class record read above is the owner.
    for (const ClassMemberList::Member& m : members.members())
        if (m.member->kind == LocalSymbolKind::FuncSpec && !m.body)
            appendBody(*m.member, full.get(), options, out);
    return out;
}
