/*
 * Answers name lookups against one GlobalIndexPage. findExact and findClass scan the page's range
 * for a name and test each entry's sort key. resolve builds candidate scopes from the innermost
 * context outward, then the outer part alone, then the file's using directives above the given
 * line, and asks findExact for each. usingsOf reads a file's symbol table once and caches its
 * using directives per file in a mutable map. findCounterpart and findBody pair function bodies
 * with declarations through findPartner, which prefers the match whose folder is nearest the
 * caller's file.
 */
#include "symbols/index/SymbolResolver.h"

#include "symbols/index/FunctionSignature.h"
#include "symbols/index/ProjectFileDatabase.h"
#include "symbols/model/EncodedText.h"
#include "symbols/model/LocalSymbol_FuncBase.h"

namespace {

using EncodedText::kScopeSeparatorText;

// Counts leading positions whose characters have equal NameOrder::rank, not equal bytes; it stops
// at the shorter text, so an empty folder gives 0.
size_t commonPrefixNoCase(std::string_view a, std::string_view b) {
    size_t n = 0;
    while (n < a.size() && n < b.size() && NameOrder::rank(a[n]) == NameOrder::rank(b[n]))
        ++n;
    return n;
}

// Among the functions of `kind` named like `g`: those with g's signature key
// (FunctionSignature.h), the one whose file's folder is nearest `file`'s;
// else (with `fallback`) the first whose scope equals g's.
std::optional<GlobalIndexEntry> findPartner(const ProjectFileDatabase& files,
                                            const GlobalIndexPage& allSymbols, const LocalSymbol& g,
                                            const ProjectFile& file, int kind, bool fallback) {
    // Only kinds built on LocalSymbol_FuncBase have a signature key, and the cast below is valid
    // only for those.
    if (!LocalSymbolKind::isFunction(g.kind))
        return std::nullopt;
    StringX key;
    functionSignatureKey(static_cast<const LocalSymbol_FuncBase&>(g), key);
    std::string_view folder = file.info().GetFolder().view();
    std::optional<GlobalIndexEntry> sameScope;
    std::optional<GlobalIndexEntry> best;
    size_t bestPrefix = 0;
    // Entries in the range are checked again against the record itself, so the loop does not rely
    // on the range holding only g's name and kind.
    GlobalIndexRange range = allSymbols.exactRange(g.name(), files);
    StringX otherKey;
    for (uint32_t i = range.first; i < range.first + range.count; ++i) {
        GlobalIndexEntry e = allSymbols.nameEntryAt(i);
        const ProjectFile* other = files.fileById(e.fileId);
        // An entry whose file id no longer names a known file is skipped.
        if (!other)
            continue;
        RecordKey k = RecordKey::read(other->symbols().symbolTable(), e.recordOffset);
        if (k.kind != kind || k.name != g.name())
            continue;
        if (k.scope != g.scope())
            continue; // the key starts with the scope
        // The first entry matching kind, name and scope is kept before its signature is compared;
        // it becomes the fallback when no signature matches.
        if (!sameScope)
            sameScope = e;
        auto symbol = other->symbols().readSymbol(e.recordOffset);
        // A record that fails to read, or is not a function kind, is skipped before the cast.
        if (!symbol || !LocalSymbolKind::isFunction(symbol->kind))
            continue;
        functionSignatureKey(static_cast<const LocalSymbol_FuncBase&>(*symbol), otherKey);
        if (otherKey.view() != key.view())
            continue;
        size_t prefix = commonPrefixNoCase(folder, other->info().GetFolder().view());
        // Strict '>' keeps the earlier candidate on a tie. For a file in "src/ui/", a candidate in
        // "src/ui/" (prefix 7) beats one in "lib/" (prefix 0).
        if (!best || prefix > bestPrefix) {
            best = e;
            bestPrefix = prefix;
        }
    }
    if (best)
        return best;
    return fallback ? sameScope : std::nullopt;
}

} // namespace

// Returns the first entry of the range whose name and scope compare equal byte for byte; an empty
// scope matches only entries without a scope.
std::optional<GlobalIndexEntry> SymbolResolver::findExact(std::string_view name,
                                                          std::string_view scope) const {
    GlobalIndexRange range = page_.exactRange(name, files_);
    for (uint32_t i = range.first; i < range.first + range.count; ++i) {
        GlobalIndexEntry e = page_.nameEntryAt(i);
        GlobalIndexSortKey k = GlobalIndexPage::keyOf(e, files_);
        if (k.name == name && k.scope == scope)
            return e;
    }
    return std::nullopt;
}

