/*
 * Builds every section iterator of the five views once and groups them per view in structs that
 * ViewSections owns. Each iterator is bound to the panel and to one part of the project database:
 * the active sets for the current file, the workspace view for the solution and the hierarchy, and
 * the library view for the library. sections() only hands out pointers to these objects in display
 * order, picking the member-mode section where a view has one. The clipboard section is borrowed
 * from the caller, not owned.
 */
#include "control/ViewSections.h"

#include "control/ControlCommands.h"
#include "symbols/index/ProjectFileDatabase.h"
#include "ui/sections/ClassReferenceTreeIterator.h"
#include "ui/sections/ExpandedClassMemberTreeIterator.h"
#include "ui/sections/GlobalIndexTreeIterator.h"
#include "ui/sections/NamespaceTreeIterator.h"
#include "ui/sections/ProjectFileTreeIterator.h"
#include "ui/sections/ProjectFolderTreeIterator.h"

namespace {

// Sections built with kFilteredOnly list nothing until a filter text is set; both switch sets turn
// on showScope.
constexpr GlobalIndexSwitches kShowScope{.showScope = true};
constexpr GlobalIndexSwitches kFilteredOnly{.emptyWithoutFilter = true, .showScope = true};

} // namespace

// Member mode for the current file lists the classes of the active types, the same set its types
// section reads.
struct ViewSections::Local {
    ProjectFolderTreeIterator folders;
    GlobalIndexTreeIterator types;
    ProjectFileTreeIterator files;
    GlobalIndexTreeIterator members;
    ExpandedClassMemberTreeIterator classMembers;

    Local(ContextPanel& panel, ProjectFileDatabase& db, MethodDisplayStyle style)
        : folders(panel, db, db.activeFolders(), true),
          types(panel, db, db.activeTypes(), kShowScope, style), files(panel, db, db.activeFiles()),
          members(panel, db, db.activeMembers(), kShowScope, style),
          classMembers(panel, db, db.activeTypes()) {}
};

struct ViewSections::Workspace {
    ProjectFolderTreeIterator folders;
    NamespaceTreeIterator namespaces;
    GlobalIndexDualTreeIterator types;
    ProjectFileTreeIterator files;
    GlobalIndexTreeIterator allSymbols;
    ExpandedClassMemberTreeIterator classMembers;

    // The types section gets the same types page for both of its arguments, and the member-mode
    // section reads the all-symbols page, not the types page.
    Workspace(ContextPanel& panel, ProjectFileDatabase& db, MethodDisplayStyle style)
        : folders(panel, db, db.workspaceView().root(), false),
          namespaces(panel, db, db.workspaceView().indexes().namespaces),
          types(panel, db, db.workspaceView().indexes().types.page(),
                db.workspaceView().indexes().types.page()),
          files(panel, db, db.workspaceView().files()),
          allSymbols(panel, db, db.workspaceView().indexes().allSymbols.page(), kFilteredOnly,
                     style),
          classMembers(panel, db, db.workspaceView().indexes().allSymbols.page()) {}
};

struct ViewSections::Library {
    ProjectFolderTreeIterator folders;
    GlobalIndexDualTreeIterator types;
    ProjectFileTreeIterator files;
    GlobalIndexTreeIterator allSymbols;
    ExpandedClassMemberTreeIterator classMembers;

    // Takes no style: its all-symbols section starts in ParameterTypesAndIdentifiers whatever the
    // panel's option, until setAllSymbolsStyle changes it.
    Library(ContextPanel& panel, ProjectFileDatabase& db)
        : folders(panel, db, db.libraryView().root(), false),
          types(panel, db, db.libraryView().indexes().types.page(),
                db.libraryView().indexes().types.page()),
          files(panel, db, db.libraryView().files()),
          allSymbols(panel, db, db.libraryView().indexes().allSymbols.page(), kFilteredOnly,
                     MethodDisplayStyle::ParameterTypesAndIdentifiers),
          classMembers(panel, db, db.libraryView().indexes().allSymbols.page()) {}
};

// The hierarchy iterator starts at the root of the workspace's class index, and it is the only
// view held on its own rather than in a struct.
ViewSections::ViewSections(ContextPanel& panel, ProjectFileDatabase& db,
                           LiteTreeItemIterator& clipboard, MethodDisplayStyle style)
    : local_(std::make_unique<Local>(panel, db, style)),
      workspace_(std::make_unique<Workspace>(panel, db, style)),
      hierarchy_(std::make_unique<ClassReferenceTreeIterator>(
          panel, db, db.workspaceView().indexes().classes.root(), true)),
      library_(std::make_unique<Library>(panel, db)), clipboard_(clipboard) {}

ViewSections::~ViewSections() = default;

// The pointers stay valid as long as this object, since each points into a struct it owns or to
// the borrowed clipboard section. The hierarchy and clipboard views ignore memberMode and give
// their single section either way.
std::vector<LiteTreeItemIterator*> ViewSections::sections(int view, bool memberMode) const {
    switch (view) {
    case PanelView::Local:
        if (memberMode)
            return {&local_->classMembers};
        return {&local_->folders, &local_->types, &local_->files, &local_->members};
    case PanelView::Solution:
        if (memberMode)
            return {&workspace_->classMembers};
        return {&workspace_->folders, &workspace_->namespaces, &workspace_->types,
                &workspace_->files, &workspace_->allSymbols};
    case PanelView::Hierarchy:
        return {hierarchy_.get()};
    case PanelView::Library:
        if (memberMode)
            return {&library_->classMembers};
        return {&library_->folders, &library_->types, &library_->files, &library_->allSymbols};
    case PanelView::Clipboard:
        return {&clipboard_};
    }
    // Any other view number gets an empty list.
    return {};
}

// The current file's types and members sections keep the style given at construction.
void ViewSections::setAllSymbolsStyle(MethodDisplayStyle style) {
    workspace_->allSymbols.setMethodDisplayStyle(style);
    library_->allSymbols.setMethodDisplayStyle(style);
}
