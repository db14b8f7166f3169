// ViewSections: the section iterators of the panel's five views, created
// once when the panel starts and reused for as long as it lives.
//
// View                    sections, top to bottom                 member mode
// 1 current file          active folders (nested ones show their   the classes of the
//                         path), active types, active files,       active types
//                         active members
// 2 solution              folder tree, namespaces, types, files,   the classes of all
//                         all symbols (none while unfiltered)      symbols
// 3 class hierarchy       the hierarchy                            the same
// 4 library               folder tree, types, files, all symbols   the classes of all
//                         (none while unfiltered)                  symbols
// 5 clipboard history     the history                              the same
//
//   ViewSections views(panel, db, clipboardSection, options.GetMethodDisplayStyle());
//   for (LiteTreeItemIterator* s : views.sections(PanelView::Solution, false))
//       tree.addSection(*s);
#pragma once

#include "options/GlobalOptions.h"

#include <memory>
#include <vector>

class ContextPanel;
class ExpandedClassMemberTreeIterator;
class GlobalIndexDualTreeIterator;
class GlobalIndexTreeIterator;
class LiteTreeItemIterator;
class NamespaceTreeIterator;
class ProjectFileDatabase;
class ProjectFileTreeIterator;
class ProjectFolderTreeIterator;
class ClassReferenceTreeIterator;

class ViewSections {
public:
    // The functions of the current file's symbols and of the solution's
    // symbols take `style`, the library's start in style 3. Everything here
    // borrows the panel, the database and the clipboard section.
    ViewSections(ContextPanel& panel, ProjectFileDatabase& db, LiteTreeItemIterator& clipboard,
                 MethodDisplayStyle style);
    ~ViewSections();

    // The sections of `view` (1..5) in normal or member mode; none for
    // another number.
    std::vector<LiteTreeItemIterator*> sections(int view, bool memberMode) const;
    // After the options dialog: the "all symbols" sections of the solution
    // and the library take the style chosen.
    void setAllSymbolsStyle(MethodDisplayStyle style);

private:
    struct Local;
    struct Workspace;
    struct Library;

    std::unique_ptr<Local> local_;
    std::unique_ptr<Workspace> workspace_;
    std::unique_ptr<ClassReferenceTreeIterator> hierarchy_;
    std::unique_ptr<Library> library_;
    LiteTreeItemIterator& clipboard_;
};
