// LocalSymbol_Macro: a `#define`, with its parameters and its replacement
// text in the internal form the lexer expands ("%0" .. "%9", "%A" .. "%Z" name
// parameters by index, "%%" is a literal "%").
//
//   LocalSymbol_Macro m("MAX", nullptr, 1);   // function-like, no parameters yet
//   m.params = {"a", "b"};
//   m.body = "((%0) > (%1) ? (%0) : (%1))";
//
// An object-like macro (`#define N 10`) has objectLike set and no params; a
// function-like macro may have zero parameters (`#define F() 1`). The scope
// is always empty.
#pragma once

#include "symbols/model/LocalSymbol.h"

#include <vector>

class LocalSymbol_Macro : public LocalSymbol {
public:
    LocalSymbol_Macro(std::string_view name, LocalSymbol* parent, uint32_t line);
    explicit LocalSymbol_Macro(SymbolTableReadStream& in);

    // A record holds at most 254 parameters (the count is one byte and 255
    // marks an object-like macro); parameters beyond that are not written.
    void write(SymbolTableWriteStream& out) const override;

    std::vector<StringX> params; // parameter names in order; empty when objectLike
    StringX body;
    bool objectLike = false;
};
