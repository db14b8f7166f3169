// EditorCommand: the command line that opens a file at a row and column in
// the user's editor, for the standalone adapter (there is no IDE editor).
//
// The editor is chosen from the environment, first match:
//   1. QOR_EDITOR, a template: %f the file, %l the row, %c the column, %%
//      a percent sign ("gvim --remote-silent +%l %f"); without %f the file
//      is appended;
//   2. VISUAL, then EDITOR, when the program it names is one whose line
//      syntax we know (vi, vim, nvim, gvim, emacs, emacsclient, nano, kate,
//      gedit, code); a terminal editor (vi, vim, nvim, nano, emacs -nw) runs
//      in a terminal: TERMINAL, else the first of x-terminal-emulator,
//      gnome-terminal, konsole, xfce4-terminal, xterm on PATH;
//   3. the desktop's handler for the file: xdg-open, without a position.
// The result is an argument list, never a shell command: words of a
// template or variable are split at blanks, with '...', "..." and \ quoting
// as a shell would read them, and nothing else is interpreted.
//
//   EditorCommand command = buildEditorCommand(EditorSettings::fromEnvironment(),
//                                              "/src/a.cpp", 12, 5, findProgramOnPath);
//   // {"x-terminal-emulator", "-e", "vim", "+call cursor(12,5)", "/src/a.cpp"}
#pragma once

#include "core/StringX.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct EditorSettings {
    std::string qorEditor; // QOR_EDITOR
    std::string visual;    // VISUAL
    std::string editor;    // EDITOR
    std::string terminal;  // TERMINAL

    static EditorSettings fromEnvironment();
};

struct EditorCommand {
    std::vector<std::string> argv;
    // Where the editor came from: "QOR_EDITOR", "VISUAL", "EDITOR" or
    // "desktop" (xdg-open).
    std::string source;
    // Why a variable was passed over (an editor we cannot give a line, a
    // terminal editor without a terminal program); empty when none was.
    std::string note;
};

// The full path of a program found on PATH, empty when there is none
// (findProgramOnPath in the product; tests give a table).
using ProgramLookup = std::function<StringX(std::string_view name)>;

// Rows and columns count from 1; 0 means none is given (the editor then opens
// the file where it likes, and a template's %l and %c read as 1).
EditorCommand buildEditorCommand(const EditorSettings& settings, std::string_view path, int row,
                                 int column, const ProgramLookup& lookup);

// The words of a command text, split and unquoted as described above. An
// unterminated quote runs to the end of the text.
std::vector<std::string> splitCommandWords(std::string_view text);
