// The label of a symbol row.
//
// Class-like types show their display name, functions follow the method
// display style of their list (the return type is never shown), a
// using-directive and a namespace show their name with "." between its
// parts (C# declares "namespace App.UI"), every other kind its name; lists
// that show scopes add the grey separator and the scope with ".":
//
//   void move(Coord dx, Coord dy) in geo::Shape, with the scope shown:
//     NoParameters                  "move`1  -  geo.Shape"
//     ParameterPlaceholders         "move (?, ?)`1  -  geo.Shape"
//     ParameterTypes                "move (Coord, Coord)`1  -  geo.Shape"
//     ParameterTypesAndIdentifiers  "move (Coord dx, Coord dy)`1  -  geo.Shape"
//
// A placeholder stands for each parameter, so overloads of different arity
// stay apart; a variable argument list shows as "...". Every style but the
// first keeps " const" after the brackets.
#pragma once

#include "options/GlobalOptions.h"

#include <string>

class LocalSymbol;

// The label without scope, as plain text.
std::string symbolLabelText(const LocalSymbol& symbol, MethodDisplayStyle style);
// Appends the label as mark-up, with the grey scope when `showScope`.
void appendSymbolLabel(std::string& markup, const LocalSymbol& symbol, MethodDisplayStyle style,
                       bool showScope);
