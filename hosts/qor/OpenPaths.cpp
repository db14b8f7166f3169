/*
 * Feeds a classified request into the panel's master database. A solution first resets the
 * database and is then queued and loaded. Libraries are queued after it, and any remaining paths
 * go to the panel as dropped paths.
 */
#include "OpenPaths.h"

#include "control/CQorMainCtrl.h"
#include "database/MasterDatabase.h"
#include "database/loaders/QorSolutionLoader.h"

void openPaths(CQorMainCtrl& panel, const OpenRequest& request) {
    MasterDatabase& master = panel.master();
    if (!request.solution.empty()) {
        master.reset();
        master.enqueue(std::make_unique<FileToParse>(request.solution));
        QorSolutionLoader(panel.getAppProperties(), master).loadSolution(request.solution);
    }
    for (const std::string& library : request.libraries)
        master.enqueue(std::make_unique<FileToParse>(library));
    if (!request.manualPaths.empty())
        panel.addDroppedPaths(request.manualPaths);
}
