/*
 * Walks a parsed C# unit and appends matching local symbols to a container. Converter recurses
 * from the unit through declaration(), which dispatches on each node's dynamic type. Namespaces
 * and class-like types add their own symbol, then convert their members with a longer scope string
 * and themselves as parent. Other members go to member(), which creates one symbol per field,
 * constant or event name and one per function-like member. Every symbol passes through add(), so
 * each is stored and then registered with its parent. The shared depth_ counter limits how far
 * bodies nest.
 */
#include "csharp/CsSymbolConverter.h"

#include "symbols/model/EncodedText.h"
#include "symbols/model/LocalSymbolContainer.h"
#include "symbols/model/LocalSymbols.h"

namespace {

using EncodedText::kNameEnd;
using EncodedText::kNameStart;
using EncodedText::kParamSeparator;
using EncodedText::kScopeSeparator;

// Where a declaration sits decides the access it gets without an access word.
enum class Context { File, Namespace, ClassOrStruct, Interface };

// An access word wins and is tested in the order public, protected, private, internal, so
// "protected internal" and "private protected" both give Protected. Without one, file and
// namespace members get Internal, interface members Public, and class or struct members fall out
// of the switch to Private.
int accessOf(uint32_t modifiers, Context context) {
    if (modifiers & CsModifier::Public)
        return SymbolAccess::Public;
    if (modifiers & CsModifier::Protected) // also "protected internal"
        return SymbolAccess::Protected;
    if (modifiers & CsModifier::Private)
        return SymbolAccess::Private;
    if (modifiers & CsModifier::Internal)
        return SymbolAccess::Internal;
    switch (context) {
    case Context::File:
    case Context::Namespace:
        return SymbolAccess::Internal;
    case Context::Interface:
        return SymbolAccess::Public;
    case Context::ClassOrStruct:
        break;
    }
    return SymbolAccess::Private;
}

// The separator goes only between a non-empty scope and the name: ("", "A") gives "A", and ("A",
// "C") gives "A", kScopeSeparator, "C".
StringX joinScope(const StringX& scope, std::string_view name) {
    StringX out(scope);
    if (!out.empty())
        out += kScopeSeparator;
    out += name;
    return out;
}

class Converter {
public:
    // Only a reference to the container is held, so it must outlive the Converter.
    explicit Converter(LocalSymbolContainer& out) : out_(out) {}

    // File-level usings have no parent and are added before any declaration. Top-level members
    // start with an empty scope, no parent and File context. The unit's extern aliases and global
    // attributes produce no symbols.
    void unit(const CsCompilationUnit& unit) {
        usings(unit.usings, nullptr);
        for (const auto& member : unit.members)
            declaration(*member, StringX(), nullptr, Context::File);
    }

private:
    // One level of namespace or type bodies while its members are converted.
    // Trees from the parser stay within the limit; the check keeps the
    // recursion bounded for any other tree.
    class Nested {
    public:
        // RAII counter: depth_ rises on construction and falls on destruction, so it is restored
        // on every path out of a body. allowed() fails from depth 201 on; the enclosing symbol is
        // already added by then, and only its members are skipped.
        explicit Nested(Converter& c) : c_(c) { ++c_.depth_; }
        ~Nested() { --c_.depth_; }
        bool allowed() const { return c_.depth_ <= kCsMaxNestedBodies; }

    private:
        Converter& c_;
    };

    // The container takes ownership and returns the stored symbol; that pointer is what children
    // later receive as their parent.
    LocalSymbol* add(std::unique_ptr<LocalSymbol> symbol) {
        LocalSymbol* added = out_.add(std::move(symbol));
        added->registerWithParent();
        return added;
    }

    // Only a plain "using N;" with at least one name part becomes a symbol. Its dotted name is
    // joined with the scope separator text, so "System.Text" reads like a scope.
    void usings(const CsSymbolCollection<CsUsingDirective>& list, LocalSymbol* parent) {
        for (const auto& directive : list) {
            auto* u = dynamic_cast<const CsUsingNamespaceDirective*>(directive.get());
            if (!u || u->isStatic || u->name.parts.empty())
                continue; // aliases and "using static" name a type, not a namespace in use
            StringX name = u->name.joined(EncodedText::kScopeSeparatorText);
            add(std::make_unique<LocalSymbol_UsingNamespace>(name.view(), parent,
                                                             static_cast<uint32_t>(u->line)));
        }
    }

