// LiteTreeManager: what the tree's owner (the panel) hears from it.
//
// Keys and characters go to the manager first: returning false swallows
// them. Keys are Qt key codes (Qt::Key); characters Unicode code points.
// Every operation does nothing here, so an owner overrides what it needs.
#pragma once

#include "ui/menu/IPopupMenu.h"

#include <memory>

class LiteTree;

class LiteTreeManager {
public:
    virtual ~LiteTreeManager() = default;

    // The menu for the context menu of `row` (-1 for none); null shows nothing.
    virtual std::unique_ptr<IPopupMenu> createPopupMenu(LiteTree& /*tree*/, int /*row*/) {
        return nullptr;
    }
    virtual bool onKeyDown(LiteTree& /*tree*/, int /*key*/, bool /*ctrl*/, bool /*alt*/,
                           bool /*shift*/) {
        return true;
    }
    virtual bool onChar(LiteTree& /*tree*/, char32_t /*character*/, bool /*ctrl*/, bool /*alt*/,
                        bool /*shift*/) {
        return true;
    }
    // May add entries before the row's own.
    virtual void beforeMenu(LiteTree& /*tree*/, IPopupMenu& /*menu*/) {}
    virtual void afterMenu(LiteTree& /*tree*/, IPopupMenu& /*menu*/) {}
    // Posted: once for a burst of changes, after the handler that made them.
    virtual void onSelectionChanged(LiteTree& /*tree*/) {}
    virtual void onKillFocus(LiteTree& /*tree*/) {}
};
