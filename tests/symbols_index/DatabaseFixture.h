// A project file database over texts held in memory (C# sources, which the
// symbol store parses itself):
//
//   DatabaseFixture f({{"/p/a.cs", "namespace N { class A {} }"}});
//   f.db.indexes() ...
//   f.edit("/p/a.cs", "...");  f.db.reparse(f.file("/p/a.cs"));
#pragma once

#include "core/CharInputStream.h"
#include "core/StreamException.h"
#include "symbols/ProjectFileTextSource.h"
#include "symbols/frontends/StandardFrontEnds.h"
#include "symbols/index/ProjectFileDatabase.h"
#include "symbols/model/LocalSymbolContainer.h"
#include "symbols/model/LocalSymbol_ClassBase.h"
#include "symbols/model/LocalSymbol_FuncBase.h"

#include <initializer_list>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

class MemoryTextSource : public ProjectFileTextSource {
public:
    bool modifiedAt(const ProjectFile& file, int64_t& time, int32_t& nanos) const override {
        auto it = texts.find(file.info().GetFullPath().str());
        nanos = -1;
        if (it == texts.end())
            return false;
        time = it->second.second;
        return true;
    }
    std::unique_ptr<CharInputStream> openText(const ProjectFile& file) const override {
        auto it = texts.find(file.info().GetFullPath().str());
        if (it == texts.end() || locked.count(it->first))
            return nullptr;
        return std::make_unique<StringXCharInputStream>(it->second.first);
    }
    std::map<std::string, std::pair<std::string, int64_t>> texts; // path: text, version
    std::set<std::string> locked; // there (they have a time) but cannot be opened
};

// A stand-in C++ front end for files whose type is C++ (".h", ".cpp"): each
// line "kind scope name [params]" makes one symbol ("-" for no scope, "::"
// between scope parts, "," between parameter types). Lets tests place
// declarations and bodies exactly.
inline bool fixtureFrontEnd(std::unique_ptr<CharInputStream> in, const MacroDatabase*,
                            LocalSymbolContainer& out, std::string_view, FrontEndLines& figures) {
    std::string text;
    try {
        for (in->Start();; in->Advance())
            text += in->Current();
    } catch (const StreamException&) {
    }
    std::istringstream lines(text);
    std::string line;
    uint32_t number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream fields(line);
        int kind = -1;
        std::string scope, name, params;
        if (!(fields >> kind >> scope >> name))
            continue;
        fields >> params;
        scope = scope == "-" ? "" : scope;
        for (size_t i; (i = scope.find("::")) != std::string::npos;)
            scope.replace(i, 2, 1, '\x86');
        for (char& c : params)
            if (c == ',')
                c = '\x84';
        if (kind == LocalSymbolKind::FuncBody)
            out.add(std::make_unique<LocalSymbol_FuncBody>(scope, name, nullptr, "void", params, "",
                                                           number, number, 0));
        else if (kind == LocalSymbolKind::FuncSpec)
            out.add(std::make_unique<LocalSymbol_FuncSpec>(scope, name, nullptr, "void", params, "",
                                                           number, number, 0));
        else if (LocalSymbolKind::isClassLike(kind))
            out.add(std::make_unique<LocalSymbol_ClassBase>(kind, scope, name, nullptr, number, 0,
                                                            "", ""));
        else
            out.add(std::make_unique<LocalSymbol>(kind, scope, name, nullptr, number, 0));
    }
    figures.total = figures.code = int32_t(number);
    return true;
}

// The stand-in above for C++ files, the real front end for C# files.
inline const FrontEndTable& fixtureFrontEnds() {
    static const FrontEndTable table = [] {
        FrontEndTable t = standardFrontEnds();
        t.set(ProjectFileType::Cpp, fixtureFrontEnd);
        return t;
    }();
    return table;
}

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
        const bool cpp = path.ends_with(".h") || path.ends_with(".cpp");
        ProjectFile* f = db.addProjectFile(std::make_unique<ProjectFile>(path, cpp ? 1 : 2), view);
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
    ProjectFileDatabase db{fixtureFrontEnds()};
};
