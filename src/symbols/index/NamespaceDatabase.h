// The namespace tree: every namespace declared in the indexed files, with
// the types declared directly in it.
//
//   ns.removeFile(id);           // then, for the file's symbols:
//   ns.addNamespace(nsSymbol);   // "A" 86 "B": creates A and A.B as needed
//   ns.addTypeInNamespace(type, nsSymbol, files);
//   ns.finish();                 // drops namespaces no file declares any more
//
// A namespace lives while some file declares it or it has child namespaces.
//
// A file whose symbol table has not been read yet (taken from a cache and
// read on first use) can be deferred: its namespaces are added, through the
// loader, the first time the tree is read or another file changes it.
//
//   ns.defer(id, loader);        // nothing read yet
//   ns.root();                   // loader(ns, id) ran first
#pragma once

#include "core/StringX.h"
#include "symbols/index/GlobalIndexPage.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class FilterFinder;

class NamespaceSymbol {
public:
    NamespaceSymbol(std::string_view name, NamespaceSymbol* parent);
    virtual ~NamespaceSymbol() = default;

    const StringX& name() const { return name_; }
    NamespaceSymbol* parent() const { return parent_; }
    // Ancestors below the root and own name joined by ".".
    const StringX& displayName() const { return displayName_; }
    // Ordered by name, case-sensitive.
    const std::vector<std::unique_ptr<NamespaceSymbol>>& children() const { return children_; }
    const std::vector<int32_t>& fileIds() const { return fileIds_; }
    const GlobalIndexPage& types() const { return types_; }

private:
    friend class NamespaceDatabase;
    NamespaceSymbol* findChild(std::string_view name) const;

    StringX name_;
    NamespaceSymbol* parent_;
    StringX displayName_;
    std::vector<std::unique_ptr<NamespaceSymbol>> children_;
    std::vector<int32_t> fileIds_;
    GlobalIndexPage types_;
};

class NamespaceDatabase {
public:
    NamespaceDatabase();
    virtual ~NamespaceDatabase() = default;

    // Adds a file's namespaces (beginFile, addNamespace, ...) when called.
    using DeferredLoader = std::function<void(NamespaceDatabase&, int32_t fileId)>;

    void removeFile(int32_t fileId);
    // Queues a file to be added by `loader` (the same one for every file)
    // before the tree is next read or changed.
    void defer(int32_t fileId, DeferredLoader loader);
    bool hasDeferred() const { return !deferred_.empty(); }
    // Begins the update of a file known to have no entries yet.
    void beginFile(int32_t fileId) { currentFileId_ = fileId; }
    void addNamespace(const LocalSymbol& ns);
    void addGlobalType(const LocalSymbol& type, const SymbolTableLookup& files);
    // False (nothing added) when the namespace is not recorded.
    bool addTypeInNamespace(const LocalSymbol& type, const LocalSymbol& ns,
                            const SymbolTableLookup& files);
    void finish();
    void clear();

    // The namespace with these qualified name parts, or null; no parts: root.
    NamespaceSymbol* find(const std::vector<std::string_view>& parts) const;
    const NamespaceSymbol& root() const {
        settle();
        return *root_;
    }
    // Every namespace but the root, by display name (case-sensitive).
    const std::vector<NamespaceSymbol*>& allNamespaces() const {
        settle();
        return all_;
    }

private:
    // Adds the deferred files now. The tree's own object is never const, so
    // const readers may fill it in.
    void settle() const {
        if (!deferred_.empty())
            const_cast<NamespaceDatabase*>(this)->addDeferred();
    }
    void addDeferred();

    static std::vector<std::string_view> partsOf(const LocalSymbol& symbol);
    void forEach(NamespaceSymbol& ns, const auto& visit);

    std::unique_ptr<NamespaceSymbol> root_;
    std::vector<NamespaceSymbol*> all_;
    int32_t currentFileId_ = 0;
    std::vector<int32_t> deferred_;
    DeferredLoader loader_;
};

// The child namespaces of one namespace.
class ChildNamespaceIterator_Full {
public:
    explicit ChildNamespaceIterator_Full(const NamespaceSymbol& ns) : ns_(ns) {}
    void first() { index_ = 0; }
    void setPosition(int n) { index_ = n < 0 ? 0 : size_t(n); }
    void next() { ++index_; }
    bool isDone() const { return index_ >= ns_.children().size(); }
    int count() const { return int(ns_.children().size()); }
    const NamespaceSymbol& current() const { return *ns_.children()[index_]; }

private:
    const NamespaceSymbol& ns_;
    size_t index_ = 0;
};

// Every namespace whose display name the finder accepts in qualified mode.
class ChildNamespacesIterator_FlatFilter {
public:
    ChildNamespacesIterator_FlatFilter(const NamespaceDatabase& db, const FilterFinder& finder);
    void first() { index_ = 0; }
    void setPosition(int n) { index_ = n < 0 ? 0 : size_t(n); }
    void next() { ++index_; }
    bool isDone() const { return index_ >= found_.size(); }
    int count() const { return int(found_.size()); }
    const NamespaceSymbol& current() const { return *found_[index_]; }

private:
    std::vector<const NamespaceSymbol*> found_;
    size_t index_ = 0;
};
