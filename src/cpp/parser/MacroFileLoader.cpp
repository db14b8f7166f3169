/*
 * Feeds a macro file or an in-memory text through the C++ parser in macro mode and moves only the
 * macro symbols it records into the caller's database. Every other symbol is dropped along with
 * the local container.
 */
#include "cpp/parser/MacroFileLoader.h"

#include "core/CharInputStream.h"
#include "cpp/MacroDatabase.h"
#include "cpp/parser/ParseFileCPP.h"
#include "symbols/model/LocalSymbolContainer.h"
#include "symbols/model/LocalSymbol_Macro.h"

#include <memory>

namespace {

void takeMacros(std::unique_ptr<CharInputStream> input, MacroDatabase& db) {
    LocalSymbolContainer symbols(false);
    // An empty database means no macro is expanded while the definitions are being read.
    MacroDatabase none;
    parseFileCPP(std::move(input), &none, symbols, "MacroDB", true);
    // The static_cast relies on the Macro kind check just above it.
    for (std::unique_ptr<LocalSymbol>& symbol : std::move(symbols).takeAll()) {
        if (symbol->kind == LocalSymbolKind::Macro)
            db.add(std::unique_ptr<LocalSymbol_Macro>(
                static_cast<LocalSymbol_Macro*>(symbol.release())));
    }
}

} // namespace

bool loadMacroFile(const StringX& path, MacroDatabase& db, int* error) {
    auto input = std::make_unique<FileCharInputStream>(path);
    if (error)
        *error = input->error();
    if (!input->isOpen())
        return false;
    takeMacros(std::move(input), db);
    return true;
}

void loadMacroText(std::string_view text, MacroDatabase& db) {
    takeMacros(std::make_unique<StringXCharInputStream>(text), db);
}
