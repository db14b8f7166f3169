/*
 * Turns typed paths into clean absolute ones by text work on their components; only the working
 * folder is asked of the system.
 */
#include "core/CommandLinePath.h"

#include <climits>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

StringX cleanAbsolutePath(std::string_view path) {
    if (!path.starts_with('/'))
        return StringX(path);
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // Each pass takes one component: "/tmp//a/../b/" yields "", "tmp", "", "a", "..", "b",
        // which keeps "tmp" and "b" and gives "/tmp/b".
        path.remove_prefix(slash == std::string_view::npos ? path.size() : slash + 1);
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    if (parts.empty())
        return StringX("/");
    std::string out;
    for (std::string_view part : parts) {
        out += '/';
        out += part;
    }
    return StringX(std::move(out));
}

StringX commandLinePath(std::string_view typed) {
    if (typed.empty())
        return {};
    if (typed.starts_with('/'))
        return cleanAbsolutePath(typed);
    // getcwd with a null buffer allocates one of the needed size, which std::free releases here.
    std::unique_ptr<char, void (*)(void*)> working(::getcwd(nullptr, 0), &std::free);
    if (!working)
        return {};
    std::string joined = working.get();
    joined += '/';
    joined += typed;
    return cleanAbsolutePath(joined);
}
