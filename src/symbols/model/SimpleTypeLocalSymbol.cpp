/*
 * Gives variables, constants, properties and events one declared type text, stored as a C string
 * after the common record part.
 */
#include "symbols/model/SimpleTypeLocalSymbol.h"

#include "symbols/model/SymbolTableReadStream.h"
#include "symbols/model/SymbolTableWriteStream.h"

#include <cassert>

SimpleTypeLocalSymbol::SimpleTypeLocalSymbol(int kind, std::string_view scope,
                                             std::string_view name, LocalSymbol* parent,
                                             std::string_view type, uint32_t line, int access)
    : LocalSymbol(kind, scope, name, parent, line, access), type(type) {
    // Only kinds accepted by hasSimpleType may use this class; the check runs only when assertions
    // are enabled.
    assert(LocalSymbolKind::hasSimpleType(kind));
}

SimpleTypeLocalSymbol::SimpleTypeLocalSymbol(SymbolTableReadStream& in)
    : LocalSymbol(in), type(in.consumeCstr()) {}

void SimpleTypeLocalSymbol::write(SymbolTableWriteStream& out) const {
    LocalSymbol::write(out);
    out.writeCstr(type);
}
