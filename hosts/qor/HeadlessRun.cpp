#include "HeadlessRun.h"

#include "control/CQorMainCtrl.h"
#include "control/PanelRows.h"
#include "core/FieldEscape.h"
#include "database/MasterDatabase.h"
#include "ui/LiteTree.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kSolutionView = 2;

} // namespace

void printSolutionView(CQorMainCtrl& panel) {
    panel.master().processAllNow();
    panel.selectView(kSolutionView, false, false, true);
    std::string out;
    for (const PanelRow& row : panelRows(panel.tree().rows())) {
        out += "row\t" + std::to_string(row.index) + '\t' + std::to_string(row.depth) + '\t' +
               row.state + '\t' + std::to_string(row.icon) + '\t';
        appendEscaped(out, row.label);
        out += '\t';
        appendEscaped(out, row.grey);
        out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
}
