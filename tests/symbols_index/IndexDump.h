// Every entry of a database's index pages and namespace trees as text, to
// compare two ways of building the same indexes:
//
//   EXPECT_EQ(dumpAll(bulk.db), dumpAll(oneByOne.db));
#pragma once

#include "symbols/index/ProjectFileDatabase.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

// Every entry of a page, names then words, as "path name/scope/kind". The
// order of entries equal in name, scope and kind is not defined: with
// `sortTies` such runs are listed by path, so two builds that order ties
// differently still compare equal.
inline std::string dump(const GlobalIndexPage& page, const ProjectFileDatabase& db,
                        bool sortTies = false) {
    std::string out;
    std::vector<std::pair<std::string, std::string>> run; // key, path
    auto flush = [&] {
        if (sortTies)
            std::sort(run.begin(), run.end());
        for (const auto& [key, path] : run)
            out += path + " " + key + "\n";
        run.clear();
    };
    auto line = [&](int32_t fileId, const GlobalIndexSortKey& k) {
        const ProjectFile* f = db.fileById(fileId);
        std::string key =
            std::string(k.name) + "/" + std::string(k.scope) + "/" + std::to_string(k.kind);
        if (!run.empty() && run.back().first != key)
            flush();
        run.emplace_back(std::move(key), f ? f->info().GetFullPath().str() : std::string("?"));
    };
    for (const GlobalIndexEntry& e : page.names().entries())
        line(e.fileId, GlobalIndexPage::keyOf(e, db));
    flush();
    out += "--\n";
    for (const GlobalIndexWordEntry& e : page.words().entries())
        line(e.fileId, GlobalIndexPage::keyOf(e, db));
    flush();
    return out;
}

inline std::string dump(const SymbolIndexSet& set, const ProjectFileDatabase& db,
                        bool sortTies = false) {
    std::string out = dump(set.allSymbols.page(), db, sortTies) + "==\n" +
                      dump(set.types.page(), db, sortTies) + "==\n" +
                      dump(set.topLevelTypes.page(), db, sortTies) + "==\n";
    std::vector<const NamespaceSymbol*> open{&set.namespaces.root()};
    while (!open.empty()) {
        const NamespaceSymbol* ns = open.back();
        open.pop_back();
        out += "namespace " + ns->displayName().str() + "\n" + dump(ns->types(), db, sortTies);
        for (const auto& child : ns->children())
            open.push_back(child.get());
    }
    return out;
}

inline std::string dumpAll(const ProjectFileDatabase& db, bool sortTies = false) {
    return dump(db.indexes(), db, sortTies) + "## workspace\n" +
           dump(db.workspaceView().indexes(), db, sortTies) + "## library\n" +
           dump(db.libraryView().indexes(), db, sortTies);
}
