/*
 * Picks a row's icon cell in two steps: kindIcon maps the kind to a base cell, looking at a
 * function's flags and, for a declaration, at whether a body is paired with it; symbolIcon then
 * adds the access offset for kinds whose cells come in groups of four, one per access.
 */
#include "ui/browse/SymbolIcons.h"

#include "symbols/model/LocalSymbol_FuncBase.h"

namespace {

// The operator, event and property members; 0 for any other function.
int memberKindIcon(const LocalSymbol_FuncBase& f) {
    // Checked in the order operator, event, property, so a function flagged as more than one gets
    // the first.
    if (f.isOperator)
        return RowIcon::Operator;
    if (f.isEvent)
        return RowIcon::Event;
    if (f.isProperty)
        return RowIcon::Property;
    return 0;
}

int functionWithBodyIcon(const LocalSymbol_FuncBase& f) {
    // A body with neither a parent nor a parent record offset is free; this comes before every
    // flag, so a free static function still gets the free-function cell.
    if (!f.parent && f.parentOffset < 0)
        return RowIcon::FreeFunction;
    // Flags are checked in the order abstract, static, friend, member kind, so a static operator
    // shows the static cell.
    if (f.isAbstract)
        return RowIcon::Abstract;
    if (f.isStatic)
        return RowIcon::Static;
    if (f.isFriend)
        return RowIcon::FriendWithBody;
    const int member = memberKindIcon(f);
    return member ? member : RowIcon::Method;
}

int declarationIcon(const LocalSymbol_FuncBase& f, bool hasBody) {
    // A friend declaration's cell depends only on whether a body is paired, unlike an ordinary
    // declaration, which checks the member kinds first.
    if (f.isAbstract)
        return RowIcon::Abstract;
    if (f.isFriend)
        return hasBody ? RowIcon::FriendWithBody : RowIcon::FriendWithoutBody;
    if (const int member = memberKindIcon(f))
        return member;
    // A declaration without a paired body gets its own cell even when it is static.
    if (!hasBody)
        return RowIcon::MethodWithoutBody;
    return f.isStatic ? RowIcon::Static : RowIcon::Method;
}

int kindIcon(const LocalSymbol& symbol, bool hasBody) {
    using namespace LocalSymbolKind;
    switch (symbol.kind) {
    case UsingNamespace:
        return RowIcon::UsingNamespace;
    case Namespace:
        return RowIcon::Namespace;
    case FileInclude:
        return RowIcon::FileInclude;
    case Class:
        return RowIcon::Class;
    case Interface:
        return RowIcon::Interface;
    case Struct:
        return RowIcon::Struct;
    case Union:
        return RowIcon::Union;
    case Typedef:
        return RowIcon::Typedef;
    case Enum:
        return RowIcon::Enum;
    case EnumConst:
        return RowIcon::EnumConst;
    case Macro:
        return RowIcon::Macro;
    case Delegate:
        return RowIcon::Delegate;
    case FuncBody:
        return functionWithBodyIcon(static_cast<const LocalSymbol_FuncBase&>(symbol));
    case FuncSpec:
        return declarationIcon(static_cast<const LocalSymbol_FuncBase&>(symbol), hasBody);
    case Property:
    case Indexer:
        return RowIcon::Property;
    case Event:
        return RowIcon::Event;
    case OverloadedOperator:
        return RowIcon::Operator;
    case Var:
        return RowIcon::Variable;
    case Const:
        return RowIcon::Constant;
    }
    // Kinds that no case names fall back to InternalError, which symbolIcon never offsets.
    return RowIcon::InternalError;
}

} // namespace

int symbolIcon(const LocalSymbol& symbol, bool hasBody) {
    const int icon = kindIcon(symbol, hasBody);
    // Kinds numbered below Class and macros have single cells, as do the error, the two friend and
    // the free-function cells, which belong to no group of four.
    const bool takesAccess = symbol.kind >= LocalSymbolKind::Class &&
                             symbol.kind != LocalSymbolKind::Macro &&
                             icon != RowIcon::InternalError && icon != RowIcon::FriendWithBody &&
                             icon != RowIcon::FriendWithoutBody && icon != RowIcon::FreeFunction;
    // A friend declaration's access (4), and codes no access has, add nothing.
    const bool hasAccess =
        symbol.access >= SymbolAccess::Public && symbol.access <= SymbolAccess::Internal;
    // A private method with a known body: Method 33 plus access 2 gives 35; a free function stays
    // 51.
    return takesAccess && hasAccess ? icon + symbol.access : icon;
}
