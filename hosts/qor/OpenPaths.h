// Opening what the command line names in the panel: the workspace or
// solution as the IDE adapters open one (the database reset, the file
// queued, its options and libraries loaded), library files for this
// session, other files and folders as manually added files.
#pragma once

#include "QorCommandLine.h"

class CQorMainCtrl;

void openPaths(CQorMainCtrl& panel, const OpenRequest& request);
