// Test helpers: parse C# text and print the syntax tree one declaration per
// line, so that parser tests compare whole trees as text:
//
//   parseToText("namespace N { class C { int x; } }") ==
//       "namespace N\n class C : System.Object\n  field int x\n"
#pragma once

#include "core/CharInputStream.h"
#include "csharp/CsParser.h"

#include <string>

namespace cstest {

// Writes each parameter as "modifier type name" and joins them with ", ". An empty modifier is
// left out together with its space, and an empty list gives "".
inline std::string params(const CsSymbolCollection<CsFormalParameter>& list) {
    std::string out;
    for (const auto& p : list) {
        if (!out.empty())
            out += ", ";
        if (!p->modifier.empty())
            out += std::string(p->modifier.view()) + " ";
        out += std::string(p->type.text().view()) + " " + std::string(p->name.view());
    }
    return out;
}

// Follows each name with "," except the last, which is found by comparing element pointers with
// list.end()[-1]. The early return on an empty list keeps that access in range.
inline std::string typeParams(const CsSymbolCollection<CsGenericParameter>& list) {
    if (list.empty())
        return "";
    std::string out = "<";
    for (const auto& p : list)
        out += std::string(p->name.view()) + (p.get() == list.end()[-1].get() ? ">" : ",");
    return out;
}

// A template because class, struct and interface declarations each pass their own bases
// collection. The first base gets " : " and later ones only ",".
template <class Bases> std::string bases(const Bases& list) {
    std::string out;
    for (const auto& b : list)
        out += (out.empty() ? " : " : ",") + std::string(b->type.text().view());
    return out;
}

// Joins the declarator names with "," and no space, giving e.g. "K,L".
inline std::string names(const std::vector<CsVariableDeclarator>& list) {
    std::string out;
    for (const auto& d : list)
        out.append(out.empty() ? "" : ",").append(d.name.view());
    return out;
}

// Appends one line per declaration, indented by depth spaces, and recurses into type members one
// level deeper. The dynamic_cast chain takes the first matching declaration type, and anything
// unmatched prints "?" so that an unknown kind still appears in the tree text.
inline void dumpDeclaration(const CsDeclaration& d, std::string& out, int depth) {
    std::string indent(depth, ' ');
    auto s = [](const StringX& x) { return std::string(x.view()); };
    auto members = [&](const CsTypeDeclaration& t) {
        for (const auto& m : t.members)
            dumpDeclaration(*m, out, depth + 1);
    };
    if (auto* ns = dynamic_cast<const CsNamespaceDeclaration*>(&d)) {
        // A file-scoped namespace is marked with ";" after its name.
        out += indent + "namespace " + s(ns->name) + (ns->fileScoped ? ";" : "") + "\n";
        // Inside a namespace only using-namespace directives are printed; alias directives appear
        // only at file level, through dump.
        for (const auto& u : ns->usings)
            if (auto* un = dynamic_cast<const CsUsingNamespaceDirective*>(u.get()))
                out += indent + " using " + s(un->name.joined(".")) + "\n";
        for (const auto& m : ns->members)
            dumpDeclaration(*m, out, depth + 1);
    } else if (auto* c = dynamic_cast<const CsClassDeclaration*>(&d)) {
        out += indent + (c->isRecord ? "record " : "class ") + s(c->name) +
               typeParams(c->typeParameters) + bases(c->bases) + "\n";
        members(*c);
    } else if (auto* st = dynamic_cast<const CsStructDeclaration*>(&d)) {
        out += indent + "struct " + s(st->name) + typeParams(st->typeParameters) +
               bases(st->bases) + "\n";
        members(*st);
    } else if (auto* i = dynamic_cast<const CsInterfaceDeclaration*>(&d)) {
        out += indent + "interface " + s(i->name) + typeParams(i->typeParameters) +
               bases(i->bases) + "\n";
        members(*i);
    } else if (auto* e = dynamic_cast<const CsEnumDeclaration*>(&d)) {
        out += indent + "enum " + s(e->name) + " : " + s(e->baseType.text()) + " {";
        // Enumerators stay on the enum's own line, separated by spaces, rather than becoming child
        // lines.
        for (const auto& m : e->enumerators)
            out.append(" ").append(s(m->name));
        out += " }\n";
    } else if (auto* dg = dynamic_cast<const CsDelegateDeclaration*>(&d)) {
        out += indent + "delegate " + s(dg->returnType.text()) + " " + s(dg->name) +
               typeParams(dg->typeParameters) + "(" + params(dg->parameters) + ")\n";
    } else if (auto* f = dynamic_cast<const CsFieldDeclaration*>(&d)) {
        out += indent + "field " + s(f->type.text()) + " " + names(f->declarators) + "\n";
    } else if (auto* k = dynamic_cast<const CsConstDeclaration*>(&d)) {
        out += indent + "const " + s(k->type.text()) + " " + names(k->declarators) + "\n";
    } else if (auto* ev = dynamic_cast<const CsEventDeclaration*>(&d)) {
        out += indent + "event " + s(ev->type.text()) + " " + s(ev->interfacePrefix) +
               names(ev->declarators) + "\n";
    } else if (auto* m = dynamic_cast<const CsMethodDeclaration*>(&d)) {
        std::string what = m->isConstructor ? "ctor" : m->isDestructor ? "dtor" : "method";
        // The return type and its space are omitted when empty. " body" marks a method with a
        // body, so declarations and definitions give different text.
        out += indent + what + " " + (m->returnType.empty() ? "" : s(m->returnType.text()) + " ") +
               s(m->interfacePrefix) + s(m->name) + typeParams(m->typeParameters) + "(" +
               params(m->parameters) + ")" + (m->hasBody ? " body" : "") + "\n";
    } else if (auto* p = dynamic_cast<const CsPropertyDeclaration*>(&d)) {
        // The interface prefix is printed directly before the name with nothing between them, as
        // it is for events and indexers.
        out += indent + "property " + s(p->type.text()) + " " + s(p->interfacePrefix) + s(p->name) +
               "\n";
    } else if (auto* ix = dynamic_cast<const CsIndexerDeclaration*>(&d)) {
        out += indent + "indexer " + s(ix->type.text()) + " " + s(ix->interfacePrefix) +
               s(ix->name) + "[" + params(ix->parameters) + "]\n";
    } else if (auto* op = dynamic_cast<const CsOverloadedOperatorDeclaration*>(&d)) {
        out += indent + "operator " + s(op->returnType.text()) + " " + s(op->operatorText) + "(" +
               params(op->parameters) + ")\n";
    } else if (auto* cv = dynamic_cast<const CsConversionOperatorDeclaration*>(&d)) {
        // Conversion operators have no name; their line shows implicit or explicit and the target
        // type before the parameter list.
        out += indent + (cv->isImplicit ? "implicit " : "explicit ") + s(cv->targetType.text()) +
               "(" + params(cv->parameters) + ")\n";
    } else {
        out += indent + "?\n";
    }
}

// Prints all file-level usings first, then extern aliases, then members, so the output order
// follows kind rather than position in the source.
inline std::string dump(const CsCompilationUnit& unit) {
    std::string out;
    for (const auto& u : unit.usings) {
        if (auto* un = dynamic_cast<const CsUsingNamespaceDirective*>(u.get()))
            out += "using " + std::string(un->name.joined(".").view()) + "\n";
        else if (auto* ua = dynamic_cast<const CsUsingAliasDirective*>(u.get()))
            out += "using " + std::string(ua->alias.view()) + " = " +
                   std::string(ua->type.text().view()) + "\n";
    }
    for (const auto& e : unit.externAliases)
        out += "extern alias " + std::string(e->alias.view()) + "\n";
    for (const auto& m : unit.members)
        dumpDeclaration(*m, out, 0);
    return out;
}

struct Parsed {
    std::string tree;
    std::string errors;
};

// Parses into a fresh compilation unit with the given reporting mode and returns both the tree
// text and the parser's error text, so a test can check the errors alongside the tree.
inline Parsed parseWith(std::string_view source, int mode) {
    CsCompilationUnit unit;
    CsParser parser(std::make_unique<StringXCharInputStream>(source), unit, mode);
    parser.parse();
    return {dump(unit), std::string(parser.errorText().view())};
}

// Reports in CsReporting::None mode and discards the errors, for tests that only compare trees.
inline std::string parseToText(std::string_view source) {
    return parseWith(source, CsReporting::None).tree;
}

} // namespace cstest
