// CQorWnd: the standalone program's main window. It holds the panel of the
// module's control as its central widget (title "Qorvane", 250 by 400 at
// (100, 100), the program icon), shows the adapter's status texts in its
// status bar, makes the file last opened in the editor the current file of
// the local view, and releases the control when it closes, so that the caches
// and the options are saved while the window still exists.
//
// Keys go to the panel before anything of the window: the panel claims the
// keys of its own table before any shortcut can take them (the part of an
// ActiveX host's TranslateAccelerator), and the window has no shortcuts of
// its own. A control that could not be initialised is not embedded, so no
// key reaches it.
#pragma once

#include <QMainWindow>

class CQorModule;

class CQorWnd : public QMainWindow {
public:
    explicit CQorWnd(CQorModule& module);
    ~CQorWnd() override;

    // Creates the control and embeds its panel; false (the window stays
    // empty) when it could not be created or initialised.
    bool attachControl();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void releaseControl();

    CQorModule& module_;
};
