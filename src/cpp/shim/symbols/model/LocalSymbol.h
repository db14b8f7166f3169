// Temporary stand-in until the symbol model lands on main.
#pragma once
#include "core/StringX.h"
#include <vector>
class LocalSymbol_Macro {
public:
    explicit LocalSymbol_Macro(std::string_view name) : name(name) {}
    StringX name;
    std::vector<StringX> params;
    StringX body;
    bool objectLike = false;
};
