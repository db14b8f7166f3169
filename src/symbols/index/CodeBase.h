// CodeBase: what the command-line tools index — paths on disk, the view
// they go to, and an optional cache file — and the loading itself.
//
//   CodeBase cb;
//   if (!cb.parseArgs(args, extra, error)) ...     // --library, --cache FILE, PATH...
//   ProjectFileDatabase db;
//   if (!cb.load(db, cppExtensions, csExtensions, true, error)) ...
#pragma once

#include "core/StringX.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

class ProjectFileDatabase;

struct CodeBase {
    // Handles an option at args[i]: the number of arguments it used, 0 when
    // it does not know the option, -1 when its value is missing.
    using ExtraOption = std::function<int(std::span<char*> args, size_t i)>;

    std::vector<StringX> paths; // clean absolute paths (core/CommandLinePath.h)
    bool library = false;
    StringX cachePath; // clean and absolute too; empty for none
    bool allowCache = true;
    bool allowLibrary = true;
    // Leave the symbol tables of files taken from the cache unread until
    // they are used (ProjectFile::storedEntry); the caller then calls
    // ProjectFileDatabase::reparseLostEntries after its lookups and looks
    // again when that parsed any file. Otherwise load reads them all.
    bool tablesOnFirstUse = false;
    unsigned jobs = 0; // -j N: threads that parse; 0 for every processor we may run on
    size_t filesFromSnapshot = 0; // after load: files whose index entries came
                                  // from the snapshot beside the cache
    // After load: each file that exists but could not be read, with the
    // error number (or kNotRegularFile) saying why. Loading goes on without it.
    std::vector<std::pair<StringX, int>> unreadable;

    // Reads --library, --cache FILE, -j N, PATH... and, through `extra`, the
    // caller's options; false with a usage message in `error`. Paths are
    // taken relative to the working folder.
    bool parseArgs(std::span<char*> args, const ExtraOption& extra, std::string& error);
    // Adds, parses and indexes the files; false (with a message) when a path
    // names nothing. A progress bar goes to stderr when `progress` is set and
    // stderr is a terminal.
    bool load(ProjectFileDatabase& db, std::vector<StringX> cppExtensions,
              std::vector<StringX> csExtensions, bool progress, std::string& error);
};
