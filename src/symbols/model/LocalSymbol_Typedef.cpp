/*
 * Holds a typedef's aliased type and stores it as a C string after the common record part.
 */
#include "symbols/model/LocalSymbol_Typedef.h"

#include "symbols/model/SymbolTableReadStream.h"
#include "symbols/model/SymbolTableWriteStream.h"

LocalSymbol_Typedef::LocalSymbol_Typedef(std::string_view scope, std::string_view name,
                                         LocalSymbol* parent, std::string_view aliasedType,
                                         uint32_t line, int access)
    : LocalSymbol(LocalSymbolKind::Typedef, scope, name, parent, line, access),
      aliasedType(aliasedType) {}

// The base reads the common part before aliasedType is initialised, matching the order write uses.
LocalSymbol_Typedef::LocalSymbol_Typedef(SymbolTableReadStream& in)
    : LocalSymbol(in), aliasedType(in.consumeCstr()) {}

void LocalSymbol_Typedef::write(SymbolTableWriteStream& out) const {
    LocalSymbol::write(out);
    out.writeCstr(aliasedType);
}
