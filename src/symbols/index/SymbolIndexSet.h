// SymbolIndexSet: the indexes over one set of files (the whole database, or
// one view): all symbols, types, top-level types, the class hierarchy and
// the namespace tree.
//
//   set.removeFile(id);                   // a file's entries out...
//   set.addFile(file, container, files);  // ...its new symbols in
//   set.endUpdate();
#pragma once

#include "symbols/index/ClassHierarchy.h"
#include "symbols/index/GlobalIndexDatabase.h"
#include "symbols/index/NamespaceDatabase.h"

class LocalSymbol;
class LocalSymbolContainer;
class ProjectFile;
class ProjectFileDatabase;

class SymbolIndexSet {
public:
    SymbolIndexSet() = default;
    virtual ~SymbolIndexSet() = default;
    SymbolIndexSet(const SymbolIndexSet&) = delete;
    SymbolIndexSet& operator=(const SymbolIndexSet&) = delete;

    // What the indexes make of a symbol: nothing, or a mix of these bits.
    enum IndexBits : unsigned { Indexed = 1, Type = 2, TopLevelType = 4 };
    static unsigned indexBitsOf(const LocalSymbol& symbol);

    void removeFile(int32_t fileId);
    // Begins the update of a file that has no entries yet (a first load).
    void beginFile(int32_t fileId);
    // Indexes the stored symbols of `container` (those of `file`). Kinds
    // outside 1 to 19 and #include lines are not indexed.
    void addFile(const ProjectFile& file, const LocalSymbolContainer& container,
                 const SymbolTableLookup& files);
    // The namespace part of addFile alone: a bulk build queues the index
    // entries elsewhere (GlobalIndexBulkBuild.h).
    void addNamespaces(const LocalSymbolContainer& container, const SymbolTableLookup& files) {
        addNamespacesTo(namespaces, container, files);
    }
    // The same into any namespace tree (a deferred file's, NamespaceDatabase.h).
    static void addNamespacesTo(NamespaceDatabase& namespaces,
                                const LocalSymbolContainer& container,
                                const SymbolTableLookup& files);
    // Merges the queued entries and tidies the namespace tree.
    void endUpdate();
    void clear();

    GlobalIndexDatabase allSymbols; // every kind but #include
    GlobalIndexDatabase types;      // kinds 3, 4, 5, 6, 8, 11
    GlobalIndexDatabase topLevelTypes;
    ClassHierarchy classes;
    NamespaceDatabase namespaces;
};
