/*
 * Tests buildEditorCommand, which picks the program and arguments that open a file at a row and
 * column. It works from four settings and a lookup for installed programs, and reports which
 * setting it used and which it passed over. The file also tests splitCommandWords, the shell-like
 * splitter used on the settings' words. One table of cases covers templates, editors with their
 * own line syntax, terminal editors that need a terminal program, fallbacks to EDITOR and to
 * xdg-open, and paths that look like options.
 */
#include "ide/EditorCommand.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Words = std::vector<std::string>;

// One case: installed lists the names the lookup resolves, and every other name resolves to empty.
// source is the setting that gave the command, or "desktop" when xdg-open is used.
struct EditorCase {
    const char* what;
    EditorSettings settings;
    int row, column;
    std::set<std::string> installed; // programs the lookup finds
    Words argv;
    const char* source;
};

// When all three are found, the cases expect x-terminal-emulator to be the one used.
const std::set<std::string> kDesktop = {"x-terminal-emulator", "gnome-terminal", "foot"};
// The space in the path lets the cases show the file stays a single argv word.
const std::string kFile = "/src/my app/a.cpp";

// Settings: QOR_EDITOR, VISUAL, EDITOR, TERMINAL.
const EditorCase kCases[] = {
    {"template with row",
     {"gvim --remote-silent +%l %f", "vim", "", ""},
     12,
     5,
     kDesktop,
     {"gvim", "--remote-silent", "+12", kFile},
     "QOR_EDITOR"},
    {"template without %f gets the file last",
     {"myedit --new", "", "", ""},
     12,
     5,
     {},
     {"myedit", "--new", kFile},
     "QOR_EDITOR"},
    {"template without position, quoting, %%",
     {"ed '--at=%l:%c' \"%%f x\" %f", "", "", ""},
     0,
     0,
     {},
     {"ed", "--at=1:1", "%f x", kFile},
     "QOR_EDITOR"},
    {"vim in a terminal",
     {"", "vim", "nano", ""},
     12,
     5,
     kDesktop,
     {"x-terminal-emulator", "-e", "vim", "+call cursor(12,5)", kFile},
     "VISUAL"},
    {"vim without a column",
     {"", "vim", "", ""},
     12,
     0,
     kDesktop,
     {"x-terminal-emulator", "-e", "vim", "+12", kFile},
     "VISUAL"},
    {"vi",
     {"", "vi", "", ""},
     12,
     5,
     kDesktop,
     {"x-terminal-emulator", "-e", "vi", "+12", kFile},
     "VISUAL"},
    {"vim.tiny has no scripting",
     {"", "/usr/bin/vim.tiny", "", ""},
     12,
     5,
     kDesktop,
     {"x-terminal-emulator", "-e", "/usr/bin/vim.tiny", "+12", kFile},
     "VISUAL"},
    {"nvim by path",
     {"", "/opt/nvim/bin/nvim", "", ""},
     3,
     1,
     kDesktop,
     {"x-terminal-emulator", "-e", "/opt/nvim/bin/nvim", "+call cursor(3,1)", kFile},
     "VISUAL"},
    {"vim.basic",
     {"", "vim.basic", "", ""},
     3,
     4,
     kDesktop,
     {"x-terminal-emulator", "-e", "vim.basic", "+call cursor(3,4)", kFile},
     "VISUAL"},
    {"nano from EDITOR",
     {"", "", "nano", ""},
     12,
     5,
     kDesktop,
     {"x-terminal-emulator", "-e", "nano", "+12,5", kFile},
     "EDITOR"},
    {"gvim in its own window",
     {"", "gvim -f", "", ""},
     12,
     5,
     {},
     {"gvim", "-f", "+call cursor(12,5)", kFile},
     "VISUAL"},
    {"emacs in its own window",
     {"", "emacs", "", ""},
     12,
     5,
     {},
     {"emacs", "+12:5", kFile},
     "VISUAL"},
    {"emacs -nw in a terminal",
     {"", "emacs -nw", "", ""},
     12,
     5,
     kDesktop,
     {"x-terminal-emulator", "-e", "emacs", "-nw", "+12:5", kFile},
     "VISUAL"},
    {"emacsclient -t in a terminal",
     {"", "", "emacsclient -t", ""},
     12,
     0,
     kDesktop,
     {"x-terminal-emulator", "-e", "emacsclient", "-t", "+12", kFile},
     "EDITOR"},
    {"kate",
     {"", "kate", "", ""},
     12,
     5,
     {},
     {"kate", "--line", "12", "--column", "5", kFile},
     "VISUAL"},
    {"kate without a column",
     {"", "kate", "", ""},
     12,
     0,
     {},
     {"kate", "--line", "12", kFile},
     "VISUAL"},
    {"gedit", {"", "gedit", "", ""}, 12, 5, {}, {"gedit", "+12:5", kFile}, "VISUAL"},
    {"code keeps its options",
     {"", "code --wait", "", ""},
     12,
     5,
     {},
     {"code", "--wait", "--goto", kFile + ":12:5"},
     "VISUAL"},
    {"code without a position", {"", "code", "", ""}, 0, 0, {}, {"code", kFile}, "VISUAL"},
    {"known editor without a position",
     {"", "gedit", "", ""},
     0,
     7,
     {},
     {"gedit", kFile},
     "VISUAL"},
    {"TERMINAL chosen",
     {"", "vim", "", "gnome-terminal"},
     2,
     0,
     kDesktop,
     {"gnome-terminal", "--", "vim", "+2", kFile},
     "VISUAL"},
    {"TERMINAL of its own kind",
     {"", "nano", "", "foot --title=x"},
     2,
     0,
     kDesktop,
     {"foot", "--title=x", "-e", "nano", "+2", kFile},
     "VISUAL"},
    {"TERMINAL missing, the next found",
     {"", "nano", "", "qor-no-terminal"},
     2,
     0,
     {"konsole", "xterm"},
     {"konsole", "-e", "nano", "+2", kFile},
     "VISUAL"},
    {"unknown VISUAL, EDITOR used",
     {"", "ed", "kate", ""},
     1,
     1,
     {},
     {"kate", "--line", "1", "--column", "1", kFile},
     "EDITOR"},
    {"terminal editor without a terminal, EDITOR used",
     {"", "vim", "gedit", ""},
     4,
     0,
     {},
     {"gedit", "+4", kFile},
     "EDITOR"},
    {"nothing known: the desktop's handler",
     {"", "ed", "sensible-editor", ""},
     12,
     5,
     kDesktop,
     {"xdg-open", kFile},
     "desktop"},
    {"nothing set: the desktop's handler",
     {"", "", "", ""},
     12,
     5,
     {},
     {"xdg-open", kFile},
     "desktop"},
};

