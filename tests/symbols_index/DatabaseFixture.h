// A project file database over texts held in memory (C# sources, which the
// symbol store parses itself):
//
//   DatabaseFixture f({{"/p/a.cs", "namespace N { class A {} }"}});
//   f.db.indexes() ...
//   f.edit("/p/a.cs", "...");  f.db.reparse(f.file("/p/a.cs"));
#pragma once

#include "core/CharInputStream.h"
#include "symbols/ProjectFileTextSource.h"
#include "symbols/index/ProjectFileDatabase.h"
#include "symbols/model/LocalSymbolContainer.h"

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

class MemoryTextSource : public ProjectFileTextSource {
public:
    bool modifiedTime(const ProjectFile& file, int64_t& time) const override {
        auto it = texts.find(file.info().GetFullPath().str());
        if (it == texts.end())
            return false;
        time = it->second.second;
        return true;
    }
    std::unique_ptr<CharInputStream> openText(const ProjectFile& file) const override {
        auto it = texts.find(file.info().GetFullPath().str());
        if (it == texts.end())
            return nullptr;
        return std::make_unique<StringXCharInputStream>(it->second.first);
    }
    std::map<std::string, std::pair<std::string, int64_t>> texts; // path: text, version
};

struct FixtureFile {
    std::string path;
    std::string text;
};

struct DatabaseFixture {
    // Files go to the workspace view unless their path begins with "/lib/".
    DatabaseFixture(std::initializer_list<FixtureFile> files) {
        db.setTextSource(&source);
        for (const FixtureFile& f : files)
            add(f.path, f.text);
    }
    DatabaseFixture(const DatabaseFixture&) = delete;
    ProjectFile* add(const std::string& path, const std::string& text) {
        source.texts[path] = {text, 1000};
        ProjectView& view = path.rfind("/lib/", 0) == 0 ? db.libraryView() : db.workspaceView();
        ProjectFile* f = db.addProjectFile(std::make_unique<ProjectFile>(path, 2), view);
        db.addFileToFolder(f, nullptr, view);
        db.reparse(f);
        return f;
    }
    void edit(const std::string& path, const std::string& text) {
        auto& entry = source.texts[path];
        entry = {text, entry.second + 1};
        db.reparse(file(path));
    }
    ProjectFile* file(const std::string& path) const { return db.findFileByPath(path); }

    MemoryTextSource source;
    ProjectFileDatabase db;
};
