// FilterBoxKeys: how the focus moves between the two filter boxes and the
// tree with the keyboard, as the panel answers the boxes' and the tree's keys.
//
//   Tab        name box -> member box -> tree -> name box
//   Shift+Tab  member box -> name box -> tree -> member box
//   "(" or '"' in a box: the focus goes to the tree and the character is
//              swallowed, so typing "Draw(" filters by Draw and lands in the rows
//   in the tree, Up, Home or Page Up on the first row, and Ctrl+Up on any
//              row, go back to the name box
//
//   FilterBoxKeys keys(nameBox, memberBox, tree);
//   nameBox.setHandler(&keys);
//   bool LiteTreeManager::onKeyDown(...) { return keys.onTreeKeyDown(tree, key, ...); }
#pragma once

#include "ui/panels/IQorFilterEditHandler.h"

class LiteTree;
class QWidget;

class FilterBoxKeys final : public IQorFilterEditHandler {
public:
    // All three are borrowed and outlive this object.
    FilterBoxKeys(CQorFilterEdit& nameBox, CQorFilterEdit& memberBox, LiteTree& tree)
        : nameBox_(nameBox), memberBox_(memberBox), tree_(tree) {}

    bool onEditKeyDown(CQorFilterEdit& edit, int key, bool ctrl, bool alt, bool shift) override;
    bool onEditChar(CQorFilterEdit& edit, char32_t character, bool ctrl, bool alt,
                    bool shift) override;
    // The tree's keys that lead back to the boxes; false when the key was
    // taken (the tree then ignores it).
    bool onTreeKeyDown(LiteTree& tree, int key, bool ctrl, bool alt, bool shift);

private:
    CQorFilterEdit& nameBox_;
    CQorFilterEdit& memberBox_;
    LiteTree& tree_;
};
