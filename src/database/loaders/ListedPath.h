// Turning a path written in a project or library file into the full path of
// the file it names.
//
// Project files written on Windows name files relative to themselves with
// backslashes ("..\src\a.cpp", ".\App\App.dsp"), and rarely in the case the
// disk has. The path is made absolute against the project file (POSIX
// joins below a "/" root) and, when that names nothing, spelled as the disk
// spells it where a case-insensitive match exists:
//
//   resolveListedPath("..\\Src\\A.cpp", FileInfo("/w/app/app.dsp"))
//       // "/w/src/a.cpp" when that exists, else "/w/Src/A.cpp"
#pragma once

#include "core/FileInfo.h"
#include "core/StringX.h"

#include <string_view>

StringX resolveListedPath(std::string_view written, const FileInfo& projectFile);

// The path with its extension replaced by "qordb": the symbol cache beside a
// workspace, solution or library file.
StringX cacheFileFor(const FileInfo& file);
