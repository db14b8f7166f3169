/*
 * Implements the file and folder rows. A FileNode labels itself with the file's name and,
 * optionally, its project or folder, and expands through a LocalDatabaseTreeIterator over the
 * file's symbols. It asks the row service for the alternate file to decide its secondary location
 * and menu. A FolderNode expands through a ProjectFolderTreeIterator and picks its icon by kind
 * and depth.
 */
#include "ui/sections/FolderFileNodes.h"

#include "symbols/ProjectFile.h"
#include "symbols/ProjectFolder.h"
#include "ui/browse/InfoPanelRows.h"
#include "ui/browse/LocalDatabaseTreeIterator.h"
#include "ui/browse/RowMenus.h"
#include "ui/browse/RowText.h"
#include "ui/sections/FolderFileIcons.h"
#include "ui/sections/ProjectFolderTreeIterator.h"
#include "ui/tree/LiteTreeItem.h"

void FileNode::getItem(LiteTreeItem& item, bool /*showScope*/) {
    std::string markup;
    appendRowText(markup, file_.info().GetFileName());
    if (label_ == Label::WithProject)
        appendGreyText(markup,
                       project_.empty() ? file_.info().GetFolder().view() : project_.view());
    item.setText(markup);
    item.icon = fileIcon(file_.info().GetFileName());
}

std::unique_ptr<LiteTreeItemIterator> FileNode::createChildIterator() {
    return std::make_unique<LocalDatabaseTreeIterator>(rows_.panel(), rows_.database(), file_);
}

bool FileNode::hasChildren() {
    // A file with no symbol records shows no expander.
    return file_.symbols().recordCount() > 0;
}

bool FileNode::getSecondaryLocation(SymbolLocation& location) {
    const ProjectFile* alternate = rows_.alternateFile(file_);
    if (!alternate)
        return false;
    location = {alternate, 0, 0};
    return true;
}

bool FileNode::getPrimaryLocation(SymbolLocation& location) {
    location = {&file_, 0, 0};
    return true;
}

StringX FileNode::getClipboardText() {
    return file_.info().GetFileName();
}

void FileNode::addMenuItems(IPopupMenu& menu, MenuHandler* handler) {
    addFileMenuItems(menu, handler, rows_.alternateFile(file_) != nullptr);
}

void FileNode::dumpToInfoPanel(IInfoPanel& panel) {
    dumpFileRows(panel, rows_.database(), file_);
}

int FolderNode::depthBelowRoot(const ProjectFolder& folder) {
    int depth = 0;
    // Counts the steps up to a folder without a parent: a folder whose parent is the root gives 1,
    // and the root itself gives 0.
    for (const ProjectFolder* f = &folder; f->parent(); f = f->parent())
        ++depth;
    return depth;
}

void FolderNode::getItem(LiteTreeItem& item, bool /*showScope*/) {
    std::string markup;
    appendRowText(markup, folder_.name());
    if (showPath_) {
        StringX path;
        folder_.logicalPath(path);
        appendGreyText(markup, path);
    }
    item.setText(markup);
    // Depth 1 is what makes folderIcon treat the folder as lying directly below the root.
    item.icon = folderIcon(folder_.folderKind(), depthBelowRoot(folder_) == 1);
}

std::unique_ptr<LiteTreeItemIterator> FolderNode::createChildIterator() {
    return std::make_unique<ProjectFolderTreeIterator>(rows_.panel(), rows_.database(), folder_);
}

bool FolderNode::hasChildren() {
    return !folder_.files().empty() || !folder_.subfolders().empty();
}

StringX FolderNode::getClipboardText() {
    return folder_.name();
}
