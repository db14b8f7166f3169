/*
 * Each run function builds its dialog on the stack and passes it to run. run holds a ParserPause
 * across exec: the parser is suspended on entry and resumed when the pause is destroyed, including
 * when exec throws. The functions that return bool report whether exec returned Accepted; the
 * others drop that result.
 */
#include "ui/dialogs/ModalDialogs.h"

#include "database/MasterDatabase.h"
#include "options/AppProperties.h"
#include "ui/dialogs/CAboutDlg.h"
#include "ui/dialogs/CLoadLibraryDlg.h"
#include "ui/dialogs/CProjectInfoDlg.h"
#include "ui/dialogs/GlobalOptionsDlg.h"
#include "ui/dialogs/SolutionOptionsDlg.h"
#include "ui/dialogs/WelcomeDlg.h"

namespace {

// Suspends the master database's parser for the life of the object.
class ParserPause {
public:
    // Copying is deleted because a copy would call resume a second time for a single suspend.
    explicit ParserPause(MasterDatabase& master) : master_(master) { master_.suspend(); }
    ~ParserPause() { master_.resume(); }
    ParserPause(const ParserPause&) = delete;
    ParserPause& operator=(const ParserPause&) = delete;

private:
    MasterDatabase& master_;
};

bool run(QDialog& dialog, MasterDatabase& master) {
    ParserPause pause(master);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

bool runGlobalOptions(AppProperties& properties, MasterDatabase& master, QWidget* parent) {
    // The dialog gets only the global options part of the properties.
    GlobalOptionsDlg dialog(properties.GetGlobalOptions(), master, parent);
    return run(dialog, master);
}

bool runSolutionOptions(AppProperties& properties, MasterDatabase& master, QWidget* parent) {
    SolutionOptionsDlg dialog(properties, master, parent);
    return run(dialog, master);
}

bool runLoadLibraries(AppProperties& properties, MasterDatabase& master, QWidget* parent) {
    CLoadLibraryDlg dialog(properties, master, parent);
    return run(dialog, master);
}

void runSolutionStatistics(MasterDatabase& master, QWidget* parent) {
    CProjectInfoDlg dialog(master, parent);
    // The result is not needed because the statistics dialog closes only through Close, which
    // accepts.
    run(dialog, master);
}

void runWelcome(MasterDatabase& master, HelpProxy& help, QWidget* parent) {
    WelcomeDlg dialog(help, parent);
    run(dialog, master);
}

void runAbout(AppProperties& properties, MasterDatabase& master, QWidget* parent) {
    CAboutDlg dialog(properties, parent);
    run(dialog, master);
}
