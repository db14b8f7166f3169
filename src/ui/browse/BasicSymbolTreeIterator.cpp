/*
 * A null node array is replaced by an empty one, so nodes_ is never null.
 */
#include "ui/browse/BasicSymbolTreeIterator.h"

BasicSymbolTreeIterator::BasicSymbolTreeIterator(ContextPanel& panel, ProjectFileDatabase& db,
                                                 SharedBasicSymbols nodes)
    : NodeTreeIterator(panel, db, true),
      nodes_(nodes ? std::move(nodes) : std::make_shared<BasicSymbolArray>()) {}
