// SimpleTypeLocalSymbol: the kinds that carry one declared type text —
// variables, constants, properties and events.
//
//   LocalSymbol_Var v("C", "m_count", &c, "int", 12, SymbolAccess::Private);
//   v.type == "int"
#pragma once

#include "symbols/model/LocalSymbol.h"

class SimpleTypeLocalSymbol : public LocalSymbol {
public:
    SimpleTypeLocalSymbol(int kind, std::string_view scope, std::string_view name,
                          LocalSymbol* parent, std::string_view type, uint32_t line, int access);
    explicit SimpleTypeLocalSymbol(SymbolTableReadStream& in);

    void write(SymbolTableWriteStream& out) const override;

    StringX type; // the declared type, as the parser collected it
};

class LocalSymbol_Var : public SimpleTypeLocalSymbol {
public:
    LocalSymbol_Var(std::string_view scope, std::string_view name, LocalSymbol* parent,
                    std::string_view type, uint32_t line, int access)
        : SimpleTypeLocalSymbol(LocalSymbolKind::Var, scope, name, parent, type, line, access) {}
    explicit LocalSymbol_Var(SymbolTableReadStream& in) : SimpleTypeLocalSymbol(in) {}
};

class LocalSymbol_Const : public SimpleTypeLocalSymbol {
public:
    LocalSymbol_Const(std::string_view scope, std::string_view name, LocalSymbol* parent,
                      std::string_view type, uint32_t line, int access)
        : SimpleTypeLocalSymbol(LocalSymbolKind::Const, scope, name, parent, type, line, access) {}
    explicit LocalSymbol_Const(SymbolTableReadStream& in) : SimpleTypeLocalSymbol(in) {}
};

class LocalSymbol_Property : public SimpleTypeLocalSymbol {
public:
    LocalSymbol_Property(std::string_view scope, std::string_view name, LocalSymbol* parent,
                         std::string_view type, uint32_t line, int access)
        : SimpleTypeLocalSymbol(LocalSymbolKind::Property, scope, name, parent, type, line,
                                access) {}
    explicit LocalSymbol_Property(SymbolTableReadStream& in) : SimpleTypeLocalSymbol(in) {}

    // Working state for the parsers while they collect accessors; not part
    // of the record, so false on a symbol read back.
    bool hasGetter = false;
    bool hasSetter = false;
};

class LocalSymbol_Event : public SimpleTypeLocalSymbol {
public:
    LocalSymbol_Event(std::string_view scope, std::string_view name, LocalSymbol* parent,
                      std::string_view type, uint32_t line, int access)
        : SimpleTypeLocalSymbol(LocalSymbolKind::Event, scope, name, parent, type, line, access) {}
    explicit LocalSymbol_Event(SymbolTableReadStream& in) : SimpleTypeLocalSymbol(in) {}
};
