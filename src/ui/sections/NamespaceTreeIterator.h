// NamespaceTreeIterator: the namespace tree as rows.
//
// The section of the solution view is built on the root namespace and lists
// "[Global Types]" (when types are declared outside every namespace) and the
// namespaces below the root. A namespace row expands to its own namespaces
// and then its types; "[Global Types]" to the types of the root. What the
// filter does:
//
//   without any word                 the tree, as above
//   any other filter, below the root the same
//   any other filter, at the root    flat mode: every namespace whose full
//                                    name the filter accepts, with that name
//                                    in grey ("detail  -  boost.asio.detail");
//                                    no "[Global Types]", no types
//
//   NamespaceTreeIterator namespaces(panel, db, db.workspaceView().indexes().namespaces);
#pragma once

#include "ui/browse/NodeTreeIterator.h"

#include <memory>
#include <vector>

class GlobalIndexTreeIterator;
class NamespaceDatabase;
class NamespaceSymbol;

// What the level of a namespace lists; by default both its namespaces and
// its types ("[Global Types]" lists types only).
struct NamespaceListing {
    bool namespaces = true;
    bool types = true;
};

class NamespaceTreeIterator : public NodeListTreeIterator {
public:
    // The section: the root of `namespaces`, listing namespaces only.
    NamespaceTreeIterator(ContextPanel& panel, ProjectFileDatabase& db,
                          const NamespaceDatabase& namespaces);
    // The level of a namespace row (both lists) or of "[Global Types]" (types only).
    NamespaceTreeIterator(ContextPanel& panel, ProjectFileDatabase& db,
                          const NamespaceDatabase& namespaces, const NamespaceSymbol& ns,
                          NamespaceListing listing = {});
    ~NamespaceTreeIterator() override;

    void reset() override;
    BasicSymbol* currentNode() override;

    static constexpr std::string_view kGlobalTypes = "[Global Types]";

protected:
    void seek(int index) override;
    void advance() override;
    bool atEnd() const override { return at_ >= rowTotal(); }
    int rowCount() const override { return static_cast<int>(rowTotal()); }
    std::unique_ptr<BasicSymbol> makeNode() override;

private:
    void fill();
    size_t typesStart() const { return (globalTypesRow_ ? 1 : 0) + namespaces_.size(); }
    size_t rowTotal() const { return typesStart() + typeCount_; }

    const NamespaceDatabase& database_;
    const NamespaceSymbol& ns_;
    NamespaceListing listing_;
    bool section_;
    bool flat_ = false;
    bool globalTypesRow_ = false;
    std::vector<const NamespaceSymbol*> namespaces_;
    std::unique_ptr<GlobalIndexTreeIterator> types_; // null when types are not listed
    size_t typeCount_ = 0;
    size_t at_ = 0;
};
