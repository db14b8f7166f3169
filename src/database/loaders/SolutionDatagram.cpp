/*
 * Applies an IDE adapter's datagram to the workspace view through a fresh DatagramApplier per
 * call. Solution elements are applied first, so a solution's cache file is loaded before any
 * project is touched. Project elements follow, and each walks its Folder and File children
 * recursively. Projects are found by the path stored from their uniqueKey, folders by name within
 * their parent, and files by full path in the project-file database. Added files go to the item
 * queue, and the folder lists are rebuilt once at the end.
 */
#include "database/loaders/SolutionDatagram.h"

#include "core/EventLog.h"
#include "database/loaders/FolderBuilder.h"
#include "database/loaders/FolderKinds.h"
#include "database/loaders/ListedPath.h"
#include "symbols/ProjectFolder.h"
#include "symbols/index/ProjectFileDatabase.h"

#include <optional>
#include <vector>

namespace {

// Maps a datagram projectType name to the folder kind and sort prefix of the project's folder.
struct ProjectType {
    std::string_view name;
    int kind;
    std::string_view sortPrefix;
};

constexpr ProjectType kProjectTypes[] = {
    {"C++", FolderKind::SolutionCppProject, SortPrefix::Project},
    {"C#", FolderKind::CSharpProject, SortPrefix::Project},
    {"J#", FolderKind::JSharpProject, SortPrefix::Project},
    {"VB", FolderKind::VbProject, SortPrefix::Project},
    {"Web", FolderKind::WebProject, SortPrefix::Project},
    {"Help", FolderKind::HelpProject, SortPrefix::Project},
    {"Database", FolderKind::DatabaseProject, SortPrefix::Project},
    {"AppTestCentre", FolderKind::TestProject, SortPrefix::Project},
    {"Deployment", FolderKind::DeploymentProject, SortPrefix::Project},
    {"SolItems", FolderKind::SolutionItems, SortPrefix::SolutionItems},
    {"MiscFiles", FolderKind::MiscFiles, SortPrefix::MiscFiles},
};

// Linear search by exact, case-sensitive name; an unlisted type such as "Python" yields a plain
// Group folder with no sort prefix.
ProjectType projectType(std::string_view name) {
    for (const ProjectType& type : kProjectTypes)
        if (type.name == name)
            return type;
    return {name, FolderKind::Group, SortPrefix::None};
}

// The attribute's plain value; nothing when the element lacks it.
std::optional<StringX> attribute(const XmlElement& element, std::string_view name) {
    const XmlAttribute* found = element.findAttribute(name);
    if (!found)
        return std::nullopt;
    return found->getValue();
}

class DatagramApplier {
public:
    // Binds the master's project-file database and its workspace view once, so every element below
    // changes the same view.
    DatagramApplier(MasterDatabase& master, ItemQueue& items)
        : master_(master), db_(*master.database()), view_(db_.workspaceView()), items_(items) {}

    // Two passes over the root's children keep Solution before Project whatever their order in the
    // document; the rebuild runs once, after every change.
    void apply(const XmlElement& root) {
        QOR_LOG(LogLevel::Remark, "buildFileNamesFromVsnetDatagram");
        for (const auto& child : root.children())
            if (child->getName().view() == "Solution")
                solution(*child);
        for (const auto& child : root.children())
            if (child->getName().view() == "Project")
                project(*child);
        db_.rebuildFolderLists(&view_);
    }

private:
    void solution(const XmlElement& element) {
        const auto name = attribute(element, "name");
        const auto fullPath = attribute(element, "fullPath");
        if (!name || !fullPath)
            return;
        // Loads the cache file that cacheFileFor gives for the solution path, only when that file
        // exists; nothing is created here.
        const StringX cache = cacheFileFor(FileInfo(fullPath->view()));
        if (FileInfo::IsFile(cache))
            master_.loadCacheFile(cache);
    }

    void project(const XmlElement& element) {
        const auto action = attribute(element, "action");
        const auto name = attribute(element, "name");
        const auto key = attribute(element, "uniqueKey");
        if (!action || !name || !key)
            return;
        // The folder is looked up by the uniqueKey, which a folder made here keeps as its path, so
        // later remove or rename messages find it.
        ProjectFolder* folder = view_.root().findSubfolderByPath(key->view());
        if (action->view() == "add") {
            const auto typeName = attribute(element, "projectType");
            if (!typeName)
                return;
            // A new project folder goes at the top level (no parent); a known one keeps its kind
            // and takes the new name only when it differs.
            if (!folder) {
                const ProjectType type = projectType(typeName->view());
                folder =
                    createFolder(master_, view_, nullptr, name->view(), type.kind, type.sortPrefix);
                folder->setPath(key->view());
            } else if (folder->name().view() != name->view()) {
                folder->setName(name->view());
            }
            // Children are applied on every add, so repeating an add for a known project merges
            // its folders and files into the existing folder.
            children(element, *folder);
        } else if (action->view() == "remove") {
            if (folder)
                view_.root().removeSubfolder(folder);
        } else if (action->view() == "rename") {
            // A rename sets both the name and the path, so later messages must use newUniqueKey to
            // find the folder.
            const auto newKey = attribute(element, "newUniqueKey");
            if (folder && newKey) {
                folder->setName(name->view());
                folder->setPath(newKey->view());
            }
        }
    }

