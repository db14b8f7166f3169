// ProjectFolder: a node of a folder tree (solution, project, filter,
// physical folder, library) listing files and subfolders.
//
//   ProjectFolder root("", FolderKind::Root, view, {.sortSubfolders = true});
//   auto* src = new ProjectFolder("src", FolderKind::Group, view);
//   root.addSubfolder(src);     // root owns src, src->parent() == &root
//   src->addFile(file);         // file->addRef(view)
//
// Files are borrowed (the project file database owns them); they are
// referenced under the folder's owner key while listed.
#pragma once

#include "core/StringX.h"

#include <cstdint>
#include <string_view>
#include <vector>

class ProjectFile;

// What a folder stands for; the tree picks its icon by it. The numbers are
// the codes the loaders and the panel have always used.
namespace FolderKind {
enum : int {
    CSharpProject = 0,
    JSharpProject = 1,
    SolutionCppProject = 2, // a C++ project of a solution
    VbProject = 3,
    WebProject = 4,
    HelpProject = 5,
    DatabaseProject = 6,
    TestProject = 7,
    DeploymentProject = 8,
    Library = 9,
    Vc6Project = 10,
    Group = 11, // a group, filter or plain folder; a project of no known type
    SolutionItems = 12,
    MiscFiles = 13,
    ManuallyAddedFiles = 14,
    EditorFiles = 15,
    Root = Group, // the root of a view
};
} // namespace FolderKind

// How a folder keeps its children. The defaults are those of the folders
// the loaders create.
struct ProjectFolderOptions {
    bool ownsSubfolders = true;  // deletes its subfolders with itself
    bool sortSubfolders = false; // by sort name; otherwise in the order added
    bool sortFiles = true;       // by name; otherwise in the order added
};

class ProjectFolder {
public:
    ProjectFolder(std::string_view name, int folderKind, const void* ownerKey,
                  ProjectFolderOptions options = {});
    virtual ~ProjectFolder();
    ProjectFolder(const ProjectFolder&) = delete;
    ProjectFolder& operator=(const ProjectFolder&) = delete;

    const StringX& name() const { return name_; }
    void setName(std::string_view name);
    void setSortPrefix(std::string_view prefix);
    const StringX& sortName() const { return sortName_; }
    int folderKind() const { return folderKind_; }
    ProjectFolder* parent() const { return parent_; }
    void setParent(ProjectFolder* parent) { parent_ = parent; }
    const void* ownerKey() const { return ownerKey_; }
    const StringX& path() const { return path_; }
    void setPath(std::string_view path) { path_.assign(path); }

    // Takes ownership when this folder owns its subfolders.
    int addSubfolder(ProjectFolder* folder);
    void addFile(ProjectFile* file);
    // addFile for each of `files` in turn, in one pass over the list;
    // `files` in the order ProjectFileOrder::sortByName gives them.
    void addSortedFiles(std::vector<ProjectFile*> files);
    void addExtraFile(ProjectFile* file);
    void removeFile(ProjectFile* file);
    void removeAllFiles();
    void removeAllExtraFiles();
    // Detaches `folder` (deleting it when owned).
    void removeSubfolder(ProjectFolder* folder);
    void deleteSubfolders();
    // Forgets the subfolders without deleting them.
    void clear() { subfolders_.clear(); }

    ProjectFolder* findSubfolderByName(std::string_view name) const;
    ProjectFolder* findSubfolderByPath(std::string_view path) const;
    bool containsFile(const ProjectFile* file) const;
    bool containsExtraFile(const ProjectFile* file) const;

    void logicalPath(StringX& out) const;
    void physicalPath(StringX& out) const;
    void collectFolders(std::vector<ProjectFolder*>& out, bool includeSelf);
    // Every file of this folder and its descendants, each once (by id).
    void collectFiles(std::vector<ProjectFile*>& out) const;
    int64_t newestFileTime() const;

    const std::vector<ProjectFolder*>& subfolders() const { return subfolders_; }
    const std::vector<ProjectFile*>& files() const { return files_; }
    const std::vector<ProjectFile*>& extraFiles() const { return extraFiles_; }

private:
    StringX name_;
    int folderKind_;
    ProjectFolder* parent_ = nullptr;
    const void* ownerKey_;
    StringX sortPrefix_;
    StringX sortName_;
    bool ownsSubfolders_;
    std::vector<ProjectFolder*> subfolders_; // owned when ownsSubfolders_
    std::vector<ProjectFile*> files_;
    std::vector<ProjectFile*> extraFiles_;
    bool sortSubfolders_;
    bool sortFiles_;
    StringX path_;
};

// Case-insensitive comparison of ASCII letters, bytes otherwise; <0, 0, >0.
int compareNoCase(std::string_view a, std::string_view b);
