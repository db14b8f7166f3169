// ClassChildTreeIterator: what a class row expands to: "Base Types" and
// "Derived Types" when they apply, then the members of the class.
//
// The members are sorted by the group-members option and filtered by the
// member filter; each declaration carries its body when one is defined (its
// row then leads to the body first). Only with an empty member filter do the
// two nodes come first:
//
//   "Base Types" (76)     one row per base in source order, resolved from the
//                         class's file and scope before the class's line; a
//                         base that resolves to nothing shows its text (72)
//   "Derived Types" (73)  the classes (not structs, unions or interfaces)
//                         declared at namespace level whose base list names
//                         this class; "Shape" and "geo::Shape" both name
//                         geo::Shape, comparing from the last part backwards
//
//   ClassChildTreeIterator members(panel, db, file, shapeOffset, "");
#pragma once

#include "symbols/index/GlobalIndexArray.h"
#include "ui/browse/NodeTreeIterator.h"

#include <optional>
#include <string_view>
#include <vector>

class ClassChildTreeIterator : public IndexedNodeTreeIterator {
public:
    // `file` (borrowed from `db`) holds the class's record at `classOffset`.
    ClassChildTreeIterator(ContextPanel& panel, ProjectFileDatabase& db, ProjectFile& file,
                           int32_t classOffset, std::string_view memberFilter);

    // The member rows, without the two nodes.
    int memberCount() const { return static_cast<int>(members_.size()); }
    BasicSymbol* currentNode() override;

    // Whether `baseText` (parts separated by 0x86) names the class whose
    // qualified name is `classQualified`. Exposed for testing.
    static bool baseNamesClass(std::string_view baseText, std::string_view classQualified);

protected:
    int rowCount() const override { return static_cast<int>(nodes_.size() + members_.size()); }
    std::unique_ptr<BasicSymbol> makeNodeAt(size_t index) override;

private:
    struct Member {
        int32_t recordOffset;
        std::optional<GlobalIndexEntry> body;
    };
    void addBaseTypes(const LocalSymbol& cls);
    void addDerivedTypes(const LocalSymbol& cls);

    SymbolRowService rows_;
    ProjectFile& file_;
    BasicSymbolArray nodes_; // "Base Types", "Derived Types"
    std::vector<Member> members_;
};