    // Folders before files, each in document order.
    void children(const XmlElement& element, ProjectFolder& parent) {
        for (const auto& child : element.children())
            if (child->getName().view() == "Folder")
                folder(*child, parent);
        for (const auto& child : element.children())
            if (child->getName().view() == "File")
                file(*child, parent);
    }

    void folder(const XmlElement& element, ProjectFolder& parent) {
        const auto action = attribute(element, "action");
        const auto name = attribute(element, "name");
        if (!action || !name)
            return;
        // Subfolders are matched by name under this parent only, so equal names under different
        // parents stay separate.
        ProjectFolder* sub = parent.findSubfolderByName(name->view());
        if (action->view() == "add") {
            if (!sub)
                sub = createFolder(master_, view_, &parent, name->view(), FolderKind::Group,
                                   SortPrefix::None);
            // An add for an existing folder just descends into it.
            children(element, *sub);
        } else if (action->view() == "remove") {
            if (sub)
                parent.removeSubfolder(sub);
        } else if (action->view() == "rename") {
            const auto newName = attribute(element, "newName");
            if (sub && newName)
                renameFolder(parent, *sub, newName->view());
        }
    }

    // The files below the folder on disk move with it: every file whose path
    // lies below the old physical folder gets the new one in its place.
    void renameFolder(ProjectFolder& parent, ProjectFolder& folder, std::string_view newName) {
        StringX oldPath, newPath;
        folder.physicalPath(oldPath);
        // A different sibling already holding the new name is removed first, so the renamed folder
        // takes its place.
        ProjectFolder* clash = parent.findSubfolderByName(newName);
        if (clash && clash != &folder)
            parent.removeSubfolder(clash);
        folder.setName(newName);
        folder.physicalPath(newPath);
        // A folder with no physical path has no files to move.
        if (oldPath.empty())
            return;
        // Files are collected in full before any rename, so the walk over db_.projectFiles() never
        // runs alongside renameFile.
        std::vector<ProjectFile*> moved;
        for (ProjectFile* file : db_.projectFiles())
            if (liesBelow(file->info().GetFullPath(), oldPath))
                moved.push_back(file);
        for (ProjectFile* file : moved) {
            const std::string_view path = file->info().GetFullPath().view();
            // The old prefix is swapped for the new one: with oldPath "/w/src" and newPath
            // "/w/lib", "/w/src/a.cpp" becomes "/w/lib" + "/a.cpp".
            db_.renameFile(file, (newPath + path.substr(oldPath.size())).view());
        }
    }

    // `path` begins with `folder` followed by a separator: a file of a
    // sibling whose name merely begins with the folder's does not move.
    static bool liesBelow(std::string_view path, std::string_view folder) {
        // For folder "/w/src", "/w/src/a.cpp" and "/w/src\b.h" qualify, "/w/src2/a.cpp" fails the
        // separator test, and "/w/src" itself fails the size test.
        return path.size() > folder.size() && path.starts_with(folder) &&
               (path[folder.size()] == '/' || path[folder.size()] == '\\');
    }

    void file(const XmlElement& element, ProjectFolder& parent) {
        const auto action = attribute(element, "action");
        const auto name = attribute(element, "name");
        const auto fullPath = attribute(element, "fullPath");
        if (!action || !name || !fullPath)
            return;
        if (action->view() == "add") {
            // The datagram's fullPath is resolved with an empty FileInfo as base.
            const FileInfo info(resolveListedPath(fullPath->view(), FileInfo()).view());
            addListedFile(master_, &parent, info, items_, view_, ProjectFileType::Unknown);
        } else if (action->view() == "remove") {
            // Removing takes the file out of this parent folder only; an unknown path does
            // nothing.
            if (ProjectFile* file = db_.findFileByPath(fullPath->view()))
                parent.removeFile(file);
        } else if (action->view() == "rename") {
            const auto newFullPath = attribute(element, "newFullPath");
            // Renames go to the database by full path, whatever folder the element sits in.
            ProjectFile* file = db_.findFileByPath(fullPath->view());
            if (file && newFullPath)
                db_.renameFile(file, newFullPath->view());
        }
    }

    MasterDatabase& master_;
    ProjectFileDatabase& db_;
    ProjectView& view_;
    ItemQueue& items_;
};

} // namespace

void applyDatagram(MasterDatabase& master, const XmlElement& root, ItemQueue& items) {
    DatagramApplier(master, items).apply(root);
}
