// The standalone program without a display: the panel runs on Qt's
// offscreen platform, works off everything the command line opened, prints
// the rows of the solution view as `qortool panel` prints rows
//
//   row<TAB>index<TAB>depth<TAB>state<TAB>icon<TAB>label<TAB>grey
//
// and says on standard error that the window needs a display.
#pragma once

class CQorMainCtrl;

// Prints the rows of the solution view once the master database has worked
// off its queue.
void printSolutionView(CQorMainCtrl& panel);
