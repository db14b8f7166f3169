/*
 * Builds the argument list that opens a file at a line and column in the user's editor.
 * buildEditorCommand tries QOR_EDITOR as a template first, then VISUAL and EDITOR. Each of those
 * two is accepted only when its first word is an editor in kEditors; otherwise the command falls
 * back to xdg-open. A known editor gets the position in its own syntax through appendFileAt and,
 * when it runs in a terminal, is wrapped by inTerminal in a terminal program. splitCommandWords
 * parses every variable with shell-like quoting, and each skipped variable leaves a note in the
 * result.
 */
#include "ide/EditorCommand.h"

#include <array>
#include <climits>
#include <cstdlib>
#include <optional>

namespace {

enum class LineSyntax {
    Plus,        // +L                       (vi: also the small vim without scripting)
    VimCursor,   // +call cursor(L,C)
    ColonColumn, // +L:C                     (emacs, emacsclient, gedit)
    CommaColumn, // +L,C                     (nano)
    Kate,        // --line L --column C
    Goto,        // --goto FILE:L:C          (code)
};

// Decides whether the editor needs a terminal program around it.
enum class Interface {
    Terminal,
    Window,
    WindowUnlessText, // a window, or the terminal with -nw, -t, --tty (emacs)
};

struct KnownEditor {
    std::string_view name;
    LineSyntax syntax;
    Interface interface;
};

// Names are matched exactly against the program name without its folder; the entry fixes both the
// position syntax and whether a terminal is needed.
constexpr std::array kEditors{
    KnownEditor{"vi", LineSyntax::Plus, Interface::Terminal},
    KnownEditor{"vim.tiny", LineSyntax::Plus, Interface::Terminal},
    KnownEditor{"vim", LineSyntax::VimCursor, Interface::Terminal},
    KnownEditor{"nvim", LineSyntax::VimCursor, Interface::Terminal},
    KnownEditor{"gvim", LineSyntax::VimCursor, Interface::Window},
    KnownEditor{"emacs", LineSyntax::ColonColumn, Interface::WindowUnlessText},
    KnownEditor{"emacsclient", LineSyntax::ColonColumn, Interface::WindowUnlessText},
    KnownEditor{"nano", LineSyntax::CommaColumn, Interface::Terminal},
    KnownEditor{"kate", LineSyntax::Kate, Interface::Window},
    KnownEditor{"gedit", LineSyntax::ColonColumn, Interface::Window},
    KnownEditor{"code", LineSyntax::Goto, Interface::Window},
};

// Terminal programs and the option after which the command's words follow.
struct KnownTerminal {
    std::string_view name;
    std::string_view commandOption;
};

// When TERMINAL names no usable program, the first of these found by the lookup is used, so the
// order sets the preference.
constexpr std::array kTerminals{
    KnownTerminal{"x-terminal-emulator", "-e"},
    KnownTerminal{"gnome-terminal", "--"},
    KnownTerminal{"konsole", "-e"},
    KnownTerminal{"xfce4-terminal", "-x"},
    KnownTerminal{"xterm", "-e"},
};

// Only '/' counts as a separator: "/usr/bin/vim" gives "vim", and a name with no slash is returned
// whole.
std::string_view baseName(std::string_view path) {
    size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// At most two tries: the full name, then the name cut at its first dot. "vim.basic" fails, then
// "vim" matches; "vim.tiny" matches at once; a name starting with a dot gets no second try.
std::optional<KnownEditor> knownEditorNamed(std::string_view name) {
    for (int pass = 0; pass < 2; ++pass) {
        for (const KnownEditor& editor : kEditors)
            if (editor.name == name)
                return editor;
        // "vim.basic", "nvim.appimage": the name before the first dot.
        size_t dot = name.find('.');
        if (dot == std::string_view::npos || dot == 0)
            break;
        name = name.substr(0, dot);
    }
    return std::nullopt;
}

// The editor a command's first word names: by its own name, else by the
// name of the file it leads to (Debian's "editor" is a link to the chosen one).
std::optional<KnownEditor> knownEditor(const std::string& program, const ProgramLookup& lookup) {
    if (auto editor = knownEditorNamed(baseName(program)))
        return editor;
    // The lookup turns the program word into a path; the name of the file it finally resolves to
    // gets the same two-try match.
    StringX found = lookup(program);
    char resolved[PATH_MAX];
    if (found.empty() || !::realpath(found.c_str(), resolved))
        return std::nullopt;
    return knownEditorNamed(baseName(resolved));
}

bool runsInTerminal(const KnownEditor& editor, const std::vector<std::string>& words) {
    // Terminal and Window editors decide alone; an emacs-like one needs a terminal only when a
    // word after the program asks for text mode.
    if (editor.interface != Interface::WindowUnlessText)
        return editor.interface == Interface::Terminal;
    for (size_t i = 1; i < words.size(); ++i)
        if (words[i] == "-nw" || words[i] == "--no-window-system" || words[i] == "-t" ||
            words[i] == "--tty")
            return true;
    return false;
}

// A path an editor would read as an option or a position is made relative
// to the current folder explicitly.
std::string asFileArgument(std::string_view path) {
    // A file named "-x.c" becomes "./-x.c", which no editor reads as an option or a +position.
    if (!path.empty() && (path[0] == '-' || path[0] == '+'))
        return "./" + std::string(path);
    return std::string(path);
}

void appendFileAt(std::vector<std::string>& argv, LineSyntax syntax, const std::string& file,
                  int row, int column) {
    const std::string line = std::to_string(row);
    const std::string col = std::to_string(column);
    // Without a positive row only the file is added; a column without a row is dropped.
    if (row > 0) {
        switch (syntax) {
        case LineSyntax::Plus:
            argv.push_back("+" + line);
            break;
        case LineSyntax::VimCursor:
            // Row 12, column 5 gives "+call cursor(12,5)"; without a column it is "+12".
            argv.push_back(column > 0 ? "+call cursor(" + line + "," + col + ")" : "+" + line);
            break;
        case LineSyntax::ColonColumn:
            argv.push_back(column > 0 ? "+" + line + ":" + col : "+" + line);
            break;
        case LineSyntax::CommaColumn:
            argv.push_back(column > 0 ? "+" + line + "," + col : "+" + line);
            break;
        case LineSyntax::Kate:
            argv.insert(argv.end(), {"--line", line});
            if (column > 0)
                argv.insert(argv.end(), {"--column", col});
            break;
        case LineSyntax::Goto:
            // This form carries the file inside its own argument, "--goto f.cpp:12:5", so the file
            // is not added again.
            argv.insert(argv.end(),
                        {"--goto", file + ":" + line + (column > 0 ? ":" + col : std::string())});
            return;
        }
    }
    argv.push_back(file);
}

// The terminal command that runs `command`, or nothing when no terminal
// program is at hand.
std::optional<std::vector<std::string>> inTerminal(const std::vector<std::string>& command,
                                                   const std::string& terminalVariable,
                                                   const ProgramLookup& lookup) {
    // Terminals outside kTerminals are given "-e".
    auto optionFor = [](std::string_view program) {
        for (const KnownTerminal& terminal : kTerminals)
            if (terminal.name == baseName(program))
                return terminal.commandOption;
        return std::string_view("-e");
    };
    std::vector<std::string> argv;
    std::vector<std::string> chosen = splitCommandWords(terminalVariable);
    // TERMINAL is used, with all its words, only when its first word is found by the lookup.
    if (!chosen.empty() && !lookup(chosen[0]).empty()) {
        argv = chosen;
    } else {
        for (const KnownTerminal& terminal : kTerminals)
            if (!lookup(terminal.name).empty()) {
                argv.emplace_back(terminal.name);
                break;
            }
    }
    if (argv.empty())
        return std::nullopt;
    // For xterm this gives "xterm -e vim +12 f.cpp": the option, then the editor command
    // unchanged.
    argv.emplace_back(optionFor(argv[0]));
    argv.insert(argv.end(), command.begin(), command.end());
    return argv;
}

// Expands %f to the file, %l and %c to the row and column (1 when not positive), and %% to one %.
// Any other %x and a trailing % stay as written. With row 0, "+%l" becomes "+1".
std::string expandTemplateWord(const std::string& word, const std::string& file, int row,
                               int column, bool& usedFile) {
    std::string out;
    for (size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%' || i + 1 == word.size()) {
            out += word[i];
            continue;
        }
        switch (word[++i]) {
        case 'f':
            out += file;
            usedFile = true;
            break;
        case 'l':
            out += std::to_string(row > 0 ? row : 1);
            break;
        case 'c':
            out += std::to_string(column > 0 ? column : 1);
            break;
        case '%':
            out += '%';
            break;
        default:
            out += '%';
            out += word[i];
        }
    }
    return out;
}

void appendNote(std::string& notes, const std::string& note) {
    if (!notes.empty())
        notes += "; ";
    notes += note;
}

} // namespace