// Scope is not compared: the first class-like entry of that name in range order wins.
std::optional<GlobalIndexEntry> SymbolResolver::findClass(std::string_view name) const {
    GlobalIndexRange range = page_.exactRange(name, files_);
    for (uint32_t i = range.first; i < range.first + range.count; ++i) {
        GlobalIndexEntry e = page_.nameEntryAt(i);
        GlobalIndexSortKey k = GlobalIndexPage::keyOf(e, files_);
        if (k.name == name && LocalSymbolKind::isClassLike(k.kind))
            return e;
    }
    return std::nullopt;
}

std::optional<GlobalIndexEntry> SymbolResolver::resolve(const ProjectFile& file,
                                                        const QualifiedNameSplit& name,
                                                        const std::vector<StringX>& context,
                                                        uint32_t line) const {
    StringX scope;
    // A globally qualified name skips the context walk and is looked up under its outer part
    // alone.
    if (!name.global) {
        // n counts down, so for context {A, B} the scopes tried are A 86 B and then A, each with
        // name.outer appended.
        for (size_t n = context.size(); n-- > 0;) {
            scope.clear();
            for (size_t i = 0; i <= n; ++i) {
                if (i > 0)
                    scope += kScopeSeparatorText;
                scope += context[i];
            }
            if (!name.outer.empty()) {
                scope += kScopeSeparatorText;
                scope += name.outer;
            }
            if (auto found = findExact(name.name, scope))
                return found;
        }
    }
    // With an empty outer part this looks the name up at global scope.
    if (auto found = findExact(name.name, name.outer))
        return found;
    if (line == 0)
        return std::nullopt;
    for (const UsingDirective& u : usingsOf(file)) {
        // Directives come in table order. The first one at or after `line` ends the search, so
        // only directives strictly above the reference count.
        if (u.line >= line)
            break;
        scope.assign(u.name);
        if (!name.outer.empty()) {
            scope += kScopeSeparatorText;
            scope += name.outer;
        }
        if (auto found = findExact(name.name, scope))
            return found;
    }
    return std::nullopt;
}

const std::vector<SymbolResolver::UsingDirective>&
SymbolResolver::usingsOf(const ProjectFile& file) const {
    // try_emplace adds an empty vector on the first call; a file without using directives caches
    // that empty vector and is not scanned again.
    auto [at, added] = usings_.try_emplace(&file);
    if (!added)
        return at->second;
    const SymbolBuffer& table = file.symbols().symbolTable();
    uint32_t pos = 0;
    // Each record starts with a two-byte little-endian length that covers the whole record. The
    // scan stops at a length below 7 or one that runs past the table, keeping the directives
    // already found. Example: lengths 20 and 12 put records at 0 and 20, and the next is read at
    // 32.
    while (pos + 7 <= table.size()) {
        uint32_t length = table.data()[pos] | (uint32_t(table.data()[pos + 1]) << 8);
        if (length < 7 || pos + length > table.size())
            break;
        RecordKey k = RecordKey::read(table, int32_t(pos));
        if (k.kind == LocalSymbolKind::UsingNamespace)
            at->second.push_back({k.line, k.name});
        pos += length;
    }
    return at->second;
}

// Fallback is on here, so a body whose signature matches no declaration still gets the first
// declaration with the same name and scope.
std::optional<GlobalIndexEntry>
SymbolResolver::findCounterpart(const ProjectFileDatabase& files, const GlobalIndexPage& allSymbols,
                                const GlobalIndexPage& topLevelTypes, const LocalSymbol& function,
                                const ProjectFile& file) {
    if (function.kind == LocalSymbolKind::FuncBody) {
        if (auto found =
                findPartner(files, allSymbols, function, file, LocalSymbolKind::FuncSpec, true))
            return found;
        // A body with no parent record and a non-empty scope is looked up as its class in
        // topLevelTypes. Only the scope's last part is matched; the earlier parts are not
        // compared.
        if (function.parentOffset == -1 && !function.scope().empty()) {
            // The class is the scope's last part ("N" 86 "C" names class C).
            std::string_view scope = function.scope();
            size_t cut = scope.rfind(EncodedText::kScopeSeparator);
            std::string_view cls = cut == std::string_view::npos ? scope : scope.substr(cut + 1);
            return SymbolResolver(files, topLevelTypes).findClass(cls);
        }
        return std::nullopt;
    }
    if (function.kind == LocalSymbolKind::FuncSpec)
        return findPartner(files, allSymbols, function, file, LocalSymbolKind::FuncBody, true);
    return std::nullopt;
}

std::optional<GlobalIndexEntry> SymbolResolver::findBody(const ProjectFileDatabase& files,
                                                         const GlobalIndexPage& allSymbols,
                                                         const LocalSymbol& declaration,
                                                         const ProjectFile& file) {
    if (declaration.kind != LocalSymbolKind::FuncSpec)
        return std::nullopt;
    // Fallback is off, so a declaration whose bodies differ in signature gets none, unlike
    // findCounterpart.
    return findPartner(files, allSymbols, declaration, file, LocalSymbolKind::FuncBody, false);
}
