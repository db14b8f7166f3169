/*
 * Forwards every row operation to the node of the current row, and for list levels makes that node
 * lazily and keeps it until the position moves. Each forwarder treats a null node (past the end)
 * as an empty answer: nothing drawn or added, no children, false, an empty string or null.
 */
#include "ui/browse/NodeTreeIterator.h"

#include "symbols/model/LocalSymbol.h"
#include "ui/tree/LiteTreeItem.h"

void NodeTreeIterator::getItem(LiteTreeItem& item) {
    // Past the end the item is left untouched.
    if (BasicSymbol* node = currentNode())
        node->getItem(item, showScope_);
}

bool NodeTreeIterator::hasChildren() {
    BasicSymbol* node = currentNode();
    return node && node->hasChildren();
}

std::unique_ptr<LiteTreeItemIterator> NodeTreeIterator::createChildIterator() {
    BasicSymbol* node = currentNode();
    return node ? node->createChildIterator() : nullptr;
}

void NodeTreeIterator::addMenuItems(IPopupMenu& menu, MenuHandler* handler) {
    if (BasicSymbol* node = currentNode())
        node->addMenuItems(menu, handler);
}

bool NodeTreeIterator::getSecondaryLocation(SymbolLocation& location) {
    BasicSymbol* node = currentNode();
    return node && node->getSecondaryLocation(location);
}

bool NodeTreeIterator::getPrimaryLocation(SymbolLocation& location) {
    BasicSymbol* node = currentNode();
    return node && node->getPrimaryLocation(location);
}

StringX NodeTreeIterator::getClipboardText() {
    BasicSymbol* node = currentNode();
    return node ? node->getClipboardText() : StringX();
}

std::unique_ptr<LocalSymbol> NodeTreeIterator::getSymbol() {
    BasicSymbol* node = currentNode();
    return node ? node->getSymbol() : nullptr;
}

void NodeTreeIterator::generateBodies() {
    if (BasicSymbol* node = currentNode())
        node->generateBodies();
}

void NodeTreeIterator::dumpToInfoPanel(IInfoPanel& panel) {
    if (BasicSymbol* node = currentNode())
        node->dumpToInfoPanel(panel);
}

// The kept node is dropped before moving so that the next currentNode() makes the node of the new
// row; a negative index is clamped to row 0.
void NodeListTreeIterator::goTo(int index) {
    sourceChanged();
    seek(index < 0 ? 0 : index);
}

void NodeListTreeIterator::next() {
    // As in goTo, dropping the node first keeps the next row from showing the node of the one
    // before.
    sourceChanged();
    advance();
}

BasicSymbol* NodeListTreeIterator::currentNode() {
    // made_ tells "not made yet" from "made and null", so past the end atEnd() is asked once per
    // position, not on every call.
    if (!made_) {
        node_ = atEnd() ? nullptr : makeNode();
        made_ = true;
    }
    return node_.get();
}
