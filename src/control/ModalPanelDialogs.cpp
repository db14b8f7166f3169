/*
 * Maps each PanelDialogs hook onto the matching ui/dialogs runner or HelpProxy call, passing the
 * panel's application properties, panel.master() and the panel itself as parent. Only
 * globalOptions returns something: the runner's result.
 */
#include "control/ModalPanelDialogs.h"

#include "control/CQorMainCtrl.h"
#include "ui/dialogs/ModalDialogs.h"
#include "ui/help/HelpProxy.h"

void ModalPanelDialogs::loadLibrary(CQorMainCtrl& panel) {
    runLoadLibraries(panel.getAppProperties(), panel.master(), &panel);
}

void ModalPanelDialogs::statistics(CQorMainCtrl& panel) {
    runSolutionStatistics(panel.master(), &panel);
}

bool ModalPanelDialogs::globalOptions(CQorMainCtrl& panel) {
    return runGlobalOptions(panel.getAppProperties(), panel.master(), &panel);
}

void ModalPanelDialogs::solutionOptions(CQorMainCtrl& panel) {
    runSolutionOptions(panel.getAppProperties(), panel.master(), &panel);
}

void ModalPanelDialogs::help(CQorMainCtrl& panel, HelpTopic topic) {
    HelpProxy& help = panel.getHelp();
    // A topic value outside the four enumerators shows nothing.
    switch (topic) {
    case QuickReference:
        help.ShowQuickReference();
        break;
    case Contents:
        help.ShowHelpContents();
        break;
    case WhatsNew:
        help.ShowWhatsNew();
        break;
    case DefaultKeybindings:
        help.ShowDefaultKeybindings();
        break;
    }
}

void ModalPanelDialogs::welcome(CQorMainCtrl& panel) {
    runWelcome(panel.master(), panel.getHelp(), &panel);
}

void ModalPanelDialogs::about(CQorMainCtrl& panel) {
    runAbout(panel.getAppProperties(), panel.master(), &panel);
}
