// Context-menu entries of symbol rows by kind, and of file rows.
#include "ui/browse/RowMenus.h"
#include "common/BrowseFixture.h"
#include "ui/browse/ClassChildTreeIterator.h"
#include "ui/browse/LocalDatabaseTreeIterator.h"

namespace {

class RowMenus : public BrowseFixture {
protected:
    void SetUp() override {
        BrowseFixture::SetUp();
        addShapes();
    }
    std::vector<std::string> menuOf(LiteTreeRows& rows, std::string_view prefix) {
        const int row = find(rows, prefix);
        EXPECT_GE(row, 0) << prefix;
        ListedMenu menu;
        at(rows, row).addMenuItems(menu, nullptr);
        return menu.lines();
    }
    std::vector<std::string> headerMenu(std::string_view prefix) {
        LocalDatabaseTreeIterator it(panel, db(), *header);
        LiteTreeRows rows;
        rows.addSection(it);
        return menuOf(rows, prefix);
    }
    // The entries every symbol row ends with, for a name (and scope).
    static std::vector<std::string> common(const std::string& filterName,
                                           const std::string& filterScope) {
        std::vector<std::string> out = {"--", "Filter &Name:  \"" + filterName +
                                                  "\"|Ctrl-N|FilterSymbolName"};
        if (!filterScope.empty())
            out.push_back("Filter &Scope: \"" + filterScope + "\"|Ctrl-S|FilterSymbolScope");
        for (const char* line : {"&Paste Name into Editor|Ctrl-Shift-V|PasteToEditor",
                                 "&Copy Name to Clipboard|Ctrl-C|CopyToClipboard", "--",
                                 "Open &Explorer Folder||OpenInExplorer",
                                 "Copy Filename to Clipboard||CopyFilenameToClipboard",
                                 "Copy Pathname to Clipboard||CopyPathToClipboard"})
            out.emplace_back(line);
        return out;
    }
    static std::vector<std::string> join(std::vector<std::string> a,
                                         const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
};

const std::string kGotoDefinition = "Goto &Definition|Enter|PrimaryClick";
const std::string kGotoAlternate = "Goto Definition's &Alternate File|Ctrl-Enter|SecondaryClick";
const std::string kGotoBody = "Goto Definition (&Body)|Enter|PrimaryClick";
const std::string kGotoHeader = "Goto Specification (&Header)|Ctrl-Enter|SecondaryClick";
const std::string kGotoHeaderFirst = "Goto Specification (&Header)|Enter|PrimaryClick";
const std::string kGotoBodySecond = "Goto Definition (&Body)|Ctrl-Enter|SecondaryClick";

TEST_F(RowMenus, ByKind) {
    // A namespace: one goto entry; no scope, no scope filter.
    EXPECT_EQ(headerMenu("geo"), join({kGotoDefinition}, common("geo", "")));
    // A class: the alternate file and the stubs of its missing bodies.
    EXPECT_EQ(headerMenu("Circle"),
              join(join({kGotoDefinition, kGotoAlternate}, common("Circle - draw", "draw")),
                   {"--", "Paste Function Body S&tubs||GenerateFunctionBodies"}));
    // A declaration in a file list: its header first, then its body.
    EXPECT_EQ(
        headerMenu("move (Coord"),
        join(join({kGotoHeaderFirst, kGotoBodySecond}, common("move - geo.Shape", "geo.Shape")),
             {"--", "Paste Function Body S&tub||GenerateFunctionBodies"}));
    // Any other kind.
    EXPECT_EQ(headerMenu("Red"),
              join({kGotoDefinition, kGotoAlternate}, common("Red - geo", "geo")));
    // "&" in a name is shown, not taken for a mnemonic.
    ProjectFile* amp = add("amp.h", "struct V { V& operator&(int); };\n", nullptr);
    LocalDatabaseTreeIterator it(panel, db(), *amp);
    LiteTreeRows rows;
    rows.addSection(it);
    EXPECT_EQ(menuOf(rows, "operator")[3],
              "Filter &Name:  \"operator && - V\"|Ctrl-N|FilterSymbolName");
}

TEST_F(RowMenus, FunctionsWithBodiesAndClassMembers) {
    LocalDatabaseTreeIterator it(panel, db(), *source);
    LiteTreeRows rows;
    rows.addSection(it);
    EXPECT_EQ(menuOf(rows, "freeFunction"),
              join(join({kGotoBody, kGotoHeader}, common("freeFunction", "")),
                   {"--", "Paste Function Body S&tub||GenerateFunctionBodies"}));

    ClassChildTreeIterator members(panel, db(), *header, stored(*header, "Shape")->recordOffset,
                                   "");
    LiteTreeRows memberRows;
    memberRows.addSection(members);
    // Its body known: the body first, as for a function with body.
    EXPECT_EQ(menuOf(memberRows, "move (Coord")[0], kGotoBody);
    EXPECT_EQ(menuOf(memberRows, "move (Coord")[1], kGotoHeader);
    // No body known in a class's list: no body entry.
    EXPECT_EQ(menuOf(memberRows, "move (const")[0], kGotoHeaderFirst);
    EXPECT_EQ(menuOf(memberRows, "move (const")[1], "--");
    // Browse nodes have no entries.
    EXPECT_TRUE(menuOf(memberRows, "Derived Types").empty());
}

TEST_F(RowMenus, EntriesOfThePanelComeFirstSeparated) {
    ListedMenu menu;
    menu.items().append(std::make_unique<TextMenuItem>("Show Classes in F&olders"));
    addFileMenuItems(menu, nullptr, false);
    EXPECT_EQ(menu.lines(), (std::vector<std::string>{
                                "Show Classes in F&olders||", "--", "Goto &File|Enter|PrimaryClick",
                                "--", "Copy Filename to Clipboard||CopyFilenameToClipboard",
                                "Copy Pathname to Clipboard||CopyPathToClipboard",
                                "Open &Explorer Folder||OpenInExplorer"}));
}

} // namespace
