// The syntax tree the C# parser builds: one CsCompilationUnit per file.
//
// A skimming parse keeps what a browser shows and drops the rest: every
// declaration with its modifiers, name, position and signature, but no
// statements, initializers or accessor bodies. For
//
//   namespace A.B { public class C : Base { int x, y; void F(ref int a) {} } }
//
// the unit holds a CsNamespaceDeclaration "A.B" whose members hold a
// CsClassDeclaration "C" (bases: Base) with a CsFieldDeclaration (names x, y)
// and a CsMethodDeclaration F with one CsFormalParameter (ref int a).
//
// Every node owns its children (CsSymbolCollection holds unique_ptrs).
//
// The parser nests namespace and type bodies at most kCsMaxNestedBodies deep,
// and a body whose scope text (the names of the enclosing namespaces and types
// joined by one byte) would pass kCsMaxScopeText bytes is stepped over whole:
// its declaration is kept, nothing inside it. Real code never comes near
// either limit; on hostile input they keep the tree's depth, and so the stack
// that walks and frees it, and the scope texts of the symbols bounded.
#pragma once

#include "core/StringX.h"
#include "csharp/CsTypeName.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

constexpr size_t kCsMaxNestedBodies = 200;
constexpr size_t kCsMaxScopeText = 4096;

// Modifier words of a declaration, as bits.
namespace CsModifier {
enum : uint32_t {
    Abstract = 1u << 0,
    Extern = 1u << 1,
    Internal = 1u << 2,
    New = 1u << 3,
    Override = 1u << 4,
    Private = 1u << 5,
    Protected = 1u << 6,
    Public = 1u << 7,
    Readonly = 1u << 8,
    Sealed = 1u << 9,
    Static = 1u << 10,
    Unsafe = 1u << 11,
    Virtual = 1u << 12,
    Volatile = 1u << 13,
    Partial = 1u << 14,
    Async = 1u << 15, // context words of later language versions
    Required = 1u << 16,
    File = 1u << 17,
};
} // namespace CsModifier

class CsSymbol {
public:
    virtual ~CsSymbol() = default;
    int32_t line = 0; // of the node's name token (or first token when it has no name)
    int32_t column = 0;
};

