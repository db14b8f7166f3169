/*
 * Turns a panel script's text into a list of PanelStep values, checking every line before anything
 * runs. Each line's first word is looked up in the verb table; a listed verb is parsed by the rule
 * its argument kind names, and any other word is handed to the session-script reader. A line that
 * cannot be taken yields a SessionScriptError with its line number and reason instead of a step,
 * so the caller sees every error at once. unescapeText decodes the backslash escapes used by text
 * arguments and by call arguments.
 */
#include "PanelScript.h"

#include "core/Trim.h"

#include <QKeySequence>

#include <charconv>

namespace {

// One script verb: its word, the step kind it produces, and which argument rule readPanelLine
// applies to the rest of the line.
struct PanelVerb {
    std::string_view name;
    PanelStep::Kind kind;
    enum Argument { None, Text, Row, Switch, Word, Path, Call } argument;
};

// Matched exactly against a line's first word; a word not listed here goes to readSessionLine
// instead.
constexpr PanelVerb kVerbs[] = {
    {"call", PanelStep::Call, PanelVerb::Call},
    {"filter", PanelStep::Filter, PanelVerb::Text},
    {"member", PanelStep::Member, PanelVerb::Text},
    {"key", PanelStep::Key, PanelVerb::Word},
    {"focus", PanelStep::Focus, PanelVerb::Word},
    {"rows", PanelStep::Rows, PanelVerb::None},
    {"toggle", PanelStep::Toggle, PanelVerb::Row},
    {"select", PanelStep::Select, PanelVerb::Row},
    {"info", PanelStep::Info, PanelVerb::None},
    {"menu", PanelStep::Menu, PanelVerb::None},
    {"choose", PanelStep::Choose, PanelVerb::Text},
    {"clip", PanelStep::Clip, PanelVerb::Text},
    {"clipboard", PanelStep::Clipboard, PanelVerb::None},
    {"ide", PanelStep::Ide, PanelVerb::Switch},
    {"status", PanelStep::Status, PanelVerb::None},
    {"shot", PanelStep::Shot, PanelVerb::Path},
};

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// One hex digit's value in either case, or -1 so the \x decoder can reject the escape.
int hexValue(char c) {
    return c >= '0' && c <= '9'   ? c - '0'
           : c >= 'a' && c <= 'f' ? c - 'a' + 10
           : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                  : -1;
}

// Splits call arguments at blanks; a "quoted text" may hold blanks.
bool splitArguments(std::string_view text, std::vector<std::string>& args, std::string& reason) {
    size_t at = 0;
    while (true) {
        while (at < text.size() && isBlank(text[at]))
            ++at;
        if (at == text.size())
            return true;
        std::string_view raw;
        // A quoted argument ends at the very next quote, since the search runs before unescaping,
        // so a quote inside one can only come through a \x escape; nothing needs to follow the
        // closing quote, so "a"b gives a and b.
        if (text[at] == '"') {
            const size_t close = text.find('"', at + 1);
            if (close == std::string_view::npos) {
                reason = "an argument's quote is not closed";
                return false;
            }
            raw = text.substr(at + 1, close - at - 1);
            at = close + 1;
        } else {
            const size_t start = at;
            while (at < text.size() && !isBlank(text[at]))
                ++at;
            raw = text.substr(start, at - start);
        }
        std::string arg;
        // Quoted and bare arguments go through the same escapes, and "" gives an empty argument.
        if (!unescapeText(raw, arg)) {
            reason = "bad escape in '" + std::string(raw) + "'";
            return false;
        }
        args.push_back(std::move(arg));
    }
}

// Takes one line of a panel command; an empty reason when it is fine.
std::string readPanelLine(const PanelVerb& verb, std::string_view rest,
                          std::string_view workingFolder, PanelStep& step) {
    const std::string name(verb.name);
    // rest starts at the blank after the verb word; argument is rest trimmed of blanks and \r at
    // both ends.
    const std::string_view argument = trimmed(rest, " \t\r");
    step.kind = verb.kind;
    switch (verb.argument) {
    case PanelVerb::None:
        return argument.empty() ? std::string() : "'" + name + "' takes no argument";
    // Unlike the other rules, inner and trailing blanks are kept: filter followed by two blanks,
    // ab and one blank gives a blank, ab and a blank; only a trailing \r from a CRLF line is
    // dropped.
    case PanelVerb::Text:
        // The rest of the line as it stands, after the one blank that ends the word.
        if (!rest.empty() && isBlank(rest.front()))
            rest.remove_prefix(1);
        while (!rest.empty() && rest.back() == '\r')
            rest.remove_suffix(1);
        if (!unescapeText(rest, step.text))
            return "bad escape in '" + std::string(rest) + "'";
        // An empty filter or member text is allowed and clears the box when run; only choose needs
        // a caption.
        if (verb.kind == PanelStep::Choose && step.text.empty())
            return "'choose' needs a caption";
        return {};
    case PanelVerb::Row: {
        int row = -1;
        // from_chars takes the minus sign, so -1 parses and is then refused by the row < 0 test;
        // text after the digits such as 3x, or a number beyond int, is refused too.
        auto [end, error] =
            std::from_chars(argument.data(), argument.data() + argument.size(), row);
        if (argument.empty() || error != std::errc() || end != argument.data() + argument.size() ||
            row < 0)
            return "'" + name + "' needs a row number";
        step.row = row;
        return {};
    }
    case PanelVerb::Switch:
        if (argument == "on" || argument == "off") {
            step.on = argument == "on";
            return {};
        }
        return "'" + name + "' takes on or off";
    case PanelVerb::Word:
        step.text = argument;
        if (verb.kind == PanelStep::Focus) {
            if (argument == "name" || argument == "member" || argument == "tree" ||
                argument == "outside")
                return {};
            return "'focus' takes name, member, tree or outside";
        }
        if (argument.empty())
            return "'key' needs a key";
        // Checked as QKeySequence portable text: Ctrl+A passes, while Ctrl+A, B is two keys and a
        // name Qt does not know gives Key_unknown.
        if (const QKeySequence keys = QKeySequence::fromString(
                QString::fromUtf8(argument.data(), static_cast<qsizetype>(argument.size())),
                QKeySequence::PortableText);
            keys.count() != 1 || keys[0].key() == Qt::Key_unknown)
            return "'" + std::string(argument) + "' is not one key";
        return {};
    case PanelVerb::Path:
        if (argument.empty())
            return "'" + name + "' needs a file";
        // The file name is resolved against workingFolder here, when the script is read.
        step.text = absoluteCommandPath(argument, workingFolder);
        return {};
    case PanelVerb::Call: {
        std::string reason;
        if (!splitArguments(argument, step.args, reason))
            return reason;
        if (step.args.empty())
            return "'call' needs a method";
        // The first word is the method name; the remaining words become its arguments, converted
        // to the method's parameter types when the step runs.
        step.text = step.args.front();
        step.args.erase(step.args.begin());
        return {};
    }
    }
    // Reached only if verb.argument holds a value outside the enum.
    return {};
}

} // namespace

