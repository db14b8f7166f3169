// The script language of `qortool panel`: every command of a session script
// (SessionScript.h), which acts on the panel's master database, and the
// commands that drive the panel itself:
//
//   call METHOD [ARG...]     an IQorMainCtrl method by name; an argument is a
//                            word or a "quoted text", converted to the type of
//                            its parameter (null for an interface)
//   filter TEXT, member TEXT the name or member box's text, as typed
//   key KEY                  one key press, as Qt writes keys ("Ctrl+Return", "(")
//   focus name|member|tree|outside
//   rows, info, menu, status, clipboard
//   toggle ROW, select ROW   a click on the row's expand box, or on its label
//   choose CAPTION           the entry of the selected row's context menu
//   clip TEXT                text put on the clipboard by another program
//   ide on|off               print the IDE adapter's calls
//   shot FILE                the panel's rendering as PNG
//
// TEXT is the rest of the line (possibly empty); in TEXT and in call
// arguments \t, \n, \\ and \xNN stand for those bytes.
#pragma once

#include "SessionScript.h"

#include <string>
#include <string_view>
#include <vector>

struct PanelStep {
    enum Kind {
        Session, // a session command, in `session`
        Call,    // method in `text`, `args`
        Filter,  // `text`
        Member,  // `text`
        Key,     // the key sequence in `text`
        Focus,   // name|member|tree|outside in `text`
        Rows,
        Toggle, // `row`
        Select, // `row`
        Info,
        Menu,
        Choose, // the caption in `text`
        Clip,   // `text`
        Clipboard,
        Ide, // `on`
        Status,
        Shot, // the absolute path in `text`
    };

    Kind kind = Session;
    int line = 0;
    SessionStep session{SessionStep::Print, 0, {}, 0, false};
    std::string text;
    std::vector<std::string> args;
    int row = 0;
    bool on = false;
};

// Reads the whole script; `errors` is empty when every line was understood.
std::vector<PanelStep> readPanelScript(std::string_view text, std::string_view workingFolder,
                                       std::vector<SessionScriptError>& errors);

// Replaces \t, \n, \\ and \xNN by their bytes; false for any other escape.
bool unescapeText(std::string_view text, std::string& out);
