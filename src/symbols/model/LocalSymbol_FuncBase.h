// LocalSymbol_FuncBase: functions and their relatives — delegates, function
// bodies, function declarations, indexers and overloaded operators — with a
// return type, an encoded parameter list (see EncodedText.h) and flags.
//
//   LocalSymbol_FuncSpec f("C", "find", &c, "int", "const char*" "\x83" "key" "\x82",
//                          "", 10, 10, SymbolAccess::Public);
//   f.isConst = true;
//   f.getDisplayName(text)     // "find (const char* key) const"
//   f.getMatchSignature(text)  // "find (const char*)"
//   f.getIdentityKey(text)     // "C&find&c&const char*"
//
// WARNING: as with name(), a symbol read from a record does not own params().
#pragma once

#include "symbols/model/LocalSymbol.h"

#include <array>
#include <string_view>

class LocalSymbol_FuncBase : public LocalSymbol {
public:
    LocalSymbol_FuncBase(int kind, std::string_view scope, std::string_view name,
                         LocalSymbol* parent, std::string_view returnType, std::string_view params,
                         std::string_view trailerText, uint32_t line, int32_t endLine, int access);
    explicit LocalSymbol_FuncBase(SymbolTableReadStream& in);

    void write(SymbolTableWriteStream& out) const override;
    // name, " ", bracket, full form of params, bracket, then " const" when isConst.
    const StringX& getDisplayName(StringX& out) const override;

    // The parameter list, encoded, without its brackets. NUL-terminated in place.
    std::string_view params() const { return params_; }
    void setParams(std::string_view params);

    // name, " ", bracket, full form of params, bracket (name and " ()" when
    // there are no parameters), then " ", trailerText, " " when there is one.
    const StringX& getSignature(StringX& out) const;
    // As getSignature with the types-only form: equal for a body and its
    // declaration even when their parameter names differ.
    const StringX& getMatchSignature(StringX& out) const;
    // scope "&" name "&" ("c" when isConst) "&" types-only params: two function
    // symbols denote the same function exactly when their keys are equal.
    const StringX& getIdentityKey(StringX& out) const;
    // True when params holds a part the parser inserted (byte 0x81).
    bool hasBracketedPart() const;

    // The flags as stored: bit n is flag n in the order below.
    uint16_t flagBits() const;
    void setFlagBits(uint16_t bits);
    static constexpr int kFlagCount = 12;
    // Flag names in bit order ("isVirtual" .. "isNew").
    static const std::array<std::string_view, kFlagCount> kFlagNames;

    StringX returnType;  // as the parser collected it
    StringX trailerText; // shown after the closing bracket in the long forms
    bool isVirtual = false;
    bool isAbstract = false; // pure, C++/CLI abstract, or any interface member
    bool isConst = false;
    bool isVolatile = false;
    bool isStatic = false;
    bool isFriend = false;
    bool isOperator = false; // the name begins with "operator "
    bool isEvent = false;
    bool isProperty = false;
    bool isSealed = false;
    bool isOverride = false;
    bool isNew = false;
    char openBracket = '(';  // '[' for indexers; not stored
    char closeBracket = ')'; // ']' for indexers; not stored
    int32_t endLine = 0;     // line of the token that ended the declarator

private:
    void appendSignature(StringX& out, bool typesOnly) const;

    std::string_view params_;
    std::string ownedParams_; // backs params_ when built by a parser
};

class LocalSymbol_Delegate : public LocalSymbol_FuncBase {
public:
    LocalSymbol_Delegate(std::string_view scope, std::string_view name, LocalSymbol* parent,
                         std::string_view returnType, std::string_view params, uint32_t line,
                         int32_t endLine, int access)
        : LocalSymbol_FuncBase(LocalSymbolKind::Delegate, scope, name, parent, returnType, params,
                               {}, line, endLine, access) {}
    explicit LocalSymbol_Delegate(SymbolTableReadStream& in) : LocalSymbol_FuncBase(in) {}
};

class LocalSymbol_FuncBody : public LocalSymbol_FuncBase {
public:
    LocalSymbol_FuncBody(std::string_view scope, std::string_view name, LocalSymbol* parent,
                         std::string_view returnType, std::string_view params,
                         std::string_view trailerText, uint32_t line, int32_t endLine, int access)
        : LocalSymbol_FuncBase(LocalSymbolKind::FuncBody, scope, name, parent, returnType, params,
                               trailerText, line, endLine, access) {}
    explicit LocalSymbol_FuncBody(SymbolTableReadStream& in) : LocalSymbol_FuncBase(in) {}
};

class LocalSymbol_FuncSpec : public LocalSymbol_FuncBase {
public:
    LocalSymbol_FuncSpec(std::string_view scope, std::string_view name, LocalSymbol* parent,
                         std::string_view returnType, std::string_view params,
                         std::string_view trailerText, uint32_t line, int32_t endLine, int access)
        : LocalSymbol_FuncBase(LocalSymbolKind::FuncSpec, scope, name, parent, returnType, params,
                               trailerText, line, endLine, access) {}
    explicit LocalSymbol_FuncSpec(SymbolTableReadStream& in) : LocalSymbol_FuncBase(in) {}
};

// Shown with square brackets, which are implied by the kind and not stored.
class LocalSymbol_Indexer : public LocalSymbol_FuncBase {
public:
    LocalSymbol_Indexer(std::string_view scope, std::string_view name, LocalSymbol* parent,
                        std::string_view returnType, std::string_view params, uint32_t line,
                        int32_t endLine, int access)
        : LocalSymbol_FuncBase(LocalSymbolKind::Indexer, scope, name, parent, returnType, params,
                               {}, line, endLine, access) {
        setSquareBrackets();
    }
    explicit LocalSymbol_Indexer(SymbolTableReadStream& in) : LocalSymbol_FuncBase(in) {
        setSquareBrackets();
    }

private:
    void setSquareBrackets() {
        openBracket = '[';
        closeBracket = ']';
    }
};

// No parser creates these; the class exists so that records of this kind
// read back and count.
class LocalSymbol_OverloadedOperator : public LocalSymbol_FuncBase {
public:
    LocalSymbol_OverloadedOperator(std::string_view scope, std::string_view name,
                                   LocalSymbol* parent, std::string_view returnType,
                                   std::string_view params, std::string_view trailerText,
                                   uint32_t line, int32_t endLine, int access)
        : LocalSymbol_FuncBase(LocalSymbolKind::OverloadedOperator, scope, name, parent, returnType,
                               params, trailerText, line, endLine, access) {}
    explicit LocalSymbol_OverloadedOperator(SymbolTableReadStream& in) : LocalSymbol_FuncBase(in) {}
};
