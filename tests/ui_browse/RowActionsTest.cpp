// The actions of symbol rows: where the primary and secondary actions send
// the editor (through the Ide adapter only), and what the copy, paste,
// filter, file and body actions do.
#include "common/BrowseFixture.h"
#include "ui/browse/ClassChildTreeIterator.h"
#include "ui/browse/LocalDatabaseTreeIterator.h"
#include "ui/menu/SymbolAction.h"

namespace {

namespace A = SymbolActions;
using namespace shapes;

class RowActions : public BrowseFixture {
protected:
    void SetUp() override {
        BrowseFixture::SetUp();
        addShapes();
    }
    std::string path(const ProjectFile* file) { return file->info().GetFullPath().str(); }
    std::string at(const ProjectFile* file, int line) {
        return path(file) + ":" + std::to_string(line) + ":0";
    }
    // Runs `action` on the first row of `file`'s list whose label begins with `prefix`.
    void run(ProjectFile* file, std::string_view prefix, const SymbolAction& action) {
        LocalDatabaseTreeIterator it(panel, db(), *file);
        LiteTreeRows rows;
        rows.addSection(it);
        const int row = find(rows, prefix);
        ASSERT_GE(row, 0) << prefix;
        BrowseFixture::at(rows, row).doAction(action);
    }
    std::vector<std::string> activations() {
        std::vector<std::string> out;
        for (const std::string& call : ide.calls)
            if (call.starts_with("activate "))
                out.push_back(call.substr(9));
        return out;
    }
};

TEST_F(RowActions, PrimaryAndSecondaryLocations) {
    run(header, "Shape", A::PrimaryClick);
    run(header, "Shape", A::SecondaryClick); // the alternate file, at no line
    run(header, "move (Coord", A::PrimaryClick);
    run(header, "move (Coord", A::SecondaryClick);   // the body
    run(source, "area () const", A::SecondaryClick); // a body's declaration
    run(source, "freeFunction", A::SecondaryClick);
    // Widget.cs has no alternate file: the secondary action takes the primary place.
    run(widget, "Widget", A::SecondaryClick);
    EXPECT_EQ(activations(), (std::vector<std::string>{
                                 at(header, kShapeLine), at(source, 0), at(header, kMoveLine),
                                 at(source, kMoveBodyLine), at(header, kCircleAreaLine),
                                 at(header, 31), at(widget, 3)}));
    // Each jump is recorded in the panel's history, as it was made.
    EXPECT_EQ(panel.navigations, activations());
}

TEST_F(RowActions, AMemberDeclarationWithABodyLeadsToTheBodyFirst) {
    ClassChildTreeIterator members(panel, db(), *header, stored(*header, "Shape")->recordOffset,
                                   "");
    LiteTreeRows rows;
    rows.addSection(members);
    const int move = find(rows, "move (Coord");
    BrowseFixture::at(rows, move).doAction(A::PrimaryClick);
    BrowseFixture::at(rows, move).doAction(A::SecondaryClick);
    // Rows without a place do nothing.
    BrowseFixture::at(rows, find(rows, "Derived Types")).doAction(A::PrimaryClick);
    EXPECT_EQ(activations(),
              (std::vector<std::string>{at(source, kMoveBodyLine), at(header, kMoveLine)}));
}

TEST_F(RowActions, CopyPasteAndFileActions) {
    run(header, "move (Coord", A::CopyToClipboard);
    EXPECT_EQ(panel.desktop.clipboard, "move");
    run(header, "move (Coord", A::PasteToEditor);
    EXPECT_EQ(ide.calls, (std::vector<std::string>{"focus", "insert[move]"}));
    run(header, "move (Coord", A::CopyFilenameToClipboard);
    EXPECT_EQ(panel.desktop.clipboard, "shapes.h");
    run(header, "move (Coord", A::CopyPathToClipboard);
    EXPECT_EQ(panel.desktop.clipboard, path(header));
    run(header, "move (Coord", A::OpenInExplorer);
    EXPECT_EQ(panel.desktop.shown, std::vector<std::string>{path(header)});
}

TEST_F(RowActions, FilterActionsSetTheNameFilter) {
    run(header, "move (Coord", A::FilterSymbolName);
    run(header, "move (Coord", A::FilterSymbolScope);
    run(widget, "App.UI", A::FilterSymbolName);
    // Without a scope there is nothing to filter by.
    run(header, "freeFunction", A::FilterSymbolScope);
    EXPECT_EQ(panel.filters,
              (std::vector<std::string>{"::geo.Shape.move", "::geo.Shape", "::App.UI"}));
}

TEST_F(RowActions, DumpAndBodyStub) {
    run(header, "move (const Shape&", A::DumpToInfoPanel);
    EXPECT_EQ(panel.info.rows.size(), 4u);
    run(header, "move (const Shape&", A::GenerateFunctionBodies);
    ASSERT_EQ(ide.calls.size(), 2u);
    EXPECT_EQ(ide.calls[0], "focus");
    EXPECT_TRUE(ide.calls[1].starts_with("insert[")) << ide.calls[1];
    EXPECT_NE(ide.calls[1].find("void geo::Shape::move( const Shape& other, int times )"),
              std::string::npos)
        << ide.calls[1];
}

TEST_F(RowActions, TheNameKeepsRowsOfEqualTextApart) {
    LocalDatabaseTreeIterator it(panel, db(), *header);
    LiteTreeRows rows;
    rows.addSection(it);
    StringX name;
    BrowseFixture::at(rows, find(rows, "move (Coord")).getName(name);
    EXPECT_EQ(name, "move (Coord dx, Coord dy)  -  geo.Shape" + std::string(1, char(37 + 1)) +
                        path(header));
}

} // namespace
