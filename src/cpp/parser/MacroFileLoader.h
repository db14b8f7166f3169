// Filling the macro database from macro files.
//
// A macro file is ordinary C++ text whose #define lines are read with their
// parameters and bodies; everything else in it is parsed and dropped:
//
//   MacroDatabase db;
//   loadMacroFile("/usr/share/qorvane/QorMacrosCPP.h", db);   // adds AFX_EXT_CLASS, ...
//   loadMacroFile(userMacrosPath, db);                         // skipped when missing
//   db.sort();
//
// Later files may define a name again; the database then finds the first one
// added (MacroDatabase::find).
#pragma once

#include "core/StringX.h"

class MacroDatabase;

// Parses the macro file at `path` (with an empty macro database, in macro
// mode, under the file name "MacroDB") and moves its macros into `db`,
// unsorted. False, with `db` unchanged, when the file cannot be opened;
// `*error` (when given) then gets the system's error number.
bool loadMacroFile(const StringX& path, MacroDatabase& db, int* error = nullptr);

// The same for a text already in memory.
void loadMacroText(std::string_view text, MacroDatabase& db);
