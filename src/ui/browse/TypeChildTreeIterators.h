// The rows under a function, a typed symbol or a typedef: the types its
// declaration names, each once.
//
// The names are the enclosing class (the last part of the scope), the first
// type reference of the return type or type (the text the parser bracketed
// with 0x81 ... 0x80) and, for functions, the first type reference of each
// parameter; a typedef has only the first reference of its aliased type.
// Each name is looked up by exact name (case-sensitive, any scope) among the
// types, then among all symbols; a name without symbol shows as text (72):
//
//   void Shape::move(const Shape& other, int times)   ->  Shape   (once)
//   Shape* Circle::clone(const Shape&, Shape*)        ->  Circle, Shape
//
// The names are sorted byte by byte.
#pragma once

#include "ui/browse/BasicSymbolTreeIterator.h"

#include <set>
#include <string>
#include <string_view>

class LocalSymbol_FuncBase;
class LocalSymbol_Typedef;
class SimpleTypeLocalSymbol;

class TypeRowsTreeIterator : public BasicSymbolTreeIterator {
protected:
    TypeRowsTreeIterator(ContextPanel& panel, ProjectFileDatabase& db);
    // The class a member belongs to: the last part of `scope`.
    static void addEnclosingClass(std::set<std::string>& names, std::string_view scope);
    static void addReference(std::set<std::string>& names, std::string_view text);
    // Makes the nodes of `names`, in order.
    void resolve(const std::set<std::string>& names);
};

class FuncBaseChildTreeIterator : public TypeRowsTreeIterator {
public:
    FuncBaseChildTreeIterator(ContextPanel& panel, ProjectFileDatabase& db,
                              const LocalSymbol_FuncBase& function);
};

class SimpleTypeChildTreeIterator : public TypeRowsTreeIterator {
public:
    SimpleTypeChildTreeIterator(ContextPanel& panel, ProjectFileDatabase& db,
                                const SimpleTypeLocalSymbol& symbol);
};

class TypedefChildTreeIterator : public TypeRowsTreeIterator {
public:
    TypedefChildTreeIterator(ContextPanel& panel, ProjectFileDatabase& db,
                             const LocalSymbol_Typedef& symbol);
};