// The table's cases work like this. A QOR_EDITOR template gets %l, %c and %f filled in, with 1 for
// a zero row or column; %% becomes a literal %; the file is appended when %f is absent. vim and
// nvim get +call cursor(row,col), but vi, vim.tiny and a zero column get only +row. A zero row
// drops the position. gnome-terminal takes -- where the others take -e, and a TERMINAL setting
// keeps its own options.
TEST(EditorCommandTest, CommandPerEditor) {
    for (const EditorCase& c : kCases) {
        // Stands in for a search on PATH: installed names map to /usr/bin/<name>, and all others
        // map to an empty string.
        auto lookup = [&](std::string_view name) {
            return c.installed.count(std::string(name)) ? StringX("/usr/bin/" + std::string(name))
                                                        : StringX();
        };
        EditorCommand command = buildEditorCommand(c.settings, kFile, c.row, c.column, lookup);
        EXPECT_EQ(command.argv, c.argv) << c.what;
        EXPECT_EQ(command.source, c.source) << c.what;
    }
}

// When every setting is passed over, the note names each one with its reason, in order, joined by
// "; ". When the first setting tried gives a usable editor, the note is empty.
TEST(EditorCommandTest, PassedOverVariablesAreNoted) {
    auto none = [](std::string_view) { return StringX(); };
    EditorCommand command = buildEditorCommand({"", "ed", "vim", ""}, kFile, 1, 1, none);
    EXPECT_EQ(command.argv, (Words{"xdg-open", kFile}));
    EXPECT_EQ(command.note, "VISUAL names an editor without a known line syntax: ed; EDITOR "
                            "names a terminal editor and no terminal program was found: vim");
    EXPECT_EQ(buildEditorCommand({"", "gedit", "", ""}, kFile, 1, 1, none).note, "");
}

// A path that starts with - or + gets ./ in front, so neither the editor nor xdg-open reads it as
// an option. gedit still gets +3 when the column is zero.
TEST(EditorCommandTest, PathsThatLookLikeOptionsStayFiles) {
    auto none = [](std::string_view) { return StringX(); };
    EXPECT_EQ(buildEditorCommand({"", "gedit", "", ""}, "-n.cpp", 3, 0, none).argv,
              (Words{"gedit", "+3", "./-n.cpp"}));
    EXPECT_EQ(buildEditorCommand({}, "+x.h", 0, 0, none).argv, (Words{"xdg-open", "./+x.h"}));
}

// Whitespace, tabs included, separates words. Single quotes keep everything inside them. Inside
// double quotes, \" becomes a quote while \x keeps its backslash. A backslash before a space joins
// two words, and '' is an empty word. $, ;, backquotes and * stay literal. An unclosed quote runs
// to the end of the input, and whitespace alone gives no words.
TEST(EditorCommandTest, WordsSplitLikeAShellWithoutInterpreting) {
    EXPECT_EQ(splitCommandWords("  code  --wait\t-n "), (Words{"code", "--wait", "-n"}));
    EXPECT_EQ(splitCommandWords("'a b' \"c \\\"d\\\" \\x\" e\\ f ''"),
              (Words{"a b", "c \"d\" \\x", "e f", ""}));
    EXPECT_EQ(splitCommandWords("$HOME;ls `x` *"), (Words{"$HOME;ls", "`x`", "*"}));
    EXPECT_EQ(splitCommandWords("'open"), (Words{"open"}));
    EXPECT_TRUE(splitCommandWords(" \t ").empty());
}

} // namespace
