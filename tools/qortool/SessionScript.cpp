/*
 * Turns session script text into SessionStep values line by line, without touching any database.
 * The first word of each line is looked up in kVerbs, whose entry gives the step kind and the
 * single argument form it accepts: none, a path made absolute against the working folder,
 * milliseconds up to one day, or on/off. Errors are collected with their line numbers instead of
 * stopping the read, so readSessionScript reports every bad line at once.
 */
#include "SessionScript.h"

#include "core/Trim.h"

#include <charconv>
#include <filesystem>
#include <optional>

namespace {

// argument selects how readSessionLine checks the rest of the line.
struct Verb {
    std::string_view name;
    SessionStep::Kind kind;
    enum Argument { None, Path, Milliseconds, Switch } argument;
};

constexpr Verb kVerbs[] = {
    {"load", SessionStep::Load, Verb::Path},
    {"queue", SessionStep::Queue, Verb::Path},
    {"add", SessionStep::Add, Verb::Path},
    {"open", SessionStep::Open, Verb::Path},
    {"close", SessionStep::Close, Verb::Path},
    {"active", SessionStep::Active, Verb::Path},
    {"next", SessionStep::Next, Verb::Path},
    {"changed", SessionStep::Changed, Verb::Path},
    {"datagram", SessionStep::Datagram, Verb::Path},
    {"tick", SessionStep::Tick, Verb::Milliseconds},
    {"observer", SessionStep::Observer, Verb::Switch},
    {"log", SessionStep::Log, Verb::Switch},
    {"remove-manual", SessionStep::RemoveManual, Verb::None},
    {"process", SessionStep::Process, Verb::None},
    {"suspend", SessionStep::Suspend, Verb::None},
    {"resume", SessionStep::Resume, Verb::None},
    {"reset", SessionStep::Reset, Verb::None},
    {"save", SessionStep::Save, Verb::None},
    {"reparse-all", SessionStep::ReparseAll, Verb::None},
    {"print", SessionStep::Print, Verb::None},
    {"libraries", SessionStep::Libraries, Verb::None},
};

// A day of the session's clock is more than any script means.
constexpr uint64_t kMaxTickMs = 24ull * 60 * 60 * 1000;

// CR counts as a blank, so scripts with CR LF line ends read like LF ones.
constexpr std::string_view kBlanks = " \t\r";

bool isBlank(char c) {
    return kBlanks.find(c) != std::string_view::npos;
}

const Verb* findVerb(std::string_view name) {
    for (const Verb& verb : kVerbs)
        if (verb.name == name)
            return &verb;
    return nullptr;
}

// The whole text must be decimal digits within range. "250" gives 250, while "", "-5", "10ms",
// "86400001" and values too large for uint64_t are rejected.
std::optional<uint64_t> parseMilliseconds(std::string_view text) {
    uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        value > kMaxTickMs)
        return std::nullopt;
    return value;
}

} // namespace

// With working folder "/w", "src/../a.cpp/" becomes "/w/a.cpp", and an absolute path ignores the
// working folder. Trailing slashes are dropped, except for "/" itself.
std::string absoluteCommandPath(std::string_view path, std::string_view workingFolder) {
    std::filesystem::path absolute(path);
    if (absolute.is_relative())
        absolute = std::filesystem::path(workingFolder) / absolute;
    std::string clean = absolute.lexically_normal().string();
    while (clean.size() > 1 && clean.back() == '/')
        clean.pop_back();
    return clean;
}

std::string readSessionLine(std::string_view line, std::string_view workingFolder,
                            SessionStep& step) {
    // The verb runs to the first blank, and the argument is the rest trimmed at both ends, so
    // inner spaces survive: "open  my file.cpp " gives the path "my file.cpp", made absolute.
    size_t blank = 0;
    while (blank < line.size() && !isBlank(line[blank]))
        ++blank;
    const std::string_view name = line.substr(0, blank);
    const std::string_view argument = trimmed(line.substr(blank), kBlanks);
    const Verb* verb = findVerb(name);
    if (!verb)
        return "unknown command '" + std::string(name) + "'";
    step.kind = verb->kind;
    switch (verb->argument) {
    case Verb::None:
        if (!argument.empty())
            return "'" + std::string(name) + "' takes no argument";
        return {};
    case Verb::Path:
        if (argument.empty())
            return "'" + std::string(name) + "' needs a path";
        step.path = absoluteCommandPath(argument, workingFolder);
        return {};
    case Verb::Milliseconds:
        if (argument.empty())
            return "'" + std::string(name) + "' needs a number of milliseconds";
        if (auto ms = parseMilliseconds(argument)) {
            step.ms = *ms;
            return {};
        }
        return "'" + std::string(argument) + "' is not a number of milliseconds (0 to " +
               std::to_string(kMaxTickMs) + ")";
    case Verb::Switch:
        if (argument == "on" || argument == "off") {
            step.on = argument == "on";
            return {};
        }
        return "'" + std::string(name) + "' takes on or off";
    }
    return {};
}

std::vector<SessionStep> readSessionScript(std::string_view text, std::string_view workingFolder,
                                           std::vector<SessionScriptError>& errors) {
    std::vector<SessionStep> steps;
    int number = 0;
    while (!text.empty()) {
        size_t eol = text.find('\n');
        // Lines are trimmed before the comment check, so an indented "# note" is skipped too;
        // skipped lines still count toward line numbers.
        std::string_view line = trimmed(text.substr(0, eol), kBlanks);
        // A last line without a newline is taken as well, and the loop ends once the text is
        // consumed.
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        ++number;
        if (line.empty() || line.front() == '#')
            continue;
        // Every step starts from the same defaults, so the fields a verb does not set keep an
        // empty path, 0 ms and off.
        SessionStep step{SessionStep::Print, number, {}, 0, false};
        std::string reason = readSessionLine(line, workingFolder, step);
        if (reason.empty())
            steps.push_back(std::move(step));
        else
            errors.push_back({number, std::move(reason)});
    }
    return steps;
}
