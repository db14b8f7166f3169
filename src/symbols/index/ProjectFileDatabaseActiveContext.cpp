// The active context: the symbols, files and workspace folders of the
// active file and its associated files, for the current-file view.
#include "symbols/index/ProjectFileDatabase.h"

#include "symbols/ProjectFileOrder.h"
#include "symbols/model/LocalSymbolContainer.h"

#include <algorithm>

using ProjectFileOrder::insertAfterEqual;

namespace {

// An empty tail always matches, and a tail longer than the text never does.
bool endsWithNoCase(std::string_view text, std::string_view tail) {
    return tail.size() <= text.size() &&
           compareNoCase(text.substr(text.size() - tail.size()), tail) == 0;
}

// Compares one character at a time through compareNoCase and returns the count of leading
// characters that are equal but for case.
size_t commonPrefixNoCase(std::string_view a, std::string_view b) {
    size_t n = 0;
    while (n < a.size() && n < b.size() && compareNoCase(a.substr(n, 1), b.substr(n, 1)) == 0)
        ++n;
    return n;
}

// The project file an #include names: the one whose path ends with the name
// ('/' and '\\' alike, ignoring case); of several, the one sharing the
// longest path prefix with the including file.
ProjectFile* includedFile(std::string_view includeName, const ProjectFile& from,
                          const std::vector<ProjectFile*>& projectFiles) {
    std::string name(includeName);
    // Separators are unified to '\\' on both sides before the suffix test.
    std::replace(name.begin(), name.end(), '/', '\\');
    ProjectFile* best = nullptr;
    size_t bestPrefix = 0;
    for (ProjectFile* p : projectFiles) {
        std::string path = p->info().GetFullPath().str();
        std::replace(path.begin(), path.end(), '/', '\\');
        if (!endsWithNoCase(path, name))
            continue;
        size_t prefix = commonPrefixNoCase(p->info().GetFullPath(), from.info().GetFullPath());
        // !best takes the first match even at prefix 0, and the strict > keeps the earlier file in
        // projectFiles_ on a tie. Including "h.h" from C:\a\x.cpp, C:\a\inc\h.h (prefix 5) beats
        // D:\h.h (prefix 0).
        if (!best || prefix > bestPrefix) {
            best = p;
            bestPrefix = prefix;
        }
    }
    return best;
}

// Appends the folders of `folders` that list `file`, each after its
// ancestors (the root left out), once.
void addFoldersListing(const ProjectFile& file, const std::vector<ProjectFolder*>& folders,
                       std::vector<ProjectFolder*>& out) {
    for (ProjectFolder* folder : folders) {
        if (!folder->containsFile(&file))
            continue;
        std::vector<ProjectFolder*> chain;
        // Climbs until it reaches a folder with no parent, the root, which is left out. Inserting
        // at the front puts ancestors first.
        for (ProjectFolder* f = folder; f && f->parent(); f = f->parent())
            chain.insert(chain.begin(), f);
        for (ProjectFolder* f : chain)
            if (std::find(out.begin(), out.end(), f) == out.end())
                out.push_back(f);
    }
}

} // namespace

void ProjectFileDatabase::setActiveFile(ProjectFile* file) {
    activeFile_ = file;
    rebuildActiveContext();
}

void ProjectFileDatabase::setActiveContextEnabled(bool enabled) {
    activeContextEnabled_ = enabled;
    rebuildActiveContext();
}

void ProjectFileDatabase::rebuildActiveContext() {
    activeMembers_.clear();
    activeTypes_.clear();
    activeFiles_.clear();
    activeFolders_.clear();
    // Everything is cleared first, so a disabled context or no active file leaves the context
    // empty.
    if (!activeContextEnabled_ || !activeFile_)
        return;
    std::vector<int32_t> ids;
    // Takes up to kActiveContextLimit associated ids, then adds the active file itself last.
    getAssociatedFiles(activeFile_, ids, kActiveContextLimit);
    ids.push_back(activeFile_->id());
    activeMembers_.beginUpdate();
    activeTypes_.beginUpdate();
    std::vector<ProjectFile*> includes;
    for (int32_t id : ids) {
        ProjectFile* file = fileById(id);
        // Ids of deleted files are skipped.
        if (!file)
            continue;
        insertAfterEqual(activeFiles_, file);
        LocalSymbolContainer symbols(false);
        file->symbols().loadAll(symbols);
        for (const auto& s : symbols) {
            const int kind = s->kind;
            // Includes are only collected here. After the loop they join activeFiles_, but their
            // symbols and folders are not read.
            if (kind == LocalSymbolKind::FileInclude) {
                if (ProjectFile* included = includedFile(s->name(), *file, projectFiles_))
                    includes.push_back(included);
            } else if (kind == LocalSymbolKind::Namespace ||
                       (kind >= LocalSymbolKind::Class && kind <= LocalSymbolKind::Enum) ||
                       kind == LocalSymbolKind::Delegate) {
                // Namespaces, kinds from Class through Enum, and delegates go to the types page.
                // Other valid kinds are members, and invalid ones are dropped.
                activeTypes_.add(*s, id, *this);
            } else if (LocalSymbolKind::isValid(kind)) {
                activeMembers_.add(*s, id, *this);
            }
        }
        // Folders come from the workspace view only.
        addFoldersListing(*file, workspaceView_.folders(), activeFolders_);
    }
    for (ProjectFile* inc : includes)
        insertAfterEqual(activeFiles_, inc);
    // Closes the updates begun above even when no id resolved to a file.
    activeMembers_.endUpdate();
    activeTypes_.endUpdate();
}
