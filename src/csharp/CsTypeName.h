// CsTypeName: a type as written in C# source, kept as its parts.
//
// A type name is a list of parts, each an identifier with optional type
// arguments (themselves type names), followed by a suffix for nullable,
// pointer and array forms. Predefined types ("int", "string", "object",
// "void", ...) are a single part flagged as predefined.
//
//   "System.Collections.Generic.Dictionary<string, List<Foo>>[]"
//     text()       == "System.Collections.Generic.Dictionary<string,List<Foo>>[]"
//     markedText() == "System.Collections.Generic." 0x81 "Dictionary" 0x80
//                     "<string," 0x81 "List" 0x80 "<" 0x81 "Foo" 0x80 ">>[]"
//
// markedText() encloses the last identifier of every named (not predefined)
// type in the type-reference markers 0x81 ... 0x80 that the symbol store uses
// to find the type a symbol refers to; rendering drops the markers.
#pragma once

#include "core/StringX.h"

#include <vector>

class CsTypeName;

struct CsTypeNamePart {
    StringX identifier;
    StringX separatorBefore; // "", "." or "::"
    std::vector<CsTypeName> typeArguments;
};

class CsTypeName {
public:
    std::vector<CsTypeNamePart> parts;
    StringX suffix;          // "?", "*", "[]", "[,]" ... in source order, without blanks
    bool predefined = false; // a keyword type: int, string, object, void, ...

    bool empty() const { return parts.empty(); }
    // Parts joined with their separators, type arguments as "<a,b>", then the suffix.
    StringX text() const;
    // As text(), with every named type's last identifier enclosed in 0x81 ... 0x80.
    StringX markedText() const;

    void appendText(StringX& out, bool marked) const;

    // "System" "." "Object": the base of a class declared without a base list.
    static CsTypeName systemObject();
};
