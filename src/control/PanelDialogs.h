// PanelDialogs: the modal dialogs the panel's commands open (library,
// statistics, options, help, welcome, about). The panel shows the product's
// own (ModalPanelDialogs.h); a program or a test may install others
// (CQorMainCtrl::setDialogs), and this base does nothing. The panel stops the
// background parser around every call, so no parse slice runs inside a
// dialog's event loop.
#pragma once

class CQorMainCtrl;

class PanelDialogs {
public:
    enum HelpTopic { QuickReference, Contents, WhatsNew, DefaultKeybindings };

    virtual ~PanelDialogs() = default;

    virtual void loadLibrary(CQorMainCtrl& /*panel*/) {}
    virtual void statistics(CQorMainCtrl& /*panel*/) {}
    // True when the options were changed (the panel then shows the new
    // method display style).
    virtual bool globalOptions(CQorMainCtrl& /*panel*/) { return false; }
    virtual void solutionOptions(CQorMainCtrl& /*panel*/) {}
    virtual void help(CQorMainCtrl& /*panel*/, HelpTopic /*topic*/) {}
    virtual void welcome(CQorMainCtrl& /*panel*/) {}
    virtual void about(CQorMainCtrl& /*panel*/) {}
};
