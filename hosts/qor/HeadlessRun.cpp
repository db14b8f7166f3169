/*
 * Drains the master database's queue, switches the panel to the solution view, and writes every
 * row record to standard output in a single write before flushing.
 */
#include "HeadlessRun.h"

#include "control/CQorMainCtrl.h"
#include "control/ControlCommands.h"
#include "control/PanelRows.h"
#include "database/MasterDatabase.h"
#include "ui/LiteTree.h"

#include <cstdio>
#include <string>

void printSolutionView(CQorMainCtrl& panel) {
    panel.master().processAllNow();
    panel.selectView(PanelView::Solution, false, false, true);
    std::string out;
    for (const PanelRow& row : panelRows(panel.tree().rows()))
        out += panelRowRecord(row);
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
}
