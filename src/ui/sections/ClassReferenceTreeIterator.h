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

class ClassReferenceTreeIterator : public NodeListTreeIterator {
public:
    // `root`: whether `ref` is the root of the hierarchy (the section).
    ClassReferenceTreeIterator(ContextPanel& panel, ProjectFileDatabase& db,
                               const ClassReference& ref, bool root);

    void reset() override;

protected:
    void seek(int index) override { at_ = index < 0 ? 0 : static_cast<size_t>(index); }
    void advance() override { ++at_; }
    bool atEnd() const override { return at_ >= rowTotal(); }
    int rowCount() const override { return static_cast<int>(rowTotal()); }
    std::unique_ptr<BasicSymbol> makeNode() override;

private:
    void fill();
    size_t rowTotal() const { return classes_.size() + (selfRow_ ? 1 : 0); }

    SymbolRowService rows_;
    const ClassReference& ref_;
    bool root_;
    bool selfRow_;
    std::vector<const ClassReference*> classes_;
    size_t at_ = 0;
};
