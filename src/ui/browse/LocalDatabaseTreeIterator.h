// LocalDatabaseTreeIterator: every symbol of one file, in table order: what a
// file row expands to. While the filter has a word, the symbols whose
// qualified names it accepts.
//
//   LocalDatabaseTreeIterator it(panel, db, *file);
//   it.setFilter("*move");
//   it.reset();          // the symbols named like *move
//
// Rows show parameter types and identifiers and their scope.
#pragma once

#include "symbols/LocalDatabaseIterator.h"
#include "ui/browse/NodeTreeIterator.h"

class LocalDatabaseTreeIterator : public NodeListTreeIterator {
public:
    // `file` is borrowed from `db`.
    LocalDatabaseTreeIterator(ContextPanel& panel, ProjectFileDatabase& db, ProjectFile& file);

    void reset() override;

protected:
    void seek(int index) override { records_->setPosition(index); }
    void advance() override { records_->next(); }
    bool atEnd() const override { return records_->isDone(); }
    int rowCount() const override { return records_->count(); }
    std::unique_ptr<BasicSymbol> makeNode() override;

private:
    SymbolRowService rows_;
    ProjectFile& file_;
    std::unique_ptr<LocalDatabaseIterator> records_;
};
