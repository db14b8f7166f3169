/*
 * Picks the project path out of a workspace's project line, quoted or bare, as a view into that
 * line.
 */
#include "database/loaders/DswFormat.h"

std::optional<std::string_view> dswProjectPath(std::string_view line) {
    if (!line.starts_with("Project: \""))
        return std::nullopt;
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals + 1 >= line.size())
        return std::nullopt;
    std::string_view rest = line.substr(equals + 1);
    const bool quoted = rest.front() == '"';
    if (quoted)
        rest.remove_prefix(1);
    // A bare path stops at the first blank: in `Project: "a"=.\a.dsp - Package`, the path is
    // ".\a.dsp".
    const size_t end = rest.find(quoted ? '"' : ' ');
    if (end == std::string_view::npos && quoted)
        return std::nullopt;
    rest = rest.substr(0, end); // a bare path may also end the line
    if (rest.empty())
        return std::nullopt;
    return rest;
}
