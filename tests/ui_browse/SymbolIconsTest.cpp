// Icons of symbol rows: by kind, by the flags of functions, with the access
// added, and for declarations by whether their body is known.
#include "ui/browse/SymbolIcons.h"
#include "common/BrowseFixture.h"
#include "ui/browse/ClassChildTreeIterator.h"
#include "ui/browse/LocalDatabaseTreeIterator.h"

namespace {

class SymbolIcons : public BrowseFixture {
protected:
    void SetUp() override {
        BrowseFixture::SetUp();
        addShapes();
    }
};

TEST_F(SymbolIcons, ByKindFlagsAndAccessInAFileList) {
    struct Case {
        ProjectFile* file;
        const char* row;
        int icon;
    };
    const Case cases[] = {
        {header, "vector", 81},                      // include, no access
        {header, "geo", 79},                         // namespace
        {header, "Coord", 56},                       // typedef, public
        {header, "Color", 17},                       // enum
        {header, "Red", 21},                         // enum constant
        {header, "Shape", 1},                        // class
        {header, "Square", 9},                       // struct
        {header, "area () const  -  geo.Shape", 41}, // abstract
        {header, "move (Coord", 37},                 // no body in a file list
        {header, "create", 37},                      // static without body
        {header, "operator ==", 50},                 // friend, no body, no access
        {header, "color  -  geo.Shape", 52 + 1},     // protected variable
        {header, "id_", 52 + 2},                     // private variable
        {header, "freeFunction", 37},                // a declaration
        {source, "freeFunction", 51},                // free function with body
        {widget, "IClickable", 5},                   // interface
        {widget, "Click ()  -  App.UI.I", 41},       // interface member
        {widget, "Width", 60},                       // property
        {widget, "Clicked", 25},                     // event
        {widget, "Max", 64 + 3},                     // internal constant
        {widget, "this", 60},                        // indexer
    };
    for (const Case& c : cases) {
        LocalDatabaseTreeIterator it(panel, db(), *c.file);
        LiteTreeRows rows;
        rows.addSection(it);
        EXPECT_EQ(iconOf(rows, c.row), c.icon) << c.row;
    }
}

TEST_F(SymbolIcons, ADeclarationWhoseBodyIsKnownInAClassList) {
    const int32_t shape = stored(*header, "Shape")->recordOffset;
    ClassChildTreeIterator members(panel, db(), *header, shape, "");
    LiteTreeRows rows;
    rows.addSection(members);
    EXPECT_EQ(iconOf(rows, "move (Coord"), 33);        // defined in shapes.cpp
    EXPECT_EQ(iconOf(rows, "move (const Shape&"), 37); // no body anywhere
    EXPECT_EQ(iconOf(rows, "color"), 53);

    ProjectFile* more = add("more.h",
                            "class K {\nprivate:\n static int s();\n int p();\n"
                            "friend void f();\n};\n",
                            nullptr);
    add("more.cpp", "int K::s() { return 0; }\nint K::p() { return 0; }\nvoid f() {}\n", nullptr);
    ClassChildTreeIterator k(panel, db(), *more, stored(*more, "K")->recordOffset, "");
    LiteTreeRows kRows;
    kRows.addSection(k);
    EXPECT_EQ(iconOf(kRows, "s ()"), 45 + 2); // static with body, private
    EXPECT_EQ(iconOf(kRows, "p ()"), 33 + 2);
}

} // namespace
