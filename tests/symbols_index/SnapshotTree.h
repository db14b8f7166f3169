// A small tree of C# files with a cache and its index snapshot, loaded the
// way the command-line tools load it, for the tests of warm starts.
#pragma once

#include "IndexDump.h"

#include "../common/TempFolder.h"
#include "symbols/frontends/StandardFrontEnds.h"
#include "symbols/index/CodeBase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace snapshot_tree {

namespace fs = std::filesystem;

struct Tree {
    Tree() {
        t.write("src/shapes.cs",
                "namespace Geometry { class Shape { class Part {} } enum Color { Red } }");
        t.write("src/circle.cs", "namespace Geometry { class Circle : Shape { int radius; } }");
        t.write("src/global.cs", "class GlobalThing { void Run() {} }");
        t.write("src/more/util.cs", "namespace Util.Text { static class Strings { } }");
    }
    std::string root() const { return (t.path() / "src").string(); }
    std::string cache() const { return (t.path() / "c.qordb").string(); }
    std::string snapshot() const { return cache() + ".index"; }
    // Rewrites a source file with a later time, so the cache's table is stale.
    void change(const std::string& name, const std::string& text) {
        const fs::path file = t.path() / "src" / name;
        const auto time =
            fs::exists(file) ? fs::last_write_time(file) : fs::file_time_type::clock::now();
        t.write("src/" + name, text);
        fs::last_write_time(file, time + std::chrono::seconds(10));
    }

    TempFolder t;
};

struct Load {
    std::string dump;
    size_t files = 0;
    size_t fromSnapshot = 0;
    bool inPlace = false; // the arrays are the snapshot's own bytes
};

// A database loaded from a tree, kept open.
struct Opened {
    // `onFirstUse`: tables of cached files stay unread until used.
    Opened(const std::string& root, const std::string& cache, bool onFirstUse = false) {
        cb.paths.emplace_back(root);
        cb.cachePath = cache;
        cb.tablesOnFirstUse = onFirstUse;
        std::string error;
        EXPECT_TRUE(cb.load(db, {"h"}, {"cs"}, false, error)) << error;
    }
    Load result() const {
        // A changed file indexed around the snapshot's entries may order
        // ties differently from a cold load.
        return {dumpAll(db, true), db.projectFiles().size(), cb.filesFromSnapshot,
                db.indexes().allSymbols.page().names().borrowed()};
    }

    CodeBase cb;
    ProjectFileDatabase db{standardFrontEnds()};
};

inline Load load(const std::string& root, const std::string& cache) {
    return Opened(root, cache).result();
}

inline void flipByte(const std::string& path, std::streamoff at) {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(at);
    const char c = char(f.get());
    f.seekp(at);
    f.put(char(c ^ 0x20));
}

} // namespace snapshot_tree

using namespace snapshot_tree;
