// Folder and file sections: what each filter lists, flat mode with grey
// paths, the icons of folders and files, and what file rows do.
#include "SectionFixture.h"
#include "ui/browse/FilterTests.h"
#include "ui/menu/SymbolAction.h"
#include "ui/sections/FolderFileIcons.h"
#include "ui/sections/ProjectFileTreeIterator.h"
#include "ui/sections/ProjectFolderTreeIterator.h"

namespace {

class FolderFileSections : public SectionFixture {};

TEST_F(FolderFileSections, FolderTreeUnfiltered) {
    // Built over the workspace root with no filter, the section shows the folder tree; the rows
    // are expanded by name below.
    ProjectFolderTreeIterator folders(panel, db(), workspace().root(), false);
    EXPECT_EQ(show(folders), "* + 84 App\n"
                             "  + 87 Tools\n");
    // Headers exists as a row only once App is expanded, so App has to be expanded first.
    expand(*rows, "App");
    expand(*rows, "Headers");
    // Subfolders, files, then the classes of the folder's files.
    EXPECT_EQ(text(*rows), "* - 84 App\n"
                           "    - 82 Headers\n"
                           "      + 97 shapes.h\n"
                           "      + 1 Shape|  -  geo\n"
                           "      + 1 Circle|  -  draw\n"
                           "      + 9 Square|  -  draw\n"
                           "      + 1 Blob|  -  draw\n"
                           "    + 98 shapes.cpp\n"
                           "  + 87 Tools\n");
    // The option off: no classes.
    properties.GetGlobalOptions().SetShowClassesInFolders(false);
    // The forced refresh reads the sections again, so the option just switched off takes effect;
    // App and Headers are then expanded again before the check.
    rows->refresh(true, nullptr, false, true);
    expand(*rows, "App");
    expand(*rows, "Headers");
    // Rows 2 and 3 start just below Headers: with the classes gone, shapes.cpp follows straight
    // after shapes.h.
    EXPECT_EQ(rowsAsText(*rows, 2, 2), "      + 97 shapes.h\n"
                                       "    + 98 shapes.cpp\n");
}

TEST_F(FolderFileSections, AFilterAtTheRootListsMatchingFoldersFlatWithTheirPaths) {
    ProjectFolderTreeIterator folders(panel, db(), workspace().root(), false);
    // A filter at the root flattens the tree: Headers, nested under App, comes up as a top row
    // with its path App\Headers in grey.
    EXPECT_EQ(show(folders, "Head"), "* + 82 Headers|  -  App\\Headers\n");
    EXPECT_TRUE(folders.flatMode());
    // "*too" finds Tools although its name begins with a capital, and in flat mode even a
    // top-level folder shows its path.
    EXPECT_EQ(show(folders, "*too"), "* + 87 Tools|  -  Tools\n");
    // Filters without any text show the tree.
    EXPECT_EQ(show(folders, "*"), "* + 84 App\n  + 87 Tools\n");
    // Flat mode follows each filter, so a filter with no text turns it off again.
    EXPECT_FALSE(folders.flatMode());
    // With no match the section adds no rows at all, not even empty folder rows.
    EXPECT_EQ(show(folders, "Nothing"), "");
}

TEST_F(FolderFileSections, AFilterBelowTheRootKeepsMatchingFoldersAndFilesAndAllClasses) {
    // A section built on one folder shows only that folder's contents.
    ProjectFolderTreeIterator inHeaders(panel, db(), *headers);
    // "*zz" matches no name, yet all four classes stay: below the root the filter does not narrow
    // the classes.
    EXPECT_EQ(show(inHeaders, "*zz"), "* + 1 Shape|  -  geo\n"
                                      "  + 1 Circle|  -  draw\n"
                                      "  + 9 Square|  -  draw\n"
                                      "  + 1 Blob|  -  draw\n");
    ProjectFolderTreeIterator inApp(panel, db(), *app);
    // "*cpp" keeps shapes.cpp and drops the Headers folder, whose name does not match.
    EXPECT_EQ(show(inApp, "*cpp"), "* + 98 shapes.cpp\n");
}

TEST_F(FolderFileSections, TheCurrentFileFoldersShowTheirPathsBelowTheFirstLevel) {
    // The active folders follow the active file, so shapes.h yields App and its Headers subfolder.
    db().setActiveFile(header);
    ProjectFolderTreeIterator active(panel, db(), db().activeFolders(), true);
    // Only the first level goes without a path; Headers, one level down, shows App\Headers.
    EXPECT_EQ(show(active), "* + 84 App\n"
                            "  + 82 Headers|  -  App\\Headers\n");
    // Under a filter even the first-level App shows its path.
    EXPECT_EQ(show(active, "Ap"), "* + 84 App|  -  App\n");
}

TEST_F(FolderFileSections, FileListWithProjects) {
    // The file is added without a folder and then removed from the root, so it belongs to no
    // project folder.
    ProjectFile* loose = add("loose/notes.xyz", "", nullptr);
    workspace().root().removeFile(loose);
    ProjectFileTreeIterator files(panel, db(), workspace().files());
    // A file outside every project folder gets its folder on disk as grey text and a "." row; each
    // other file shows the project folder it sits in.
    EXPECT_EQ(show(files), "* . -1 notes.xyz|  -  " + loose->info().GetFolder().str() +
                               "\n"
                               "  + 98 shapes.cpp|  -  App\n"
                               "  + 97 shapes.h|  -  App\\Headers\n"
                               "  + 94 Widget.cs|  -  Tools\n");
    EXPECT_EQ(show(files, "*shape"), "* + 98 shapes.cpp|  -  App\n"
                                     "  + 97 shapes.h|  -  App\\Headers\n");
    // "W" matches Widget.cs by the start of its name, so neither shapes file is listed.
    EXPECT_EQ(show(files, "W"), "* + 94 Widget.cs|  -  Tools\n");
    // A file row expands to the file's symbols.
    show(files, "W");
    // Row 0 is the only row left under "W"; toggling it puts the file's symbols on row 1.
    rows->toggle(0);
    EXPECT_EQ(rowsAsText(*rows, 1, 1), "    . 79 App.UI\n");
}

TEST_F(FolderFileSections, TypingOnNarrowsTheListAndARefreshReadsItAgain) {
    // The section is placed in its own LiteTreeRows so that successive filters go to the same
    // section, the way typing into the panel does.
    ProjectFileTreeIterator files(panel, db(), workspace().files());
    LiteTreeRows list;
    list.addSection(files);
    auto type = [&](std::string_view filter) {
        list.setFilter({StringX(filter)}, false, false, nullptr);
        return text(list);
    };
    // The first filter has nothing to build on, so all three files are read.
    EXPECT_EQ(type("s"), "* + 98 shapes.cpp|  -  App\n  + 97 shapes.h|  -  App\\Headers\n");
    EXPECT_EQ(files.filesExamined(), 3u); // every file's name, read once
    // "sh" extends "s", so only the two files that "s" kept are looked at again.
    EXPECT_EQ(type("sh"), "* + 98 shapes.cpp|  -  App\n  + 97 shapes.h|  -  App\\Headers\n");
    EXPECT_EQ(files.filesExamined(), 2u); // only what "s" kept
    EXPECT_EQ(type("shapes.h"), "* + 97 shapes.h|  -  App\\Headers\n");
    // A second part after ";" that no file matches empties the list.
    EXPECT_EQ(type("shapes.h;x"), "");
    // "W" does not extend "shapes.h;x", so every file is matched again, but from the names read
    // earlier rather than from the files.
    EXPECT_EQ(type("W"), "* + 94 Widget.cs|  -  Tools\n");
    EXPECT_EQ(files.filesExamined(), 0u); // the names kept from before
    // A new file, and the refresh that follows every change of the database.
    add("ui/Window.h", "", tools);
    // The refresh keeps the filter "W", which Window.h also matches; it was added with empty text,
    // so its row has nothing to expand.
    list.refresh(false, nullptr, false, true);
    EXPECT_EQ(text(list), "* + 94 Widget.cs|  -  Tools\n  . 97 Window.h|  -  Tools\n");
    // After the refresh the four files, Window.h among them, are all read again.
    EXPECT_EQ(files.filesExamined(), 4u);
}

TEST_F(FolderFileSections, FileRowsLeadToTheFileAndItsAlternate) {
    ProjectFileTreeIterator files(panel, db(), workspace().files());
    show(files);
    // PrimaryClick opens the file itself; SecondaryClick on shapes.h opens its alternate,
    // shapes.cpp.
    at(*rows, find(*rows, "shapes.h")).doAction(SymbolActions::PrimaryClick);
    at(*rows, find(*rows, "shapes.h")).doAction(SymbolActions::SecondaryClick);
    // Widget.cs has no alternate file, so SecondaryClick on it opens the file itself, as the third
    // expected call shows.
    at(*rows, find(*rows, "Widget")).doAction(SymbolActions::SecondaryClick);
    const std::string h = header->info().GetFullPath().str();
    const std::string cpp = source->info().GetFullPath().str();
    const std::string cs = widget->info().GetFullPath().str();
    // Each activation carries the full path followed by a line and column of zero.
    EXPECT_EQ(ide.calls,
              (std::vector<std::string>{"activate " + h + ":0:0", "activate " + cpp + ":0:0",
                                        "activate " + cs + ":0:0"}));
    ListedMenu menu;
    at(*rows, find(*rows, "shapes.h")).addMenuItems(menu, nullptr);
    EXPECT_EQ(menu.lines()[1], "Goto &Alternate File|Ctrl-Enter|SecondaryClick");
    ListedMenu csMenu;
    at(*rows, find(*rows, "Widget")).addMenuItems(csMenu, nullptr);
    EXPECT_EQ(csMenu.lines()[1], "--"); // no alternate file
    at(*rows, find(*rows, "shapes.h")).dumpToInfoPanel(panel.info);
    // The Project entry is the file's project folder path, the same text the row shows in grey.
    EXPECT_EQ(panel.info.rows,
              (std::vector<std::string>{"File=shapes.h", "Project=App\\Headers", "Path=" + h}));
}

TEST_F(FolderFileSections, Icons) {
    // Each pair is a folder kind and the icon expected for it when the second argument of
    // folderIcon is true.
    const std::pair<int, int> kinds[] = {{0, 87},  {1, 85},  {2, 84},  {3, 86},  {4, 88},
                                         {5, 112}, {6, 111}, {7, 110}, {8, 109}, {9, 83},
                                         {10, 90}, {11, 82}, {12, 89}, {13, 82}, {15, 82}};
    for (auto [kind, icon] : kinds)
        EXPECT_EQ(folderIcon(kind, true), icon) << kind;
    // Kind 16 is the case where the second argument changes the icon: 83 with true, 82 with false.
    EXPECT_EQ(folderIcon(16, true), 83);
    EXPECT_EQ(folderIcon(16, false), 82);
    EXPECT_EQ(fileIcon("a.cpp"), 98);
    // The extension is matched without regard to case, so ".CPP" gives the same icon as ".cpp".
    EXPECT_EQ(fileIcon("a.CPP"), 98);
    EXPECT_EQ(fileIcon("x.Config"), 106);
    // An unknown extension and a name with no extension both fall back to kFileTypeIcon.
    EXPECT_EQ(fileIcon("a.xyz"), LiteTreeItem::kFileTypeIcon);
    EXPECT_EQ(fileIcon("Makefile"), LiteTreeItem::kFileTypeIcon);
}

TEST(FilterTests, WithoutAnyWordAndWithoutAnyText) {
    struct Case {
        const char* filter;
        bool withoutWord, withoutText;
    };
    // In these cases ";" parts that are empty or hold only "*" count for nothing, so ";" and "*;*"
    // have no word and no text, while one non-empty part, as in "a;" or ";b", is enough to give
    // both; "::" has text but no word.
    const Case cases[] = {
        {"", true, true},     {"*", true, true},     {"  ?", true, true}, {"::", true, false},
        {"a.", false, false}, {"Wnd", false, false}, {";", true, true},   {"*;*", true, true},
        {"a;", false, false}, {";b", false, false},
    };
    for (const Case& c : cases) {
        FilterFinder finder(c.filter);
        EXPECT_EQ(filterWithoutAnyWord(finder), c.withoutWord) << '"' << c.filter << '"';
        EXPECT_EQ(filterWithoutAnyText(finder), c.withoutText) << '"' << c.filter << '"';
    }
}

} // namespace
