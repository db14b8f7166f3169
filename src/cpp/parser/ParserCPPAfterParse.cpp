// The pass after parsing: properties from "__property" accessors, parent
// registration, and classes that turn out to be interfaces.
#include "cpp/parser/ParserCPP.h"
#include "cpp/parser/ParserCPPInternal.h"
#include "symbols/model/LocalSymbolContainer.h"
#include "symbols/model/LocalSymbols.h"

#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

using namespace parsercpp;

namespace {

// The type of the last parameter of an encoded list: its text before the
// name or default value. Empty when there is no parameter.
std::string_view lastParameterType(std::string_view params) {
    static constexpr char kNameOrDefaultBytes[] = {kNameStart, kDefaultValue};
    constexpr std::string_view kNameOrDefault{kNameOrDefaultBytes, 2};
    if (params.empty())
        return {};
    const size_t separator = params.rfind(kParamSeparator);
    std::string_view last =
        separator == std::string_view::npos ? params : params.substr(separator + 1);
    const size_t end = last.find_first_of(kNameOrDefault);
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
    // Sets, not searches of the container, and one merge of the new
    // properties: a class of many accessors stays linear. The set of names
    // is built at the first accessor: most files have none.
    std::unordered_set<std::string_view> declared;
    bool declaredFilled = false;
    std::unordered_set<std::string_view> handled;
    std::vector<LocalSymbolContainer::Insertion> properties;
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
        if (!declaredFilled) {
            for (const auto& each : container)
                declared.insert(each->name());
            declaredFilled = true;
        }
        if (handled.count(property) || declared.count(property))
            continue;
        std::string_view type;
        if (getter) {
            type = function->returnType.view();
        } else {
            if (function->params().empty())
                continue;
            type = lastParameterType(function->params());
        }
        handled.insert(property);
        properties.push_back({i + 1, std::make_unique<LocalSymbol_Property>(
                                         function->scope(), property, function->parent, type,
                                         function->line, function->access)});
    }
    container.insertAll(std::move(properties));
    for (size_t i = 0; i < container.size(); ++i)
        container.at(i)->registerWithParent();
    for (size_t i = 0; i < container.size(); ++i) {
        LocalSymbol* symbol = container.at(i);
        if (symbol->kind == LocalSymbolKind::Class && isInterfaceShaped(*symbol))
            symbol->kind = LocalSymbolKind::Interface;
    }
}
