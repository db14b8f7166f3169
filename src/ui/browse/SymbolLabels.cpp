/*
 * Builds the text of a symbol's row label. Namespaces and using-directives show their name with
 * dots, class-like kinds their display name, functions a form chosen by the method display style,
 * and everything else its plain name; appendSymbolLabel escapes that text and adds the grey scope
 * when asked.
 */
#include "ui/browse/SymbolLabels.h"

#include "symbols/model/EncodedText.h"
#include "symbols/model/LocalSymbol_FuncBase.h"
#include "ui/browse/RowText.h"

namespace {

// One "?" per parameter of an encoded list; "..." for a variable argument list.
void appendPlaceholders(StringX& out, std::string_view params) {
    // An empty parameter list adds nothing between the brackets.
    if (params.empty())
        return;
    size_t start = 0;
    for (;;) {
        const size_t end = params.find(EncodedText::kParamSeparator, start);
        // On the last piece `end` is npos, and substr clamps the length to the rest of the list.
        const std::string_view piece = params.substr(start, end - start);
        // A comma goes only before pieces after the first.
        if (start > 0)
            out += ", ";
        // The C++ parser keeps "..." as written; the encoded form is three scope
        // separators.
        out += piece == "..." || piece == EncodedText::kVariableArguments ? "..." : "?";
        // Stops after the last piece; a trailing separator gives one more empty piece, shown as
        // "?".
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
}

void appendFunctionLabel(StringX& out, const LocalSymbol_FuncBase& f, MethodDisplayStyle style) {
    // This style uses the function's own display name as it is, with no brackets or " const" added
    // here.
    if (style == MethodDisplayStyle::ParameterTypesAndIdentifiers) {
        f.getDisplayName(out);
        return;
    }
    out = f.name();
    // For move(Coord dx, Coord dy) const with round brackets: NoParameters gives "move",
    // placeholders "move (?, ?) const", types only "move (Coord, Coord) const".
    if (style == MethodDisplayStyle::NoParameters)
        return;
    out += ' ';
    out += f.openBracket;
    if (style == MethodDisplayStyle::ParameterPlaceholders)
        appendPlaceholders(out, f.params());
    else
        EncodedText::appendTypesOnlyForm(out, f.params());
    out += f.closeBracket;
    if (f.isConst)
        out += " const";
}

} // namespace

std::string symbolLabelText(const LocalSymbol& symbol, MethodDisplayStyle style) {
    StringX label;
    // A using-directive names a namespace by its parts; so does a C#
    // namespace declared as "App.UI".
    if (symbol.kind == LocalSymbolKind::UsingNamespace || symbol.kind == LocalSymbolKind::Namespace)
        return dottedScope(symbol.name());
    if (LocalSymbolKind::isClassLike(symbol.kind))
        symbol.getDisplayName(label);
    else if (LocalSymbolKind::isFunction(symbol.kind))
        appendFunctionLabel(label, static_cast<const LocalSymbol_FuncBase&>(symbol), style);
    else
        label = symbol.name();
    return std::move(label.str());
}

void appendSymbolLabel(std::string& markup, const LocalSymbol& symbol, MethodDisplayStyle style,
                       bool showScope) {
    // The label text is escaped before the grey separator is added, so back-quotes in names cannot
    // start codes.
    appendRowText(markup, symbolLabelText(symbol, style));
    if (showScope)
        appendGreyScope(markup, symbol.scope());
}