// An unset variable reads as empty, which buildEditorCommand treats like an absent setting.
EditorSettings EditorSettings::fromEnvironment() {
    auto variable = [](const char* name) {
        const char* value = std::getenv(name);
        return std::string(value ? value : "");
    };
    return EditorSettings{variable("QOR_EDITOR"), variable("VISUAL"), variable("EDITOR"),
                          variable("TERMINAL")};
}

EditorCommand buildEditorCommand(const EditorSettings& settings, std::string_view path, int row,
                                 int column, const ProgramLookup& lookup) {
    EditorCommand command;
    const std::string file = asFileArgument(path);

    // QOR_EDITOR wins whenever it holds a word; its words are expanded as templates, and the file
    // is appended only when no word used %f.
    if (std::vector<std::string> words = splitCommandWords(settings.qorEditor); !words.empty()) {
        bool usedFile = false;
        for (const std::string& word : words)
            command.argv.push_back(expandTemplateWord(word, file, row, column, usedFile));
        if (!usedFile)
            command.argv.push_back(file);
        command.source = "QOR_EDITOR";
        return command;
    }

    // VISUAL is tried before EDITOR; a failing one leaves a note and the next is tried.
    const std::pair<const char*, const std::string*> variables[] = {{"VISUAL", &settings.visual},
                                                                    {"EDITOR", &settings.editor}};
    for (const auto& [name, value] : variables) {
        std::vector<std::string> words = splitCommandWords(*value);
        if (words.empty())
            continue;
        std::optional<KnownEditor> editor = knownEditor(words[0], lookup);
        if (!editor) {
            appendNote(command.note, std::string(name) + " names an editor without a known line " +
                                         "syntax: " + words[0]);
            continue;
        }
        // The position and file are added first, so the terminal wrapper receives the finished
        // editor command.
        appendFileAt(words, editor->syntax, file, row, column);
        if (runsInTerminal(*editor, words)) {
            auto wrapped = inTerminal(words, settings.terminal, lookup);
            if (!wrapped) {
                appendNote(command.note, std::string(name) + " names a terminal editor and no " +
                                             "terminal program was found: " + words[0]);
                continue;
            }
            words = std::move(*wrapped);
        }
        command.argv = std::move(words);
        command.source = name;
        return command;
    }

    // With no usable setting the desktop's opener gets the file alone, without line or column;
    // notes from skipped variables stay in the result.
    command.argv = {"xdg-open", file};
    command.source = "desktop";
    return command;
}

