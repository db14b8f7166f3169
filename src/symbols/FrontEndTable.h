// FrontEndTable: the parser that reads a project file of each type. The
// program that assembles the system fills it (qortool and the QorCtrl library
// with the C++ declaration parser and the C# front end, see
// symbols/frontends/StandardFrontEnds.h; a test perhaps with a stand-in), so
// that the file layer names no front end itself and links none.
//
//   FrontEndTable table;
//   table.set(ProjectFileType::Cpp, parseMyCpp);
//   ProjectFileDatabase db(table, &macros);   // every file parses through it
//
// A type without an entry is not parsed: its files keep an empty table.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

class CharInputStream;
class LocalSymbolContainer;
class MacroDatabase;

// The line figures a front end reports for one file.
struct FrontEndLines {
    int32_t total = 0; // line of the last token read
    int32_t code = 0;  // lines that carried a token
};

// Reads `input` into `out` (empty on entry), expanding the macros of
// `macros` (may be null) where the language has them; `path` names the file
// for anonymous types. False when the text could not be read as a whole: the
// file then keeps the table it had. Never throws.
using FrontEnd = bool (*)(std::unique_ptr<CharInputStream> input, const MacroDatabase* macros,
                          LocalSymbolContainer& out, std::string_view path, FrontEndLines& lines);

class FrontEndTable {
public:
    // `fileType` is one of the ProjectFileType values; null removes the entry.
    void set(int fileType, FrontEnd frontEnd);
    // The front end for `fileType`, or null when the type is not parsed.
    FrontEnd find(int fileType) const;

private:
    std::array<FrontEnd, 4> byType_{}; // indexed by ProjectFileType
};
