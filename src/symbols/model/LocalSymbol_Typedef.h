// LocalSymbol_Typedef: a typedef or alias, with the type it names.
//
//   LocalSymbol_Typedef t("", "UINT", nullptr, "unsigned int", 7, SymbolAccess::Public);
#pragma once

#include "symbols/model/LocalSymbol.h"

class LocalSymbol_Typedef : public LocalSymbol {
public:
    LocalSymbol_Typedef(std::string_view scope, std::string_view name, LocalSymbol* parent,
                        std::string_view aliasedType, uint32_t line, int access);
    explicit LocalSymbol_Typedef(SymbolTableReadStream& in);

    void write(SymbolTableWriteStream& out) const override;

    StringX aliasedType;
};
