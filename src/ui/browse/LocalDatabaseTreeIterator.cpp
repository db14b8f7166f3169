/*
 * Lists the symbols of one file by walking an iterator over the file's symbol table. Each reset
 * replaces that walker with a full or a filtering one, chosen by whether the filter has any word,
 * and each row's node is read from the record the walker stands on.
 */
#include "ui/browse/LocalDatabaseTreeIterator.h"

#include "symbols/ProjectFile.h"
#include "ui/browse/FilterTests.h"

LocalDatabaseTreeIterator::LocalDatabaseTreeIterator(ContextPanel& panel, ProjectFileDatabase& db,
                                                     ProjectFile& file)
    : NodeListTreeIterator(panel, db, true), rows_(panel, db), file_(file),
      records_(std::make_unique<LocalDatabaseIterator_Full>(file.symbols())) {
    records_->first();
}

void LocalDatabaseTreeIterator::reset() {
    // Drops the kept node first, since it came from the walker about to be replaced.
    sourceChanged();
    // A filter without any word (such as "*") accepts every symbol, so the full walk is used
    // instead of filtering.
    if (filterWithoutAnyWord(finder_))
        records_ = std::make_unique<LocalDatabaseIterator_Full>(file_.symbols());
    else
        records_ = std::make_unique<LocalDatabaseIterator_Filter>(file_.symbols(), finder_);
    records_->first();
}

std::unique_ptr<BasicSymbol> LocalDatabaseTreeIterator::makeNode() {
    return std::make_unique<BasicSymbol_LocalSymbol>(rows_,
                                                     rows_.read(&file_, records_->currentOffset()));
}
