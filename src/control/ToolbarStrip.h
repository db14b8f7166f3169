// The images of the panel's toolbar buttons, by the strip id the host's
// appearance names (207 under the IDEs, 311 standalone; both are the strip
// drawn in data/icons/toolbar-icons.svg). Cells, in button order: the five
// views (current file, solution, class hierarchy, library, clipboard), clear
// filter, back, forward.
#pragma once

#include "ui/IconStrip.h"

namespace ToolbarStrip {

constexpr int kIde = 207;
constexpr int kStandalone = 311;

enum Image {
    LocalView,
    SolutionView,
    HierarchyView,
    LibraryView,
    ClipboardView,
    ClearFilter,
    Back,
    Forward
};

// An empty strip for an id it does not know.
IconStrip forBitmap(int bitmapId);

} // namespace ToolbarStrip
