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
    std::vector<StringX> paths;
    bool library = false;
    StringX cachePath;
    bool allowCache = true;
    bool allowLibrary = true;
    size_t filesFromSnapshot = 0; // after load: files whose index entries came
                                  // from the snapshot beside the cache
    // After load: each file that exists but could not be read, with the
    // error number (or kNotRegularFile) saying why. Loading goes on without it.
    std::vector<std::pair<StringX, int>> unreadable;

    // `extra(args, i)` handles an option at args[i]: the number of arguments
    // it used, 0 when it does not know the option, -1 when its value is missing.
    bool parseArgs(std::span<char*> args, const std::function<int(std::span<char*>, size_t)>& extra,
                   std::string& error);
    // Adds, parses and indexes the files; false (with a message) when a path
    // names nothing. A progress bar goes to stderr when `progress` is set and
    // stderr is a terminal.
    bool load(ProjectFileDatabase& db, std::vector<StringX> cppExtensions,
              std::vector<StringX> csExtensions, bool progress, std::string& error);
};
