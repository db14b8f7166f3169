// What a folder of a view stands for; the tree picks its icon by it. The
// sort prefixes order the workspace root: projects, then solution items,
// miscellaneous files and the special folders.
#pragma once

#include "symbols/index/ProjectFileDatabase.h"

#include <string_view>

namespace FolderKind {
constexpr int CSharpProject = 0, JSharpProject = 1, SolutionCppProject = 2, VbProject = 3,
              WebProject = 4, HelpProject = 5, DatabaseProject = 6, TestProject = 7,
              DeploymentProject = 8, Library = 9, Vc6Project = 10, Group = 11, SolutionItems = 12,
              MiscFiles = 13;
}

namespace SortPrefix {
constexpr std::string_view None = "", Project = "1", SolutionItems = "2", MiscFiles = "3";
}
