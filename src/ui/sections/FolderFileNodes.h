// The rows of folders and files, as browse nodes.
//
// A file row shows its name with extension (the file lists add the grey
// separator and the file's project, or its folder when no project lists it),
// expands to the file's symbols, leads to the file (primary) and to its
// alternate file (secondary), and has the file menu and the file rows of the
// information panel. A folder row shows its name (in flat lists, and in
// sections that ask for it, with its logical path in grey), expands to its
// subfolders and files, and leads nowhere.
//
//   FileNode row(rows, *file, FileNode::Label::WithProject);
//   row.getItem(item, false);          // "shapes.h  -  App\Headers", icon 97
#pragma once

#include "ui/browse/BasicSymbol.h"

class ProjectFolder;

class FileNode : public BasicSymbol {
public:
    enum class Label { Name, WithProject };

    FileNode(const SymbolRowService& rows, ProjectFile& file, Label label, StringX project = {})
        : rows_(rows), file_(file), label_(label), project_(std::move(project)) {}

    void getItem(LiteTreeItem& item, bool showScope) override;
    std::unique_ptr<LiteTreeItemIterator> createChildIterator() override;
    bool hasChildren() override;
    bool getSecondaryLocation(SymbolLocation& location) override;
    bool getPrimaryLocation(SymbolLocation& location) override;
    StringX getClipboardText() override;
    void addMenuItems(IPopupMenu& menu, MenuHandler* handler) override;
    void dumpToInfoPanel(IInfoPanel& panel) override;

private:
    SymbolRowService rows_;
    ProjectFile& file_;
    Label label_;
    StringX project_; // for Label::WithProject
};

class FolderNode : public BasicSymbol {
public:
    FolderNode(const SymbolRowService& rows, const ProjectFolder& folder, bool showPath)
        : rows_(rows), folder_(folder), showPath_(showPath) {}

    void getItem(LiteTreeItem& item, bool showScope) override;
    std::unique_ptr<LiteTreeItemIterator> createChildIterator() override;
    bool hasChildren() override;
    StringX getClipboardText() override;

    // How many folders lie between `folder` and the root of its tree,
    // itself included: 1 for a folder directly below the root.
    static int depthBelowRoot(const ProjectFolder& folder);

private:
    SymbolRowService rows_;
    const ProjectFolder& folder_;
    bool showPath_;
};
