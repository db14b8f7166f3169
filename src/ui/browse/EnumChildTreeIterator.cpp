/*
 * Lists an enum's constants by reading the enum's record once in the constructor and keeping its
 * children's record offsets; each row's node is read from the file at the stored offset when the
 * tree first asks for it.
 */
#include "ui/browse/EnumChildTreeIterator.h"

#include "symbols/ProjectFile.h"

EnumChildTreeIterator::EnumChildTreeIterator(ContextPanel& panel, ProjectFileDatabase& db,
                                             ProjectFile& file, int32_t enumOffset)
    : IndexedNodeTreeIterator(panel, db, false), rows_(panel, db), file_(file) {
    std::unique_ptr<LocalSymbol> e = file.symbols().readSymbol(enumOffset);
    // An unreadable enum record leaves the list empty, so rowCount() is zero and the level shows
    // no rows.
    if (!e)
        return;
    // Children with a negative record offset are skipped, so row numbers count only the kept
    // constants.
    for (const LocalSymbolChild& child : e->children)
        if (child.recordOffset >= 0)
            constants_.push_back(child.recordOffset);
}

std::unique_ptr<BasicSymbol> EnumChildTreeIterator::makeNodeAt(size_t index) {
    return std::make_unique<BasicSymbol_LocalSymbol>(rows_, rows_.read(&file_, constants_[index]));
}
