// ClassReferenceTreeIterator: the class hierarchy as rows.
//
// The section is built on the hierarchy's root and lists the classes that
// name no known base. A class row expands to the classes derived from it
// and then, when the class is known as a symbol, one row for the class
// itself, which expands to its members. Icons: 73 for a known class with
// derived classes, 75 for one without, 74 for a base name that resolved to
// no class. What the filter does:
//
//   without any word                 the hierarchy, as above
//   any other filter, at the root    every class whose qualified name it
//                                    accepts, at any depth, each once
//   any other filter, below the root the derived classes it accepts
//
//   ClassReferenceTreeIterator classes(panel, db, view.indexes().classes.root(), true);
//
// The references belong to the hierarchy, which is rebuilt only between a
// tree snapshot and a refresh; the iterator reads them at each reset.
#pragma once

#include "ui/browse/NodeTreeIterator.h"

#include <vector>

struct ClassReference;

class ClassReferenceTreeIterator : public IndexedNodeTreeIterator {
public:
    // `root`: whether `ref` is the root of the hierarchy (the section).
    ClassReferenceTreeIterator(ContextPanel& panel, ProjectFileDatabase& db,
                               const ClassReference& ref, bool root);

    void reset() override;

protected:
    int rowCount() const override { return static_cast<int>(classes_.size() + (selfRow_ ? 1 : 0)); }
    std::unique_ptr<BasicSymbol> makeNodeAt(size_t index) override;

private:
    void fill();

    SymbolRowService rows_;
    const ClassReference& ref_;
    bool root_;
    bool selfRow_;
    std::vector<const ClassReference*> classes_;
};
