// The --macros FILE option shared by the commands that lex or parse C++.
#pragma once

#include "cpp/MacroDatabase.h"

// Fills `macros` from the macro file at `path` (null: leaves it empty) and
// sorts it for lookup. False, after a message on stderr, when the file cannot
// be read; the command then exits 1.
[[nodiscard]] bool loadMacroOption(const char* path, MacroDatabase& macros);
