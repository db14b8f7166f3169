// ContextPanel: the services of the panel that every tree iterator is handed.
//
// The main control implements it; through it an iterator's actions reach the
// IDE adapter, the information panel, the master database, the desktop and
// the panel's own filter and history. Iterators keep a plain reference: the
// panel outlives every iterator it creates.
//
//   panel.getIde()->ActivateFile(path, line, 0);
//   panel.onNavigated(path, line, 0);          // records a history state
//   panel.setFilterText("::geo.Shape.move");   // as the user would type it
#pragma once

#include "platform/Message.h"

#include <string_view>

class AppProperties;
class Desktop;
class HelpProxy;
class IInfoPanel;
class Ide;
class LiteTree;
class MasterDatabase;

class ContextPanel {
public:
    // The IDE adapter; null until the host has chosen one.
    virtual Ide* getIde() = 0;
    virtual AppProperties& getAppProperties() = 0;
    // The information panel; null before the panel's window exists.
    virtual IInfoPanel* getInfoPanel() = 0;
    virtual MasterDatabase& getMasterDatabase() = 0;
    // The panel's tree; null before the panel's window exists.
    virtual LiteTree* getTree() = 0;
    virtual platform::WindowHandle getHostWindow() = 0;
    // The clipboard and the file manager.
    virtual Desktop& getDesktop() = 0;
    // The help topics (ui/help/HelpProxy.h).
    virtual HelpProxy& getHelp() = 0;

    // Puts `text` into the name filter (as if typed) and applies it.
    virtual void setFilterText(std::string_view text) = 0;
    virtual void clearFilter() = 0;
    // After a row has sent the editor to `path` (row and column from 1, 0
    // for none): records a panel-history state.
    virtual void onNavigated(std::string_view path, int line, int column) = 0;
    // Posts a command of the control window (its identifier).
    virtual void postCommand(int id) = 0;
    virtual void showSolutionView() = 0;

protected:
    ~ContextPanel() = default;
};
