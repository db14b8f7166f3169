/*
 * Maps the five panel views to their toolbar command numbers and back.
 */
#include "control/ControlCommands.h"

namespace {

constexpr int kViewCommands[] = {ControlCommand::LocalView, ControlCommand::SolutionView,
                                 ControlCommand::HierarchyView, ControlCommand::LibraryView,
                                 ControlCommand::ClipboardView};

} // namespace

int PanelView::command(int view) {
    // Views are numbered from 1, so view 1 is index 0. Numbers outside 1 to 5 give 0.
    return view >= Local && view <= Clipboard ? kViewCommands[view - 1] : 0;
}

int PanelView::ofCommand(int command) {
    for (int view = Local; view <= Clipboard; ++view)
        if (kViewCommands[view - 1] == command)
            return view;
    return 0;
}