// An owned, ordered list of nodes.
template <class T> class CsSymbolCollection {
public:
    void add(std::unique_ptr<T> item) { items_.push_back(std::move(item)); }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    T& operator[](size_t i) const { return *items_[i]; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<std::unique_ptr<T>> items_;
};

struct CsIdentifier {
    StringX text;
    int32_t line = 0;
    int32_t column = 0;
};

// Identifiers separated by "." or "::": namespace names, using targets.
struct CsQualifiedName {
    std::vector<CsIdentifier> parts;
    // The parts joined with `separator` (for scopes the byte 0x86).
    StringX joined(std::string_view separator) const;
};

// Attribute sections in front of a declaration; only the attribute names are kept.
class CsAttributes {
public:
    std::vector<CsTypeName> names;
    StringX target; // "assembly", "return", ... of the last section that named one
};

class CsExternAliasDirective : public CsSymbol {
public:
    StringX alias;
};

class CsUsingDirective : public CsSymbol {};

class CsUsingNamespaceDirective : public CsUsingDirective {
public:
    CsQualifiedName name;
    bool isStatic = false; // "using static" of later language versions
};

class CsUsingAliasDirective : public CsUsingDirective {
public:
    StringX alias;
    CsTypeName type;
};

class CsDeclaration : public CsSymbol {
public:
    CsAttributes attributes;
    uint32_t modifiers = 0; // CsModifier bits
    bool isPartial = false;
    StringX name;        // for namespaces the dotted name; for methods without the interface prefix
    int32_t endLine = 0; // line of the last token of a function-like member (its body's "}")
};

class CsNamespaceDeclaration : public CsDeclaration {
public:
    CsQualifiedName qualifiedName;
    bool fileScoped = false; // "namespace N;" covering the rest of the file
    CsSymbolCollection<CsExternAliasDirective> externAliases;
    CsSymbolCollection<CsUsingDirective> usings;
    CsSymbolCollection<CsDeclaration> members;
};

class CsGenericParameter : public CsSymbol {
public:
    StringX name;
};

class CsFormalParameter : public CsSymbol {
public:
    CsAttributes attributes;
    StringX modifier; // "ref", "out", "params" (also "this", "in" of later versions), or empty
    CsTypeName type;
    StringX name;
};

class CsClassOrInterfaceTypeReference : public CsSymbol {
public:
    CsTypeName type;
};

class CsInterfaceTypeReference : public CsClassOrInterfaceTypeReference {};

class CsTypeDeclaration : public CsDeclaration {
public:
    CsSymbolCollection<CsGenericParameter> typeParameters;
    CsSymbolCollection<CsDeclaration> members;
};

class CsClassDeclaration : public CsTypeDeclaration {
public:
    CsSymbolCollection<CsClassOrInterfaceTypeReference> bases;
    bool isRecord = false;
};

class CsStructDeclaration : public CsTypeDeclaration {
public:
    CsSymbolCollection<CsInterfaceTypeReference> bases;
    bool isRecord = false;
};

class CsInterfaceDeclaration : public CsTypeDeclaration {
public:
    CsSymbolCollection<CsInterfaceTypeReference> bases;
};

class CsEnumMemberDeclaration : public CsSymbol {
public:
    CsAttributes attributes;
    StringX name;
};

class CsEnumDeclaration : public CsTypeDeclaration {
public:
    CsTypeName baseType; // "int" when none is written
    CsSymbolCollection<CsEnumMemberDeclaration> enumerators;
};

class CsDelegateDeclaration : public CsTypeDeclaration {
public:
    CsTypeName returnType;
    CsSymbolCollection<CsFormalParameter> parameters;
};

// One name of a field, constant or event declaration.
struct CsVariableDeclarator {
    StringX name;
    int32_t line = 0;
    int32_t column = 0;
};

class CsFieldDeclaration : public CsDeclaration {
public:
    CsTypeName type;
    std::vector<CsVariableDeclarator> declarators;
};

class CsConstDeclaration : public CsDeclaration {
public:
    CsTypeName type;
    std::vector<CsVariableDeclarator> declarators;
};

class CsEventDeclaration : public CsDeclaration {
public:
    CsTypeName type;
    std::vector<CsVariableDeclarator> declarators;
    StringX interfacePrefix; // "IFoo." of an explicit interface implementation
};

class CsMethodDeclaration : public CsDeclaration {
public:
    CsTypeName returnType; // empty for constructors and destructors
    StringX interfacePrefix;
    CsSymbolCollection<CsGenericParameter> typeParameters;
    CsSymbolCollection<CsFormalParameter> parameters;
    bool isConstructor = false;
    bool isDestructor = false; // name is "~" and the class name
    bool hasBody = false;
};

class CsPropertyDeclaration : public CsDeclaration {
public:
    CsTypeName type;
    StringX interfacePrefix;
};

class CsIndexerDeclaration : public CsDeclaration {
public:
    CsTypeName type;
    StringX interfacePrefix;
    CsSymbolCollection<CsFormalParameter> parameters;
};

class CsOverloadedOperatorDeclaration : public CsDeclaration {
public:
    CsTypeName returnType;
    StringX operatorText; // "+", "==", "true", ...
    CsSymbolCollection<CsFormalParameter> parameters;
};

class CsConversionOperatorDeclaration : public CsDeclaration {
public:
    bool isImplicit = false;
    CsTypeName targetType;
    CsSymbolCollection<CsFormalParameter> parameters;
};

class CsCompilationUnit : public CsSymbol {
public:
    CsSymbolCollection<CsExternAliasDirective> externAliases;
    CsSymbolCollection<CsUsingDirective> usings;
    CsSymbolCollection<CsDeclaration> members;
    CsAttributes attributes; // global ("assembly:", "module:") attributes
};