// Splits like a shell without expansion: blanks, tabs and newlines separate words, and a backslash
// takes the next character literally. Single quotes keep everything up to the next quote or the
// end, and double quotes allow escapes only before a double quote, backslash, $ and backquote. So
// emacs -nw 'my file' gives emacs, -nw and my file.
std::vector<std::string> splitCommandWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord)
                words.push_back(std::move(word));
            word.clear();
            inWord = false;
            continue;
        }
        // Any quote marks a word, so '' yields an empty word.
        inWord = true;
        if (c == '\\') {
            // A backslash at the very end is dropped.
            if (i + 1 < text.size())
                word += text[++i];
        } else if (c == '\'') {
            size_t end = text.find('\'', i + 1);
            // An unclosed single quote runs to the end of the text.
            if (end == std::string_view::npos)
                end = text.size();
            word.append(text.substr(i + 1, end - i - 1));
            i = end;
        } else if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                // Inside double quotes a backslash escapes only these.
                if (text[i] == '\\' && i + 1 < text.size() &&
                    std::string_view("\"\\$`").find(text[i + 1]) != std::string_view::npos)
                    ++i;
                word += text[i];
            }
        } else {
            word += c;
        }
    }
    if (inWord)
        words.push_back(std::move(word));
    return words;
}
