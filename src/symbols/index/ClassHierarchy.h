// The class hierarchy: every class-like type under its base classes, the
// classes without bases under a root.
//
//   ClassHierarchy h;
//   h.rebuild(indexes.types.page(), files);
//   for (ClassReference* c : h.root().derived) ...
//
// A base that resolves to no known type becomes a reference that is not
// `defined`, listed where it was named. References never survive a rebuild.
//
// Classes on an inheritance cycle (class A : B, class B : A) have bases, yet
// no path from the root leads to them: rebuild puts one class of each such
// cycle (the first in name order) under the root as well, so that every
// reference is reachable from the root. Walks over the hierarchy must then
// expect to meet a reference again below itself.
#pragma once

#include "core/StringX.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

class FilterFinder;
class GlobalIndexPage;
class ProjectFileDatabase;

struct ClassReference {
    StringX name;
    StringX scope;
    bool defined = false;
    int32_t fileId = 0;
    int32_t recordOffset = -1;
    std::vector<ClassReference*> derived; // name order
    std::vector<ClassReference*> bases;   // base-list order

    // scope 0x86 name; the name alone when the scope is empty.
    StringX qualifiedName() const;
};

class ClassHierarchy {
public:
    ClassHierarchy() = default;
    virtual ~ClassHierarchy() = default;
    ClassHierarchy(const ClassHierarchy&) = delete;
    ClassHierarchy& operator=(const ClassHierarchy&) = delete;

    void clear();
    void rebuild(const GlobalIndexPage& types, const ProjectFileDatabase& files);
    ClassReference* findOrCreate(std::string_view name, std::string_view scope);
    // derived goes into base's `derived` in name order (before the first
    // entry whose name is not less); base to derived's `bases`.
    static void link(ClassReference* derived, ClassReference* base);

    const ClassReference& root() const { return root_; }
    ClassReference& root() { return root_; }
    bool dirty() const { return dirty_; }
    void setDirty(bool dirty) { dirty_ = dirty; }
    size_t referenceCount() const { return all_.size(); }

private:
    // A reference's identity: views of its own scope and name.
    struct Key {
        std::string_view scope;
        std::string_view name;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };

    // Puts every `derived` list (the root's included) in link's order at once.
    void sortDerivedLists();
    // Adds the entry class of every inheritance cycle to the root's derived.
    void attachCycles();

    ClassReference root_;
    bool dirty_ = false;
    std::vector<std::unique_ptr<ClassReference>> all_;        // every reference but the root
    std::unordered_map<Key, ClassReference*, KeyHash> byKey_; // while building only
};

// The `derived` of one reference.
class ClassReferenceIterator_Full {
public:
    explicit ClassReferenceIterator_Full(const ClassReference& ref) : ref_(ref) {}
    void first() { index_ = 0; }
    void setPosition(int n) { index_ = n < 0 ? 0 : size_t(n); }
    void next() { ++index_; }
    bool isDone() const { return index_ >= ref_.derived.size(); }
    int count() const { return int(ref_.derived.size()); }
    const ClassReference& current() const { return *ref_.derived[index_]; }

private:
    const ClassReference& ref_;
    size_t index_ = 0;
};

// A list of references collected at construction.
class ClassReferenceIterator_List {
public:
    void first() { index_ = 0; }
    void setPosition(int n) { index_ = n < 0 ? 0 : size_t(n); }
    void next() { ++index_; }
    bool isDone() const { return index_ >= found_.size(); }
    int count() const { return int(found_.size()); }
    const ClassReference& current() const { return *found_[index_]; }

protected:
    std::vector<const ClassReference*> found_;
    size_t index_ = 0;
};

// The `derived` of one reference that the finder accepts (qualified mode).
class ClassReferenceIterator_ChildFilter : public ClassReferenceIterator_List {
public:
    ClassReferenceIterator_ChildFilter(const ClassReference& ref, const FilterFinder& finder);
};

// Every reference below one reference, depth first, that the finder accepts;
// each once even when reachable along several paths.
class ClassReferenceIterator_NestedFilter : public ClassReferenceIterator_List {
public:
    ClassReferenceIterator_NestedFilter(const ClassReference& ref, const FilterFinder& finder);
};
