// EnumChildTreeIterator: the constants of an enum, in the order the file
// declares them, each labelled with its name alone.
//
//   EnumChildTreeIterator constants(panel, db, file, colorOffset);   // Red, Green, Blue
#pragma once

#include "ui/browse/NodeTreeIterator.h"

#include <vector>

class EnumChildTreeIterator : public NodeListTreeIterator {
public:
    // `file` (borrowed from `db`) holds the enum's record at `enumOffset`.
    EnumChildTreeIterator(ContextPanel& panel, ProjectFileDatabase& db, ProjectFile& file,
                          int32_t enumOffset);

protected:
    void seek(int index) override { at_ = index < 0 ? 0 : static_cast<size_t>(index); }
    void advance() override { ++at_; }
    bool atEnd() const override { return at_ >= constants_.size(); }
    int rowCount() const override { return static_cast<int>(constants_.size()); }
    std::unique_ptr<BasicSymbol> makeNode() override;

private:
    SymbolRowService rows_;
    ProjectFile& file_;
    std::vector<int32_t> constants_; // record offsets
    size_t at_ = 0;
};
