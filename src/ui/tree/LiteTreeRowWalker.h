// LiteTreeRowWalker: consecutive rows across the sections, for drawing,
// searching and printing. It moves the sections' walks; whatever else
// positioned them must locate again afterwards.
//
//   for (LiteTreeRowWalker row(rows, top); row.valid() && row.row() < end; row.advance())
//       draw(row.row(), row.section().depth(), row.section().iterator());
#pragma once

#include "ui/tree/LiteTreeRows.h"

class LiteTreeRowWalker {
public:
    LiteTreeRowWalker(LiteTreeRows& rows, int firstRow);

    bool valid() const { return section_ != nullptr; }
    int row() const { return row_; }
    size_t sectionIndex() const { return sectionIndex_; }
    LiteTreeSectionIterator& section() const { return *section_; }
    bool isLastInSection() const { return row_ == sectionEnd_ - 1; }
    void advance();

private:
    LiteTreeRows& rows_;
    LiteTreeSectionIterator* section_ = nullptr;
    size_t sectionIndex_ = 0;
    int sectionEnd_ = 0; // the row after the section's last
    int row_ = 0;
};
