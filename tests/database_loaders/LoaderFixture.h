// The master database of the database tests with the standard loaders
// plugged in, an adapter whose compiler and include folders a test sets, and
// the folder trees of the views printed as text.
#pragma once

#include "database/MasterFixture.h"
#include "database/loaders/ProjectLoaders.h"

#include <sstream>

// The test adapter with compiler and include folders of the test's choice.
class FolderIde : public TimedIde {
public:
    using TimedIde::TimedIde;
    StringX GetCompilerFolder() override { return compilerFolder; }
    StringX GetIncludeFolders() override { return includeFolders; }
    std::unique_ptr<CharInputStream> OpenFileStream(const ProjectFile& file) override {
        openedNames.push_back(file.info().GetFileName().str());
        return TimedIde::OpenFileStream(file);
    }

    StringX compilerFolder;
    StringX includeFolders;
    std::vector<std::string> openedNames; // every file whose text was read
};

class LoaderFixture : public MasterFixture {
protected:
    void SetUp() override {
        MasterFixture::SetUp();
        installStandardLoaders(*master);
        master->setIde(&folderIde);
    }

    // Queues the file as an IDE adapter does when it opens it, and works
    // off everything.
    void load(const std::string& path) {
        queue(path);
        master->processAllNow();
    }

    // A view's tree, a line per folder ("name/" indented by depth) and file
    // (its path relative to the temporary folder, or as it stands outside).
    std::string tree(ProjectView& view) {
        std::ostringstream out;
        for (const ProjectFolder* folder : view.root().subfolders())
            print(out, *folder, 0);
        return out.str();
    }
    std::string workspaceTree() { return tree(workspace()); }
    std::string libraryTree() { return tree(db().libraryView()); }

    std::string relative(std::string_view path) const {
        const std::string base = tmp.folder();
        return path.starts_with(base) ? std::string(path.substr(base.size())) : std::string(path);
    }

    FolderIde folderIde{clock};

private:
    void print(std::ostringstream& out, const ProjectFolder& folder, int depth) {
        out << std::string(size_t(depth) * 2, ' ') << folder.name().view() << "/\n";
        for (const ProjectFolder* sub : folder.subfolders())
            print(out, *sub, depth + 1);
        for (const ProjectFile* file : folder.files())
            out << std::string(size_t(depth + 1) * 2, ' ') << relative(file->info().GetFullPath())
                << "\n";
    }
};
