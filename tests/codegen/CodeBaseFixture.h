// Real source files in a temporary folder, parsed by the C++ front end into
// a project file database, and what the body tests share:
//
//   CodeBaseFixture f;
//   ProjectFile* h = f.add("t.h", "class A { void f(); };");
//   f.add("t.cpp", "void A::f() {}");
//   auto a = storedSymbol(*h, "A");          // read back from h's table
//   ScriptedIde ide;                         // ide.calls: "focus insert[...] "
#pragma once

#include "common/TempFolder.h"
#include "ide/QorIde.h"
#include "options/GlobalOptions.h"
#include "symbols/LocalDatabaseIterator.h"
#include "symbols/frontends/StandardFrontEnds.h"
#include "symbols/index/ProjectFileDatabase.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct CodeBaseFixture {
    ProjectFile* add(std::string_view name, std::string_view text) {
        const std::string path = folder.write(name, text);
        ProjectFile* file = db.addProjectFile(
            std::make_unique<ProjectFile>(path, ProjectFileType::Cpp), db.workspaceView());
        db.addFileToFolder(file, nullptr, db.workspaceView());
        db.reparse(file);
        return file;
    }

    TempFolder folder;
    ProjectFileDatabase db{standardFrontEnds()};
};

// Bodies without separators, blanks inside the brackets or TODO line.
inline CodeGenOptions compactOptions() {
    CodeGenOptions options;
    options.postSeparator = "";
    options.leadingSpace = false;
    options.generateToDo = false;
    return options;
}

// The first symbol named `name` in `file`'s table, read back from it.
inline std::unique_ptr<LocalSymbol> storedSymbol(const ProjectFile& file, std::string_view name) {
    LocalDatabaseIterator_Full all(file.symbols());
    for (all.first(); !all.isDone(); all.next())
        if (auto symbol = all.currentSymbol(); symbol && symbol->name() == name)
            return symbol;
    return nullptr;
}

// The standalone adapter, writing down in order what the commands ask of it.
class ScriptedIde : public QorIde {
public:
    bool InsertText(const StringX& text) override {
        calls += "insert[" + text.str() + "] ";
        return true;
    }
    bool FocusEditor() override {
        calls += "focus ";
        return true;
    }
    void PrepareForGenerateBodies() override {
        calls += "prepare ";
        if (onPrepare)
            onPrepare();
    }

    std::string calls;
    std::function<void()> onPrepare; // what the adapter does to catch up
};
