/*
 * Moves along rows in order across all sections. The constructor locates the first row through the
 * rows and records where that section ends. advance steps the current section's walk and, when
 * that section runs out, moves on to the next section that has rows.
 */
#include "ui/tree/LiteTreeRowWalker.h"

LiteTreeRowWalker::LiteTreeRowWalker(LiteTreeRows& rows, int firstRow) : rows_(rows) {
    size_t index = 0;
    section_ = rows_.locate(firstRow, &index);
    if (!section_)
        return;
    row_ = firstRow;
    sectionIndex_ = index;
    sectionEnd_ = rows_.sectionStart(index) + section_->visibleRows();
}

void LiteTreeRowWalker::advance() {
    if (!section_)
        return;
    ++row_;
    if (section_->advance())
        return;
    // The next section that has rows.
    for (size_t next = sectionIndex_ + 1; next < rows_.sectionCount(); ++next) {
        LiteTreeSectionIterator& candidate = rows_.section(next);
        if (candidate.locate(0)) {
            section_ = &candidate;
            sectionIndex_ = next;
            // row_ was already incremented, so it is the new section's first row, and the section
            // ends that many rows later.
            sectionEnd_ = row_ + candidate.visibleRows();
            return;
        }
    }
    section_ = nullptr;
}
