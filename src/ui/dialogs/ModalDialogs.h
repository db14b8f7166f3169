// The panel's commands that open a dialog call these: each shows its dialog
// modally over `parent` with the background parser suspended, so that no
// parse slice runs inside the dialog's event loop, and resumes it afterwards.
//
//   if (runGlobalOptions(properties, master, window))   // OK pressed
//       ... the method display style may have changed
//
// The dialogs change only the options in memory; the files are written when
// the program ends (or with the solution's cache).
#pragma once

class AppProperties;
class HelpProxy;
class MasterDatabase;
class QWidget;

// True when the dialog was closed with OK (or "&Load").
bool runGlobalOptions(AppProperties& properties, MasterDatabase& master, QWidget* parent);
bool runSolutionOptions(AppProperties& properties, MasterDatabase& master, QWidget* parent);
bool runLoadLibraries(AppProperties& properties, MasterDatabase& master, QWidget* parent);
void runSolutionStatistics(MasterDatabase& master, QWidget* parent);
void runWelcome(MasterDatabase& master, HelpProxy& help, QWidget* parent);
void runAbout(AppProperties& properties, MasterDatabase& master, QWidget* parent);
