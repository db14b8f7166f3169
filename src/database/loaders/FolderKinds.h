// The folder kinds (symbols/ProjectFolder.h) the loaders create, and the
// sort prefixes that order the workspace root: projects, then solution
// items, miscellaneous files and the special folders.
#pragma once

#include "symbols/index/ProjectFileDatabase.h"

#include <string_view>

namespace SortPrefix {
constexpr std::string_view None = "", Project = "1", SolutionItems = "2", MiscFiles = "3";
}
