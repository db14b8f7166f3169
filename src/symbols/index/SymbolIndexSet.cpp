/*
 * Sorts a file's symbols into one set's indexes: all symbols, types, top-level types and the
 * namespace tree, by the bits from indexBitsOf. An update of a file runs removeFile, or beginFile
 * for a file with no entries yet, then addFile. endUpdate then merges what the indexes queued and
 * finishes the namespace tree. The class hierarchy is only cleared here, never filled.
 */
#include "symbols/index/SymbolIndexSet.h"

#include "symbols/ProjectFile.h"
#include "symbols/model/LocalSymbolContainer.h"

namespace {

bool isIndexedType(int kind) {
    return LocalSymbolKind::isClassLike(kind) || kind == LocalSymbolKind::Enum ||
           kind == LocalSymbolKind::Delegate;
}

} // namespace

void SymbolIndexSet::removeFile(int32_t fileId) {
    allSymbols.removeFile(fileId);
    types.removeFile(fileId);
    topLevelTypes.removeFile(fileId);
    namespaces.removeFile(fileId);
}

void SymbolIndexSet::beginFile(int32_t fileId) {
    allSymbols.beginFile(fileId);
    types.beginFile(fileId);
    topLevelTypes.beginFile(fileId);
    namespaces.beginFile(fileId);
}

// Examples: a struct whose parent is a namespace gives 7, a class nested in a class gives 3, and a
// function gives 1. A using-namespace line, an include line or a symbol without a record gives 0.
unsigned SymbolIndexSet::indexBitsOf(const LocalSymbol& symbol) {
    const int kind = symbol.kind;
    if (!LocalSymbolKind::isValid(kind) || kind == LocalSymbolKind::UsingNamespace ||
        kind == LocalSymbolKind::FileInclude || symbol.recordOffset < 0)
        return 0;
    if (!isIndexedType(kind))
        return Indexed;
    // Top level means no parent object and no parent record (offset -1), or a parent of namespace
    // kind.
    const bool topLevel = (!symbol.parent && symbol.parentOffset == -1) ||
                          (symbol.parent && symbol.parent->kind == LocalSymbolKind::Namespace);
    return Indexed | Type | (topLevel ? unsigned(TopLevelType) : 0u);
}

void SymbolIndexSet::addNamespacesTo(NamespaceDatabase& namespaces,
                                     const LocalSymbolContainer& container,
                                     const SymbolTableLookup& files) {
    // Namespaces first: a container sorted by name may list a type before
    // the namespace that holds it.
    for (const auto& symbol : container)
        if (symbol->kind == LocalSymbolKind::Namespace && symbol->recordOffset >= 0)
            namespaces.addNamespace(*symbol);
    for (const auto& symbol : container) {
        // A top-level type with a parent object has a namespace as that parent. Without one, it
        // sits in the global scope.
        if (!(indexBitsOf(*symbol) & TopLevelType))
            continue;
        if (symbol->parent)
            namespaces.addTypeInNamespace(*symbol, *symbol->parent, files);
        else
            namespaces.addGlobalType(*symbol, files);
    }
}

// The file argument is not read. Namespaces go in before the other indexes.
void SymbolIndexSet::addFile(const ProjectFile&, const LocalSymbolContainer& container,
                             const SymbolTableLookup& files) {
    addNamespaces(container, files);
    for (const auto& symbol : container) {
        const unsigned bits = indexBitsOf(*symbol);
        if (bits & Type)
            types.add(*symbol, files);
        if (bits & TopLevelType)
            topLevelTypes.add(*symbol, files);
        if (bits & Indexed)
            allSymbols.add(*symbol, files);
    }
}

void SymbolIndexSet::endUpdate() {
    allSymbols.endUpdate();
    types.endUpdate();
    topLevelTypes.endUpdate();
    namespaces.finish();
}

void SymbolIndexSet::clear() {
    allSymbols.clear();
    types.clear();
    topLevelTypes.clear();
    // Unlike removeFile and beginFile, clearing also empties the class hierarchy.
    classes.clear();
    namespaces.clear();
}
