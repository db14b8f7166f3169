// EnumChildTreeIterator: the constants of an enum, in the order the file
// declares them, each labelled with its name alone.
//
//   EnumChildTreeIterator constants(panel, db, file, colorOffset);   // Red, Green, Blue
#pragma once

#include "ui/browse/NodeTreeIterator.h"

#include <vector>

class EnumChildTreeIterator : public IndexedNodeTreeIterator {
public:
    // `file` (borrowed from `db`) holds the enum's record at `enumOffset`.
    EnumChildTreeIterator(ContextPanel& panel, ProjectFileDatabase& db, ProjectFile& file,
                          int32_t enumOffset);

protected:
    int rowCount() const override { return static_cast<int>(constants_.size()); }
    std::unique_ptr<BasicSymbol> makeNodeAt(size_t index) override;

private:
    SymbolRowService rows_;
    ProjectFile& file_;
    std::vector<int32_t> constants_; // record offsets
};
