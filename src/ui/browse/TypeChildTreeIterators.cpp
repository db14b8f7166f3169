/*
 * Builds the child rows of functions, typed symbols and typedefs. Each constructor gathers type
 * names from the declaration into a std::set, which drops repeats and sorts them. resolve then
 * turns each name into a node in that order. A name is looked up first in the types index and then
 * among all symbols. When neither has it, the name becomes a plain text row with the
 * unresolved-type icon.
 */
#include "ui/browse/TypeChildTreeIterators.h"

#include "symbols/ProjectFile.h"
#include "symbols/index/NameOrder.h"
#include "symbols/index/ProjectFileDatabase.h"
#include "symbols/model/EncodedText.h"
#include "symbols/model/LocalSymbol_FuncBase.h"
#include "symbols/model/LocalSymbol_Typedef.h"
#include "symbols/model/SimpleTypeLocalSymbol.h"
#include "ui/browse/SymbolIcons.h"

#include <optional>

namespace {

// The first entry of `page` named exactly `name`.
std::optional<GlobalIndexEntry> findByName(const ProjectFileDatabase& db,
                                           const GlobalIndexPage& page, std::string_view name) {
    // The index range may hold more than exact matches, so each entry is confirmed by reading its
    // record's name from its file's table. Entries whose file is gone are skipped, and the first
    // confirmed entry wins.
    const GlobalIndexRange range = page.exactRange(name, db);
    for (uint32_t i = range.first; i < range.first + range.count; ++i) {
        const GlobalIndexEntry entry = page.nameEntryAt(i);
        const ProjectFile* file = db.fileById(entry.fileId);
        if (file && RecordKey::read(file->symbols().symbolTable(), entry.recordOffset).name == name)
            return entry;
    }
    return std::nullopt;
}

} // namespace

TypeRowsTreeIterator::TypeRowsTreeIterator(ContextPanel& panel, ProjectFileDatabase& db)
    : BasicSymbolTreeIterator(panel, db, nullptr) {}

void TypeRowsTreeIterator::addEnclosingClass(std::set<std::string>& names, std::string_view scope) {
    if (scope.empty())
        return;
    // Takes the text after the last scope separator, or all of it when there is none; a scope that
    // ends in a separator gives an empty name, which is not added.
    const size_t last = scope.rfind(EncodedText::kScopeSeparator);
    std::string_view name = last == std::string_view::npos ? scope : scope.substr(last + 1);
    if (!name.empty())
        names.emplace(name);
}

void TypeRowsTreeIterator::addReference(std::set<std::string>& names, std::string_view text) {
    // Only the first bracketed type in the text counts; text without one adds nothing.
    if (std::string_view name = EncodedText::firstTypeReference(text); !name.empty())
        names.emplace(name);
}

void TypeRowsTreeIterator::resolve(const std::set<std::string>& names) {
    // A service over the same panel and database reads each found entry into a row.
    SymbolRowService rows(panel_, db_);
    for (const std::string& name : names) {
        std::optional<GlobalIndexEntry> found = findByName(db_, db_.indexes().types.page(), name);
        if (!found)
            found = findByName(db_, db_.indexes().allSymbols.page(), name);
        if (found)
            nodes().push_back(std::make_unique<BasicSymbol_LocalSymbol>(rows, rows.read(*found)));
        else
            nodes().push_back(
                std::make_unique<BasicSymbol_StaticString>(StringX(name), RowIcon::UnresolvedType));
    }
}

FuncBaseChildTreeIterator::FuncBaseChildTreeIterator(ContextPanel& panel, ProjectFileDatabase& db,
                                                     const LocalSymbol_FuncBase& function)
    : TypeRowsTreeIterator(panel, db) {
    std::set<std::string> names;
    // Names are only gathered in this order; the set sorts them, so the class need not end up as
    // the first row.
    addEnclosingClass(names, function.scope());
    addReference(names, function.returnType);
    const std::string_view params = function.params();
    // The parameter list is split at each separator in the same way as the row service does when
    // it decides whether a function has children.
    size_t start = 0;
    for (;;) {
        const size_t end = params.find(EncodedText::kParamSeparator, start);
        addReference(names, params.substr(start, end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    resolve(names);
}

SimpleTypeChildTreeIterator::SimpleTypeChildTreeIterator(ContextPanel& panel,
                                                         ProjectFileDatabase& db,
                                                         const SimpleTypeLocalSymbol& symbol)
    : TypeRowsTreeIterator(panel, db) {
    std::set<std::string> names;
    // A typed symbol also lists its enclosing class, taken from its scope.
    addEnclosingClass(names, symbol.scope());
    addReference(names, symbol.type);
    resolve(names);
}

TypedefChildTreeIterator::TypedefChildTreeIterator(ContextPanel& panel, ProjectFileDatabase& db,
                                                   const LocalSymbol_Typedef& symbol)
    : TypeRowsTreeIterator(panel, db) {
    std::set<std::string> names;
    // A typedef adds no enclosing class, only the type it aliases.
    addReference(names, symbol.aliasedType);
    resolve(names);
}
