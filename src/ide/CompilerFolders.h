// Finding the C++ compiler's installation and its standard include folders.
//
// Library files name folders relative to "the IDE's compiler" ($VcRoot,
// $VcInclude). The standalone adapter has no IDE, so it asks the system C++
// compiler: `c++` found on PATH, run with an argument list (never through a
// shell) as `c++ -xc++ -E -v /dev/null`, whose `#include <...>` search list
// gives the include folders. The compiler folder is its installation prefix
// (the folder above its `bin`), "/usr" for the distribution's compiler.
//
// QOR_COMPILER_FOLDER and QOR_INCLUDE_FOLDERS (";"-separated) override either
// answer; when QOR_COMPILER_FOLDER is set and QOR_INCLUDE_FOLDERS is not, the
// compiler asked is the `c++` in that folder's `bin`:
//
//   QOR_COMPILER_FOLDER=/opt/gcc-14  ->  compilerFolder "/opt/gcc-14",
//                                        includes from /opt/gcc-14/bin/c++
#pragma once

#include "core/StringX.h"

#include <string_view>

struct CompilerFolders {
    StringX compilerFolder; // no trailing separator
    StringX includeFolders; // ";"-separated, in the compiler's search order
};

// Fills `out` as described above. False when a compiler had to be asked and
// none answered (not found, failed, no search list, or no answer within ten
// seconds); an answer the environment does not give is then empty.
bool findCompilerFolders(CompilerFolders& out);

// The folders of the `#include <...>` search list in the output of a
// compiler run with -v, normalised and joined by ";"; empty when the output
// has no such list. Exposed for testing.
StringX parseIncludeSearchList(std::string_view compilerOutput);
