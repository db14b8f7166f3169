/*
 * Reads and writes macro records. After the common part comes one count byte: kObjectLikeMacro
 * marks an object-like macro, and any other value is the number of parameter names that follow as
 * C strings. The length-prefixed body comes last.
 */
#include "symbols/model/LocalSymbol_Macro.h"

#include "symbols/model/SymbolRecordFormat.h"
#include "symbols/model/SymbolTableReadStream.h"
#include "symbols/model/SymbolTableWriteStream.h"

#include <algorithm>

using namespace SymbolRecordFormat;

LocalSymbol_Macro::LocalSymbol_Macro(std::string_view name, LocalSymbol* parent, uint32_t line)
    : LocalSymbol(LocalSymbolKind::Macro, {}, name, parent, line, SymbolAccess::Public) {}

LocalSymbol_Macro::LocalSymbol_Macro(SymbolTableReadStream& in) : LocalSymbol(in) {
    uint8_t count = in.consume8();
    if (count == kObjectLikeMacro) {
        objectLike = true;
    } else {
        // Capping the reservation by the bytes left keeps a corrupt count from allocating more
        // than the record could hold.
        params.reserve(std::min<uint32_t>(count, in.remaining()));
        for (unsigned i = 0; i < count && in.recordOk(); ++i)
            params.emplace_back(in.consumeCstr());
    }
    body = in.consumeLpstr();
}

void LocalSymbol_Macro::write(SymbolTableWriteStream& out) const {
    LocalSymbol::write(out);
    // Any params an object-like macro holds are not written, so they are absent when the record is
    // read back.
    if (objectLike) {
        out.write8(kObjectLikeMacro);
    } else {
        size_t count = std::min<size_t>(params.size(), kMaxMacroParams);
        out.write8(static_cast<uint8_t>(count));
        for (size_t i = 0; i < count; ++i)
            out.writeCstr(params[i]);
    }
    out.writeLpstr(body);
}
