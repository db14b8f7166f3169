// The namespace tree, the class hierarchy and member mode.
#include "SectionFixture.h"
#include "symbols/index/ClassHierarchy.h"
#include "symbols/index/NamespaceDatabase.h"
#include "ui/menu/SymbolAction.h"
#include "ui/sections/ClassReferenceTreeIterator.h"
#include "ui/sections/ExpandedClassMemberTreeIterator.h"
#include "ui/sections/NamespaceTreeIterator.h"

namespace {

// Adds global.h, whose two types lie outside any namespace, so they fill the [Global Types] row.
class TreeSections : public SectionFixture {
protected:
    void SetUp() override {
        SectionFixture::SetUp();
        add("global.h", "class Global {};\nstruct Point { int x; };\n", nullptr);
    }
};

TEST_F(TreeSections, NamespacesWithTheirTypesAndTheGlobalTypes) {
    NamespaceTreeIterator section(panel, db(), workspace().indexes().namespaces);
    // [Global Types] comes before the namespaces.
    EXPECT_EQ(show(section), "* + 79 [Global Types]\n"
                             "  + 79 App\n"
                             "  + 79 draw\n"
                             "  + 79 geo\n");
    // UI is a row only after App is expanded, so the expansions run in this order.
    expand(*rows, "[Global");
    expand(*rows, "App");
    expand(*rows, "UI");
    expand(*rows, "geo");
    // Global has no members, so its row shows "."; Point, with its field x, can be expanded. Types
    // inside a namespace carry it as grey scope, while the global types carry none.
    EXPECT_EQ(text(*rows), "* - 79 [Global Types]\n"
                           "    . 1 Global\n"
                           "    + 9 Point\n"
                           "  - 79 App\n"
                           "    - 79 UI\n"
                           "      + 5 IClickable|  -  App.UI\n"
                           "      + 1 Widget|  -  App.UI\n"
                           "  + 79 draw\n"
                           "  - 79 geo\n"
                           "    + 17 Color|  -  geo\n"
                           "    + 1 Shape|  -  geo\n");
    // Namespace rows have no places to go; their text is their name.
    at(*rows, find(*rows, "geo")).doAction(SymbolActions::PrimaryClick);
    // The click before this finds no place to go, so the IDE receives no call, and copying puts
    // the bare namespace name on the clipboard.
    at(*rows, find(*rows, "geo")).doAction(SymbolActions::CopyToClipboard);
    EXPECT_TRUE(ide.calls.empty());
    EXPECT_EQ(panel.desktop.clipboard, "geo");
    // Row 0 is [Global Types], whose label is copied as it stands.
    at(*rows, 0).doAction(SymbolActions::CopyToClipboard);
    EXPECT_EQ(panel.desktop.clipboard, "[Global Types]");
}

TEST_F(TreeSections, AFilterAtTheRootListsNamespacesFlatWithFullNames) {
    NamespaceTreeIterator section(panel, db(), workspace().indexes().namespaces);
    // At the root, "UI" lists the nested namespace flat, with its full name App.UI in grey.
    EXPECT_EQ(show(section, "UI"), "* + 79 UI|  -  App.UI\n");
    EXPECT_EQ(show(section, "*ge"), "* + 79 geo|  -  geo\n");
    // Below the root the filter changes nothing.
    const NamespaceDatabase& namespaces = workspace().indexes().namespaces;
    // A section rooted at geo is below the root, so "zzz" still lists both of its types.
    NamespaceTreeIterator geo(panel, db(), namespaces, *namespaces.find({"geo"}));
    EXPECT_EQ(show(geo, "zzz"), "* + 17 Color|  -  geo\n"
                                "  + 1 Shape|  -  geo\n");
}

TEST_F(TreeSections, TheClassHierarchy) {
    // The hierarchy has to be built before the section is created over its root.
    workspace().buildHierarchy();
    ClassReferenceTreeIterator section(panel, db(), workspace().indexes().classes.root(), true);
    // Base shows "Unknown" as its scope: it is a base class that resolves to no known symbol.
    EXPECT_EQ(show(section), "* + 74 Base|  -  Unknown\n"
                             "  + 75 Global\n"
                             "  + 73 IClickable|  -  App.UI\n"
                             "  + 75 Point\n"
                             "  + 73 Shape|  -  geo\n");
    // Shape is row 4, so its expansion fills rows 5 to 8.
    expand(*rows, "Shape");
    // The derived classes, then the class itself, which leads to its members.
    EXPECT_EQ(rowsAsText(*rows, 5, 4), "    + 75 Blob|  -  draw\n"
                                       "    + 75 Circle|  -  draw\n"
                                       "    + 75 Square|  -  draw\n"
                                       "    + 1 Shape|  -  geo\n");
    // Base is row 0, so row 1 is its only derived class, Blob, which also appears under Shape.
    expand(*rows, "Base");
    EXPECT_EQ(rowsAsText(*rows, 1, 1), "    + 75 Blob|  -  draw\n");
    // Blob derives from two bases; a filter at the root lists it once.
    EXPECT_EQ(show(section, "Blob"), "* + 75 Blob|  -  draw\n");
    // A known class's row leads to its symbol; an unresolved one nowhere.
    show(section, "Circle");
    // Circle resolves to its declaration in shapes.h, so its click activates that line.
    at(*rows, 0).doAction(SymbolActions::PrimaryClick);
    show(section);
    // Without a filter, row 0 is the unresolved Base; its click adds no call, which leaves one
    // entry in the list.
    at(*rows, 0).doAction(SymbolActions::PrimaryClick);
    EXPECT_EQ(ide.calls,
              std::vector<std::string>{"activate " + header->info().GetFullPath().str() + ":" +
                                       std::to_string(shapes::kCircleLine) + ":0"});
    // A two-part filter matches no class.
    EXPECT_EQ(show(section, "CFoo;Get"), "");
}

TEST_F(TreeSections, MemberModeListsClassesExpandedToMatchingMembers) {
    ExpandedClassMemberTreeIterator section(panel, db(), workspace().indexes().allSymbols.page());
    // The part before ";" picks the class and the part after it the members; here the methods show
    // parameter names and defaults, and expandAll opens each class row.
    EXPECT_EQ(show(section, "Shape;mo", true),
              "* - 1 Shape\n"
              "    + 33 move (Coord dx, Coord dy)\n"
              "    + 37 move (const Shape& other, int times = 1)\n");
    // Without a class filter, every class with such members.
    EXPECT_EQ(show(section, ";cl", true),
              "* - 1 Circle\n"
              "    + 37 clone (const geo::Shape& from, geo::Shape* into)\n"
              "  - 5 IClickable\n"
              "    + 41 Click ()\n"
              "  - 1 Widget\n"
              "    + 33 Click ()\n"
              "    + 25 Clicked\n");
    // Anything but two parts split by ";" lists nothing.
    EXPECT_EQ(show(section, "Shape", true), "");
    // Only ";" splits the parts, so "/" leaves one part and the section lists nothing.
    EXPECT_EQ(show(section, "Shape/mo", true), "");
    // An empty member part also lists nothing.
    EXPECT_EQ(show(section, "Circle;", true), "");
}

} // namespace
