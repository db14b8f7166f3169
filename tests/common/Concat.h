// concat("f", 12, ".h") == "f12.h": texts and integers joined by appending.
//
// Test names are built this way rather than as "f" + std::to_string(12):
// GCC 12 at -O3 reports an impossible overlap inside the insertion that a
// literal plus a temporary string makes, and -Werror would stop a Release
// build of the tests.
#pragma once

#include <concepts>
#include <string>
#include <string_view>

template <typename... Parts> std::string concat(const Parts&... parts) {
    std::string out;
    auto add = [&out](const auto& part) {
        if constexpr (std::integral<std::decay_t<decltype(part)>>)
            out += std::to_string(part);
        else
            out += std::string_view(part);
    };
    (add(parts), ...);
    return out;
}
