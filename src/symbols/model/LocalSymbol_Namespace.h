// The kinds whose record holds the common part only: using-namespace
// directives, namespaces, includes, enums and enum constants.
//
//   LocalSymbol_FileInclude inc("stdio.h", 3);       // scope empty, access public
//   LocalSymbol_EnumConst red("Color", "Red", &color, 5, SymbolAccess::Public);
#pragma once

#include "symbols/model/LocalSymbol.h"

// `using namespace N;` — the name is the namespace named.
class LocalSymbol_UsingNamespace : public LocalSymbol {
public:
    LocalSymbol_UsingNamespace(std::string_view name, LocalSymbol* parent, uint32_t line)
        : LocalSymbol(LocalSymbolKind::UsingNamespace, {}, name, parent, line,
                      SymbolAccess::Public) {}
    explicit LocalSymbol_UsingNamespace(SymbolTableReadStream& in) : LocalSymbol(in) {}
};

class LocalSymbol_Namespace : public LocalSymbol {
public:
    LocalSymbol_Namespace(std::string_view scope, std::string_view name, LocalSymbol* parent,
                          uint32_t line)
        : LocalSymbol(LocalSymbolKind::Namespace, scope, name, parent, line, SymbolAccess::Public) {
    }
    explicit LocalSymbol_Namespace(SymbolTableReadStream& in) : LocalSymbol(in) {}
};

// `#include` — the name is the file named; never scoped, never a child.
class LocalSymbol_FileInclude : public LocalSymbol {
public:
    LocalSymbol_FileInclude(std::string_view name, uint32_t line)
        : LocalSymbol(LocalSymbolKind::FileInclude, {}, name, nullptr, line, SymbolAccess::Public) {
    }
    explicit LocalSymbol_FileInclude(SymbolTableReadStream& in) : LocalSymbol(in) {}
};

class LocalSymbol_Enum : public LocalSymbol {
public:
    LocalSymbol_Enum(std::string_view scope, std::string_view name, LocalSymbol* parent,
                     uint32_t line, int access)
        : LocalSymbol(LocalSymbolKind::Enum, scope, name, parent, line, access) {}
    explicit LocalSymbol_Enum(SymbolTableReadStream& in) : LocalSymbol(in) {}
};

class LocalSymbol_EnumConst : public LocalSymbol {
public:
    LocalSymbol_EnumConst(std::string_view scope, std::string_view name, LocalSymbol* parent,
                          uint32_t line, int access)
        : LocalSymbol(LocalSymbolKind::EnumConst, scope, name, parent, line, access) {}
    explicit LocalSymbol_EnumConst(SymbolTableReadStream& in) : LocalSymbol(in) {}
};
