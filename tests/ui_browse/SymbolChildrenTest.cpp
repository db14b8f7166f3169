// What symbol rows expand to: a class's "Base Types", "Derived Types" and
// members, an enum's constants, and the types a declaration names.
#include "common/BrowseFixture.h"
#include "ui/browse/ClassChildTreeIterator.h"
#include "ui/browse/LocalDatabaseTreeIterator.h"

namespace {

class SymbolChildren : public BrowseFixture {
protected:
    void SetUp() override {
        BrowseFixture::SetUp();
        addShapes();
        files = std::make_unique<LocalDatabaseTreeIterator>(panel, db(), *header);
        rows.addSection(*files);
    }
    // The rows below the row `prefix`, expanded, as text.
    std::string childrenOf(std::string_view prefix) {
        const int row = expand(rows, prefix);
        const int count = rows.isExpanded(row) ? rowsBelow(row) : 0;
        return rowsAsText(rows, row + 1, count);
    }
    int rowsBelow(int row) {
        LiteTreeSectionIterator* section = rows.locate(row);
        return section->level().findExpanded(section->level().current())->level->visibleRows();
    }

    std::unique_ptr<LocalDatabaseTreeIterator> files;
    LiteTreeRows rows;
};

TEST_F(SymbolChildren, AClassListsItsDerivedClassesThenItsMembers) {
    // Square is a struct: not a derived class. Members in alphabetical order
    // (the option's default), functions first.
    EXPECT_EQ(childrenOf("Shape"), "    + 73 Derived Types\n"
                                   "    + 41 area () const\n"
                                   "    + 37 create (const char* name)\n"
                                   "    + 33 move (Coord dx, Coord dy)\n"
                                   "    + 37 move (const Shape& other, int times = 1)\n"
                                   "    + 50 operator == (const Shape& a, const Shape& b)\n"
                                   "    + 37 ~Shape ()\n"
                                   "    + 53 color\n"
                                   "    . 54 id_\n");
    EXPECT_EQ(childrenOf("Derived Types"), "      + 1 Blob|  -  draw\n"
                                           "      + 1 Circle|  -  draw\n");
}

TEST_F(SymbolChildren, BaseTypesResolvedFromTheClassScopeAndItsUsingDirectives) {
    // geo::Shape by its qualified name.
    childrenOf("Circle");
    EXPECT_EQ(childrenOf("Base Types"), "      + 1 Shape|  -  geo\n");
    rows.collapseAll();
    // "Shape" through "using namespace geo"; Unknown::Base resolves to nothing.
    childrenOf("Blob");
    EXPECT_EQ(childrenOf("Base Types"), "      . 72 Unknown.Base\n"
                                        "      + 1 Shape|  -  geo\n");
}

TEST_F(SymbolChildren, AMemberFilterLeavesOutTheTwoNodes) {
    ClassChildTreeIterator members(panel, db(), *header, stored(*header, "Circle")->recordOffset,
                                   "cl");
    LiteTreeRows memberRows;
    memberRows.addSection(members);
    EXPECT_EQ(text(memberRows), "* + 37 clone (const geo::Shape& from, geo::Shape* into)\n");
    EXPECT_TRUE(ClassChildTreeIterator::baseNamesClass("geo\x86Shape", "geo\x86Shape"));
    EXPECT_TRUE(ClassChildTreeIterator::baseNamesClass("Shape", "geo\x86Shape"));
    EXPECT_FALSE(ClassChildTreeIterator::baseNamesClass("draw\x86Shape", "geo\x86Shape"));
    EXPECT_FALSE(ClassChildTreeIterator::baseNamesClass("x\x86geo\x86Shape", "geo\x86Shape"));
    EXPECT_FALSE(ClassChildTreeIterator::baseNamesClass("Shap", "geo\x86Shape"));
}

TEST_F(SymbolChildren, AnEnumListsItsConstantsInOrder) {
    EXPECT_EQ(childrenOf("Color"), "    . 21 Red\n"
                                   "    . 21 Green\n"
                                   "    . 21 Blue\n");
}

TEST_F(SymbolChildren, TypesNamedByADeclarationEachOnce) {
    // The enclosing class and the parameter name the same class: one row.
    EXPECT_EQ(childrenOf("move (const Shape&"), "    + 1 Shape|  -  geo\n");
    EXPECT_EQ(childrenOf("clone"), "    + 1 Circle|  -  draw\n"
                                   "    + 1 Shape|  -  geo\n");
    EXPECT_EQ(childrenOf("color  -  geo.Shape"), "    + 17 Color|  -  geo\n"
                                                 "    + 1 Shape|  -  geo\n");
    EXPECT_EQ(childrenOf("Round"), "    + 1 Circle|  -  draw\n");
    // A typedef of a type the parser did not bracket has no children.
    EXPECT_EQ(rowsAsText(rows, find(rows, "Coord"), 1), "  . 56 Coord|  -  geo\n");
}

TEST_F(SymbolChildren, ATypeNameWithoutSymbolIsText) {
    LocalDatabaseTreeIterator cs(panel, db(), *widget);
    LiteTreeRows csRows;
    csRows.addSection(cs);
    const int row = expand(csRows, "Clicked");
    EXPECT_EQ(rowsAsText(csRows, row + 1, 2), "    . 72 EventHandler\n"
                                              "    + 1 Widget|  -  App.UI\n");
}

} // namespace
