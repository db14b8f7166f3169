#include "QorWnd.h"

#include "QorModule.h"
#include "control/CQorMainCtrl.h"
#include "database/MasterDatabase.h"
#include "ide/QorIde.h"
#include "ui/QtText.h"
#include "ui/dialogs/ProgramIcon.h"

#include <QCloseEvent>
#include <QStatusBar>

CQorWnd::CQorWnd(CQorModule& module) : module_(module) {
    setWindowTitle("Qorvane");
    setWindowIcon(programIcon());
    setObjectName("QorWnd");
    move(100, 100);
    resize(250, 400);
    statusBar()->setSizeGripEnabled(true);
}

CQorWnd::~CQorWnd() {
    releaseControl();
}

bool CQorWnd::attachControl() {
    if (FAILED(module_.CreateControl()))
        return false;
    CQorMainCtrl* panel = module_.panel();
    if (!panel)
        return false;
    setCentralWidget(panel);
    if (auto* ide = dynamic_cast<QorIde*>(panel->getIde())) {
        ide->setStatusTextHandler(
            [bar = statusBar()](const StringX& text) { bar->showMessage(toQString(text.view())); });
        // The file last opened in the editor is the current file of the
        // local view.
        ide->setFileOpenedHandler(
            [panel](const StringX& path) { panel->master().setActiveFilePath(path.view()); });
    }
    panel->setFocus();
    return true;
}

void CQorWnd::releaseControl() {
    // The panel belongs to the control: it leaves the window first, and the
    // control deletes it when its last reference goes.
    if (module_.panel())
        takeCentralWidget();
    module_.ReleaseControl();
}

void CQorWnd::closeEvent(QCloseEvent* event) {
    releaseControl();
    event->accept();
}
