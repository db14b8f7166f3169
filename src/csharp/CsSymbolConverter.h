// CsSymbolConverter: turns a parsed CsCompilationUnit into the local symbols
// the C++ front end produces, so that everything downstream treats both
// languages alike.
//
//   namespace A.B { class C : Base, IFoo { void F(ref Foo f) {} } }
//
// yields, in this order:
//   Namespace  name "A" 0x86 "B"
//   Class      scope "A" 0x86 "B", name "C", parent the namespace, bases Base, IFoo
//   FuncBody   scope "A" 0x86 "B" 0x86 "C", name "F", parent the class,
//              params "ref " 0x81 "Foo" 0x80 0x83 "f" 0x82
//
// Each symbol gets the line of its name and the access of its modifiers
// (public 0, protected 1, private 2, internal 3; see docs/csharp.md for the
// defaults), and is registered with its parent.
#pragma once

#include "csharp/CsSymbol.h"

class LocalSymbolContainer;

// Appends the symbols of `unit` to `out` in walk order.
void convertCsCompilationUnit(const CsCompilationUnit& unit, LocalSymbolContainer& out);

// The encoded parameter text of a C# parameter list (exposed for tests).
StringX encodeCsParameters(const CsSymbolCollection<CsFormalParameter>& parameters);
