// LocalSymbol_ClassBase: a class, interface, struct or union (kinds 3 to 6)
// with its base list.
//
//   LocalSymbol_ClassBase c(LocalSymbolKind::Class, "N", "Button", nullptr, 40,
//                           SymbolAccess::Public, "sealed", "");
//   c.bases = {"Control", "IClickable"};
//   c.getDisplayName(text)   // "Button sealed"
//   c.findBase("Control")    // 0
#pragma once

#include "symbols/model/LocalSymbol.h"

#include <vector>

class LocalSymbol_ClassBase : public LocalSymbol {
public:
    // REQUIRES: LocalSymbolKind::isClassLike(kind).
    LocalSymbol_ClassBase(int kind, std::string_view scope, std::string_view name,
                          LocalSymbol* parent, uint32_t line, int access,
                          std::string_view displaySuffix, std::string_view extraText);
    explicit LocalSymbol_ClassBase(SymbolTableReadStream& in);

    void write(SymbolTableWriteStream& out) const override;
    // The name, then " " and displaySuffix when that is not empty.
    const StringX& getDisplayName(StringX& out) const override;

    // Index in `bases` of the first base named `name`, or -1.
    int findBase(std::string_view name) const;

    std::vector<StringX> bases; // base classes and interfaces, in source order
    StringX displaySuffix;      // shown after the name when not empty
    StringX extraText;          // kept for the parser; stored, never shown
};
