// The pass after parsing: properties from "__property" accessors, parent
// registration, and classes that turn out to be interfaces.
#include "cpp/parser/ParserCPP.h"
#include "cpp/parser/ParserCPPInternal.h"
#include "symbols/model/LocalSymbolContainer.h"
#include "symbols/model/LocalSymbols.h"

#include <memory>
#include <set>

using namespace parsercpp;

namespace {

// The type of the last parameter of an encoded list: its text before the
// name (0x83) or default value (0x85). Empty when there is no parameter.
std::string_view lastParameterType(std::string_view params) {
    if (params.empty())
        return {};
    const size_t separator = params.rfind(kParamSeparator);
    std::string_view last =
        separator == std::string_view::npos ? params : params.substr(separator + 1);
    const size_t end = last.find_first_of("\x83\x85");
    return end == std::string_view::npos ? last : last.substr(0, end);
}

bool isInterfaceShaped(const LocalSymbol& symbol) {
    if (symbol.children.empty())
        return false;
    for (const LocalSymbolChild& child : symbol.children) {
        const LocalSymbol* member = child.symbol;
        if (!member || member->kind != LocalSymbolKind::FuncSpec ||
            member->access != SymbolAccess::Public ||
            !static_cast<const LocalSymbol_FuncBase*>(member)->isAbstract)
            return false;
    }
    return true;
}

} // namespace

void ParserCPP::runPassAfterParsing() {
    std::set<std::string, std::less<>> handled;
    for (size_t i = 0; i < container.size(); ++i) {
        LocalSymbol* symbol = container.at(i);
        if (symbol->kind != LocalSymbolKind::FuncBody && symbol->kind != LocalSymbolKind::FuncSpec)
            continue;
        const auto* function = static_cast<const LocalSymbol_FuncBase*>(symbol);
        const std::string_view name = function->name();
        const bool getter = startsWith(name, "get_");
        if (!function->isProperty || !(getter || startsWith(name, "set_")))
            continue;
        const std::string_view property = name.substr(4);
        if (handled.count(property) || container.containsName(property))
            continue;
        std::string_view type;
        if (getter) {
            type = function->returnType.view();
        } else {
            if (function->params().empty())
                continue;
            type = lastParameterType(function->params());
        }
        handled.emplace(property);
        container.insertAt(i + 1, std::make_unique<LocalSymbol_Property>(
                                      function->scope(), property, function->parent, type,
                                      function->line, function->access));
    }
    for (size_t i = 0; i < container.size(); ++i)
        container.at(i)->registerWithParent();
    for (size_t i = 0; i < container.size(); ++i) {
        LocalSymbol* symbol = container.at(i);
        if (symbol->kind == LocalSymbolKind::Class && isInterfaceShaped(*symbol))
            symbol->kind = LocalSymbolKind::Interface;
    }
}
