// Fuzzes the C++ front end end to end: the input is split at the first NUL
// byte into a macro file and a source file; the macro file fills a macro
// database (parsed in macro mode), the source file is lexed with it and
// parsed into symbols, and every symbol is listed as qortool would.
#include "cpp/MacroDatabase.h"
#include "cpp/parser/MacroFileLoader.h"
#include "cpp/parser/ParseFileCPP.h"
#include "symbols/model/LocalSymbolContainer.h"
#include "symbols/model/LocalSymbols.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view macroText;
    std::string_view source = input;
    const size_t split = input.find('\0');
    if (split != std::string_view::npos) {
        macroText = input.substr(0, split);
        source = input.substr(split + 1);
    }
    MacroDatabase macros;
    loadMacroText(macroText, macros);
    macros.sort();

    LocalSymbolContainer symbols;
    parseFileCPP(std::make_unique<StringXCharInputStream>(source), &macros, symbols, "fuzz.cpp");
    size_t total = 0;
    for (const auto& symbol : symbols) {
        StringX display;
        symbol->getDisplayName(display);
        total += display.size() + symbol->scope().size();
        if (symbol->parent)
            total += symbol->parent->children.size();
    }
    return total == static_cast<size_t>(-1) ? 1 : 0;
}
