// The key under which a function's declaration and its definition meet.
//
// Two function symbols name the same function when their scope, name,
// constness and parameter types agree. Parameter names and default values
// never count, and neither does a `const` or `volatile` that qualifies a
// parameter itself rather than what it points or refers to, since C++ leaves
// it out of the function's type: a header's
//
//   Identifier getName (int index) const;
//
// is defined by
//
//   Identifier NamedValueSet::getName (const int index) const { ... }
//
// and both give the key "NamedValueSet" 86 ... "&getName&c&int". Everything
// else is compared as written: `Node*` and `List::Node*` are different types
// here, as are `f(int)` and `f(long)`.
#pragma once

#include "core/StringX.h"

#include <string_view>

class LocalSymbol_FuncBase;

// Appends the parameter types of an encoded parameter list, separated by
// ",", each without names, default values and its own top-level qualifiers.
void appendParameterSignature(StringX& out, std::string_view encodedParams);

// scope "&" name "&" ("c" when const) "&" parameter signature.
const StringX& functionSignatureKey(const LocalSymbol_FuncBase& function, StringX& out);
