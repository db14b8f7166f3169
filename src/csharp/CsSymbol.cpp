/*
 * Joins the parts' texts with the separator between parts only, none at either end.
 */
#include "csharp/CsSymbol.h"

StringX CsQualifiedName::joined(std::string_view separator) const {
    StringX out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += separator;
        out += parts[i].text;
    }
    return out;
}
