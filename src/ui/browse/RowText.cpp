/*
 * Escapes text for row-label mark-up, where a back-quote starts a code, and appends a scope or
 * other text after the grey separator; scopes have their encoded scope separators turned into
 * dots.
 */
#include "ui/browse/RowText.h"

#include "symbols/model/EncodedText.h"

void appendRowText(std::string& markup, std::string_view text) {
    for (char c : text) {
        markup += c;
        // Doubling makes a back-quote in a name show as itself instead of starting a code such as
        // the separator's "`1".
        if (c == '`')
            markup += '`';
    }
}

void appendGreyScope(std::string& markup, std::string_view scope) {
    // An empty scope adds no separator either, so the label ends at the name.
    if (scope.empty())
        return;
    markup += kGreySeparator;
    appendRowText(markup, dottedScope(scope));
}

void appendGreyText(std::string& markup, std::string_view text) {
    if (text.empty())
        return;
    markup += kGreySeparator;
    appendRowText(markup, text);
}

std::string dottedScope(std::string_view encoded) {
    std::string out(encoded);
    for (char& c : out)
        if (c == EncodedText::kScopeSeparator)
            c = '.';
    return out;
}
