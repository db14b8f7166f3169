// The icons of the tree's rows: cells of the tree's icon strip.
//
// A symbol's icon comes from its kind; functions look at their flags and,
// for a declaration in a class's member list, at whether its body is known.
// Kinds from class to constant (the macro excepted) come in groups of four
// cells, one per access: public +0, protected +1, private +2, internal +3.
//
//   symbolIcon(privateDeclarationWithBody, true)   == 33 + 2
//   symbolIcon(sameDeclarationInAGlobalList, false) == 37 + 2
//   symbolIcon(freeFunctionWithBody, false)        == 51   (never an access)
#pragma once

class LocalSymbol;

namespace RowIcon {
enum : int {
    InternalError = 0,
    Class = 1,
    Interface = 5,
    Struct = 9,
    Union = 13,
    Enum = 17,
    EnumConst = 21,
    Event = 25,
    Delegate = 29,
    Method = 33,
    MethodWithoutBody = 37,
    Abstract = 41,
    Static = 45,
    FriendWithBody = 49,
    FriendWithoutBody = 50,
    FreeFunction = 51,
    Variable = 52,
    Typedef = 56,
    Property = 60,
    Constant = 64,
    Operator = 68,
    UnresolvedType = 72,
    DerivedTypes = 73,
    UnresolvedClass = 74,
    ClassWithoutDerived = 75,
    BaseTypes = 76,
    Macro = 77,
    ClipboardEntry = 78,
    Namespace = 79,
    UsingNamespace = 80,
    FileInclude = 81,
};
} // namespace RowIcon

// `hasBody`: for a declaration (kind 13), a function with body is paired
// with it (class member lists pair them); ignored for other kinds.
int symbolIcon(const LocalSymbol& symbol, bool hasBody);
