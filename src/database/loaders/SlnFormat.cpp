/*
 * Picks the project path from a .sln Project line: the text after its first comma, blank and quote
 * up to the next quote, e.g. "zlibvc.vcproj".
 */
#include "database/loaders/SlnFormat.h"

std::optional<std::string_view> slnProjectPath(std::string_view line) {
    if (!line.starts_with("Project(\""))
        return std::nullopt;
    const size_t start = line.find(", \"");
    if (start == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = line.substr(start + 3);
    const size_t end = rest.find('"');
    if (end == std::string_view::npos)
        return std::nullopt;
    return rest.substr(0, end);
}
