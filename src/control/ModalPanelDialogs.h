// ModalPanelDialogs: the product's own dialogs (ui/dialogs) and help topics
// (ui/help), shown over the panel. The panel uses them unless its program
// installs others (CQorMainCtrl::setDialogs).
#pragma once

#include "control/PanelDialogs.h"

class ModalPanelDialogs : public PanelDialogs {
public:
    void loadLibrary(CQorMainCtrl& panel) override;
    void statistics(CQorMainCtrl& panel) override;
    bool globalOptions(CQorMainCtrl& panel) override;
    void solutionOptions(CQorMainCtrl& panel) override;
    void help(CQorMainCtrl& panel, HelpTopic topic) override;
    void welcome(CQorMainCtrl& panel) override;
    void about(CQorMainCtrl& panel) override;
};