    // A nameless declaration is dropped together with everything inside it. Access is computed
    // once here, and namespaces ignore it. Dispatch tests the namespace, class, struct, interface,
    // enum and delegate kinds in that order; anything else is a member.
    void declaration(const CsDeclaration& d, const StringX& scope, LocalSymbol* parent,
                     Context context) {
        if (d.name.empty())
            return; // a declaration whose name was missing in the source
        uint32_t line = static_cast<uint32_t>(d.line);
        int access = accessOf(d.modifiers, context);
        if (auto* ns = dynamic_cast<const CsNamespaceDeclaration*>(&d)) {
            // One symbol carries the whole dotted name, so "A.B" becomes a single namespace, and
            // the inner scope appends it to the outer scope.
            StringX name = ns->qualifiedName.joined(EncodedText::kScopeSeparatorText);
            LocalSymbol* symbol = add(
                std::make_unique<LocalSymbol_Namespace>(scope.view(), name.view(), parent, line));
            usings(ns->usings, symbol);
            StringX inner = joinScope(scope, name);
            // The depth guard is set up after the namespace symbol and its usings are added, so
            // the limit only drops members.
            Nested nested(*this);
            if (nested.allowed())
                for (const auto& member : ns->members)
                    declaration(*member, inner, symbol, Context::Namespace);
        } else if (auto* c = dynamic_cast<const CsClassDeclaration*>(&d)) {
            classLike(*c, c->bases, LocalSymbolKind::Class, scope, parent, line, access,
                      Context::ClassOrStruct);
        } else if (auto* s = dynamic_cast<const CsStructDeclaration*>(&d)) {
            classLike(*s, s->bases, LocalSymbolKind::Struct, scope, parent, line, access,
                      Context::ClassOrStruct);
        } else if (auto* i = dynamic_cast<const CsInterfaceDeclaration*>(&d)) {
            classLike(*i, i->bases, LocalSymbolKind::Interface, scope, parent, line, access,
                      Context::Interface);
        } else if (auto* e = dynamic_cast<const CsEnumDeclaration*>(&d)) {
            // Enumerators get the enum's inner scope, the enum as parent, their own line and
            // always Public access. They never recurse, so no depth guard is needed.
            LocalSymbol* symbol = add(std::make_unique<LocalSymbol_Enum>(
                scope.view(), e->name.view(), parent, line, access));
            StringX inner = joinScope(scope, e->name.view());
            for (const auto& member : e->enumerators)
                add(std::make_unique<LocalSymbol_EnumConst>(
                    inner.view(), member->name.view(), symbol, static_cast<uint32_t>(member->line),
                    SymbolAccess::Public));
        } else if (auto* dg = dynamic_cast<const CsDelegateDeclaration*>(&d)) {
            // The parameters are encoded as text; the line range runs from the name to endLine.
            StringX params = encodeCsParameters(dg->parameters);
            add(std::make_unique<LocalSymbol_Delegate>(scope.view(), dg->name.view(), parent,
                                                       dg->returnType.markedText().view(),
                                                       params.view(), line, dg->endLine, access));
        } else {
            // Functions declared inside an interface are later flagged abstract.
            member(d, scope, parent, line, access, context == Context::Interface);
        }
    }

    // Shared by class, struct and interface declarations. Bases is a template parameter because
    // their base collections differ in element type, but every element has `type`. Base texts are
    // filled in before add(), so they are in place when the symbol registers. Interface members
    // are converted in Interface context, so they default to Public.
    template <class Bases>
    void classLike(const CsTypeDeclaration& type, const Bases& bases, int kind,
                   const StringX& scope, LocalSymbol* parent, uint32_t line, int access,
                   Context membersContext) {
        auto symbol = std::make_unique<LocalSymbol_ClassBase>(kind, scope.view(), type.name.view(),
                                                              parent, line, access, "", "");
        for (const auto& base : bases)
            symbol->bases.push_back(base->type.text());
        LocalSymbol* added = add(std::move(symbol));
        StringX inner = joinScope(scope, type.name.view());
        Nested nested(*this);
        if (nested.allowed())
            for (const auto& m : type.members)
                declaration(*m, inner, added, membersContext);
    }

    // Each flag comes from its own modifier bit. An interface member counts as abstract whatever
    // its other modifiers are.
    static void setFlags(LocalSymbol_FuncBase& f, uint32_t modifiers, bool inInterface) {
        f.isVirtual = (modifiers & CsModifier::Virtual) != 0;
        f.isAbstract = inInterface || (modifiers & CsModifier::Abstract) != 0;
        f.isStatic = (modifiers & CsModifier::Static) != 0;
        f.isSealed = (modifiers & CsModifier::Sealed) != 0;
        f.isOverride = (modifiers & CsModifier::Override) != 0;
        f.isNew = (modifiers & CsModifier::New) != 0;
    }

    // One symbol per declarator. All of them share the type text, computed once, and the
    // declaration's access, but each keeps its own line. For example, "int x, y;" gives x and y,
    // both of type int.
    template <class Symbol>
    void variables(const std::vector<CsVariableDeclarator>& names, const CsTypeName& type,
                   const StringX& scope, LocalSymbol* parent, int access) {
        StringX typeText = type.markedText();
        for (const CsVariableDeclarator& v : names)
            add(std::make_unique<Symbol>(scope.view(), v.name.view(), parent, typeText.view(),
                                         static_cast<uint32_t>(v.line), access));
    }

