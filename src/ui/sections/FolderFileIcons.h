// The icons of rows that are not symbols: folders by folder kind, files by
// extension.
//
//   folderIcon(2, true)      == 84    a C++ project
//   folderIcon(20, true)     == 83    an unknown kind directly below the root
//   fileIcon("a.CPP")        == 98
//   fileIcon("notes.xyz")    == LiteTreeItem::kFileTypeIcon   (the desktop's icon)
#pragma once

#include <string_view>

// `belowRoot`: the folder's parent is the root of its tree.
int folderIcon(int folderKind, bool belowRoot);
// By the extension of `fileName`, compared without regard to case.
int fileIcon(std::string_view fileName);