bool unescapeText(std::string_view text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size())
            return false;
        switch (text[i]) {
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case '\\':
            out += '\\';
            break;
        case 'x': {
            const int high = i + 1 < text.size() ? hexValue(text[i + 1]) : -1;
            const int low = i + 2 < text.size() ? hexValue(text[i + 2]) : -1;
            if (high < 0 || low < 0)
                return false;
            // One byte from 0 to 255, so \x00 puts a NUL into the text.
            out += static_cast<char>(high * 16 + low);
            i += 2;
            break;
        }
        default:
            return false;
        }
    }
    return true;
}

std::vector<PanelStep> readPanelScript(std::string_view text, std::string_view workingFolder,
                                       std::vector<SessionScriptError>& errors) {
    std::vector<PanelStep> steps;
    // Every line is counted, blank and comment lines too, so errors name the script's own line
    // numbers.
    int number = 0;
    while (!text.empty()) {
        const size_t eol = text.find('\n');
        std::string_view raw = text.substr(0, eol);
        // A last line without a newline is still read, while text ending in a newline adds no
        // empty line.
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        ++number;
        // raw keeps trailing blanks and \r for the Text rule; line, trimmed at both ends, only
        // decides blank and comment lines and is what a session line is read from.
        while (!raw.empty() && isBlank(raw.front()))
            raw.remove_prefix(1);
        const std::string_view line = trimmed(raw, " \t\r");
        if (line.empty() || line.front() == '#')
            continue;
        size_t blank = 0;
        // The verb word ends at a blank or a \r, so rows followed by \r on a CRLF line still
        // matches rows.
        while (blank < raw.size() && !isBlank(raw[blank]) && raw[blank] != '\r')
            ++blank;
        const std::string_view name = raw.substr(0, blank);
        PanelStep step;
        step.line = number;
        std::string reason;
        const PanelVerb* verb = nullptr;
        for (const PanelVerb& v : kVerbs)
            if (v.name == name)
                verb = &v;
        if (verb) {
            reason = readPanelLine(*verb, raw.substr(blank), workingFolder, step);
        } else {
            step.kind = PanelStep::Session;
            step.session.line = number;
            // A session line carries its number both on the step and inside its session command.
            reason = readSessionLine(line, workingFolder, step.session);
        }
        // A line with a reason adds no step; the caller runs nothing when any error was collected.
        if (reason.empty())
            steps.push_back(std::move(step));
        else
            errors.push_back({number, std::move(reason)});
    }
    return steps;
}