    // Flags are set before add(), so they hold when the symbol registers with its parent.
    void function(std::unique_ptr<LocalSymbol_FuncBase> f, uint32_t modifiers, bool inInterface) {
        setFlags(*f, modifiers, inInterface);
        add(std::move(f));
    }

    // Declaration kinds not tested here produce no symbol.
    void member(const CsDeclaration& d, const StringX& scope, LocalSymbol* parent, uint32_t line,
                int access, bool inInterface) {
        if (auto* f = dynamic_cast<const CsFieldDeclaration*>(&d)) {
            variables<LocalSymbol_Var>(f->declarators, f->type, scope, parent, access);
        } else if (auto* k = dynamic_cast<const CsConstDeclaration*>(&d)) {
            variables<LocalSymbol_Const>(k->declarators, k->type, scope, parent, access);
        } else if (auto* ev = dynamic_cast<const CsEventDeclaration*>(&d)) {
            // An explicit interface event is named with its prefix, e.g. "IFoo." plus "Changed"
            // gives "IFoo.Changed". Events get no function flags.
            StringX typeText = ev->type.markedText();
            for (const CsVariableDeclarator& v : ev->declarators)
                add(std::make_unique<LocalSymbol_Event>(
                    scope.view(), (ev->interfacePrefix + v.name).view(), parent, typeText.view(),
                    static_cast<uint32_t>(v.line), access));
        } else if (auto* m = dynamic_cast<const CsMethodDeclaration*>(&d)) {
            // The name carries any interface prefix. The return type is empty for constructors and
            // destructors. Type parameters, isConstructor, isDestructor and hasBody are not
            // carried over.
            StringX params = encodeCsParameters(m->parameters);
            function(std::make_unique<LocalSymbol_FuncBody>(
                         scope.view(), (m->interfacePrefix + m->name).view(), parent,
                         m->returnType.markedText().view(), params.view(), "", line, m->endLine,
                         access),
                     m->modifiers, inInterface);
        } else if (auto* p = dynamic_cast<const CsPropertyDeclaration*>(&d)) {
            // Properties are added directly, with no function flags and no end line.
            add(std::make_unique<LocalSymbol_Property>(
                scope.view(), (p->interfacePrefix + p->name).view(), parent,
                p->type.markedText().view(), line, access));
        } else if (auto* ix = dynamic_cast<const CsIndexerDeclaration*>(&d)) {
            StringX params = encodeCsParameters(ix->parameters);
            function(std::make_unique<LocalSymbol_Indexer>(
                         scope.view(), (ix->interfacePrefix + ix->name).view(), parent,
                         ix->type.markedText().view(), params.view(), line, ix->endLine, access),
                     ix->modifiers, inInterface);
        } else if (auto* op = dynamic_cast<const CsOverloadedOperatorDeclaration*>(&d)) {
            // The name is "operator " plus the operator text, e.g. "operator +".
            StringX params = encodeCsParameters(op->parameters);
            auto f = std::make_unique<LocalSymbol_FuncBody>(
                scope.view(), ("operator " + op->operatorText).view(), parent,
                op->returnType.markedText().view(), params.view(), "", line, op->endLine, access);
            f->isOperator = true;
            function(std::move(f), op->modifiers, inInterface);
        } else if (auto* cv = dynamic_cast<const CsConversionOperatorDeclaration*>(&d)) {
            StringX params = encodeCsParameters(cv->parameters);
            // The name uses the target type's plain text, e.g. "operator int", while the return
            // type is its marked text. isImplicit is not carried over.
            auto f = std::make_unique<LocalSymbol_FuncBody>(
                scope.view(), ("operator " + cv->targetType.text()).view(), parent,
                cv->targetType.markedText().view(), params.view(), "", line, cv->endLine, access);
            f->isOperator = true;
            function(std::move(f), cv->modifiers, inInterface);
        }
    }

    LocalSymbolContainer& out_;
    // Counts the Nested guards currently alive.
    size_t depth_ = 0; // bodies around the declaration being converted
};

} // namespace

// Each parameter is its modifier and a space if present, then the type text, then the name between
// kNameStart and kNameEnd if present. kParamSeparator goes only between parameters, and an empty
// list gives empty text. For example, (ref Foo f, int) gives "ref ", Foo's text, kNameStart "f"
// kNameEnd, kParamSeparator, then int's text.
StringX encodeCsParameters(const CsSymbolCollection<CsFormalParameter>& parameters) {
    StringX out;
    bool first = true;
    for (const auto& p : parameters) {
        if (!first)
            out += kParamSeparator;
        first = false;
        if (!p->modifier.empty()) {
            out += p->modifier;
            out += ' ';
        }
        p->type.appendText(out, true);
        if (!p->name.empty()) {
            out += kNameStart;
            out += p->name;
            out += kNameEnd;
        }
    }
    return out;
}

// A fresh Converter per call starts depth_ at zero.
void convertCsCompilationUnit(const CsCompilationUnit& unit, LocalSymbolContainer& out) {
    Converter(out).unit(unit);
}
