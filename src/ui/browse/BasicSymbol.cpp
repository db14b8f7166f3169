/*
 * Implements the two node kinds. The symbol node passes every call to its SymbolRowService
 * together with its stored row, so it behaves exactly like that symbol's row. The fixed-text node
 * draws its text and icon itself. It lists its shared children through a BasicSymbolTreeIterator
 * built from the service's panel and database, which keeps the array alive.
 */
#include "ui/browse/BasicSymbol.h"

#include "symbols/ProjectFile.h"
#include "ui/browse/BasicSymbolTreeIterator.h"
#include "ui/browse/RowText.h"
#include "ui/tree/LiteTreeItem.h"

void BasicSymbol_LocalSymbol::getItem(LiteTreeItem& item, bool showScope) {
    rows_.getItem(row_, item, style_, showScope);
}

std::unique_ptr<LiteTreeItemIterator> BasicSymbol_LocalSymbol::createChildIterator() {
    return rows_.createChildIterator(row_);
}

bool BasicSymbol_LocalSymbol::hasChildren() {
    return rows_.hasChildren(row_);
}

bool BasicSymbol_LocalSymbol::getSecondaryLocation(SymbolLocation& location) {
    return rows_.secondaryLocation(row_, location);
}

bool BasicSymbol_LocalSymbol::getPrimaryLocation(SymbolLocation& location) {
    return rows_.primaryLocation(row_, location);
}

StringX BasicSymbol_LocalSymbol::getClipboardText() {
    // A row without a symbol copies nothing; the empty text tells callers there is no clipboard
    // text.
    return row_.symbol ? StringX(row_.symbol->name()) : StringX();
}

std::unique_ptr<LocalSymbol> BasicSymbol_LocalSymbol::getSymbol() {
    if (!row_.symbol || !row_.file)
        return nullptr;
    // Reads a new symbol object from the file's symbol table at the row's record offset. A row
    // that lacks either its symbol or its file gives null.
    return row_.file->symbols().readSymbol(row_.symbol->recordOffset);
}

void BasicSymbol_LocalSymbol::generateBodies() {
    rows_.generateBodies(row_);
}

void BasicSymbol_LocalSymbol::addMenuItems(IPopupMenu& menu, MenuHandler* handler) {
    rows_.addMenuItems(row_, menu, handler);
}

void BasicSymbol_LocalSymbol::dumpToInfoPanel(IInfoPanel& panel) {
    rows_.dumpToInfoPanel(row_, panel);
}

// showScope is ignored, because a fixed text has no scope to show.
void BasicSymbol_StaticString::getItem(LiteTreeItem& item, bool /*showScope*/) {
    std::string markup;
    appendRowText(markup, text_);
    item.setText(markup);
    item.icon = icon_;
}

std::unique_ptr<LiteTreeItemIterator> BasicSymbol_StaticString::createChildIterator() {
    // A node made with the two-argument constructor has no service, so it never lists children,
    // even if it has some.
    if (!hasChildren() || !rows_)
        return nullptr;
    return std::make_unique<BasicSymbolTreeIterator>(rows_->panel(), rows_->database(), children_);
}
