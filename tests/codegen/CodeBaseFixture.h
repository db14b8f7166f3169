// Real source files in a temporary folder, parsed by the C++ front end into
// a project file database:
//
//   CodeBaseFixture f;
//   ProjectFile* h = f.add("t.h", "class A { void f(); };");
//   f.add("t.cpp", "void A::f() {}");
#pragma once

#include "common/TempFolder.h"
#include "symbols/frontends/StandardFrontEnds.h"
#include "symbols/index/ProjectFileDatabase.h"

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
