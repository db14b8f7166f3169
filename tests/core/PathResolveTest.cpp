#include "core/PathResolve.h"

#include "common/TempFolder.h"

#include <gtest/gtest.h>

TEST(PathResolve, FindsPathsWrittenInAnotherCase) {
    TempFolder temp;
    temp.write("Src/Parser.cpp", "x");
    temp.write("Src/Lexer.H", "x");
    temp.write("twin/readme", "x");
    temp.write("twin/README", "x");
    const std::string root = temp.folder();
    struct Case {
        std::string written;
        std::string found; // empty: nothing matches
    };
    const Case cases[] = {
        {root + "Src/Parser.cpp", root + "Src/Parser.cpp"}, // as written, untouched
        {root + "src/parser.CPP", root + "Src/Parser.cpp"},
        {root + "SRC\\lexer.h", root + "Src/Lexer.H"},
        {root + "src/./x/../Lexer.h", ""}, // "x" does not exist, so ".." cannot climb out of it
        {root + "src/../SRC/lexer.h", root + "Src/../Src/Lexer.H"},
        {root + "src/", root + "Src"},
        {root + "Twin/ReadMe", root + "twin/README"}, // two matches: the first in byte order
        {root + "src/parser.cpp/x", ""},
        {root + "none/parser.cpp", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveExistingPath(c.written), StringX(c.found)) << c.written;
}
