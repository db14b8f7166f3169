/*
 * Turns the marker-encoded parameter lists and scopes into display text. The three append forms
 * share one render loop that copies runs of ordinary bytes in one append and decides, per marker
 * and per Form, whether to emit text or skip ahead. firstTypeReference and appendScopeDisplay work
 * on the encoding directly without render.
 */
#include "symbols/model/EncodedText.h"

namespace EncodedText {
namespace {

enum class Form { Full, TypesOnly, Wrap, WrapWithHints };

// Index of the next `a` or `b` at or after `from`, else the end.
size_t findEither(std::string_view s, size_t from, char a, char b) {
    // Passing the same byte as both a and b searches for that one byte.
    while (from < s.size() && s[from] != a && s[from] != b)
        ++from;
    return from;
}

void render(StringX& out, std::string_view s, Form form) {
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        if (!isMarker(s[i])) {
            size_t j = i + 1;
            while (j < n && !isMarker(s[j]))
                ++j;
            out.append(s.data() + i, j - i);
            i = j;
            continue;
        }
        switch (s[i]) {
        case kScopeSeparator:
            // The three-byte variable-argument run is tested first; otherwise each 86 byte would
            // render "::" in turn.
            if (s.substr(i, kVariableArguments.size()) == kVariableArguments) {
                out += "...";
                i += kVariableArguments.size();
            } else {
                out += "::";
                ++i;
            }
            break;
        case kParamSeparator:
            if (form == Form::WrapWithHints) {
                out += ',';
                out += kParamSeparator;
                out += ' ';
            } else {
                out += ", ";
            }
            ++i;
            break;
        case kNameStart:
            // Example: "int" 83 "x" 82 84 renders "int, ", since the skip stops at 82, 82 is
            // passed over, and 84 is rendered on the next pass.
            if (form == Form::TypesOnly) {
                // The name and its closing marker go; a separator stays.
                i = findEither(s, i + 1, kNameEnd, kParamSeparator);
                if (i < n && s[i] == kNameEnd)
                    ++i;
            } else {
                out += ' ';
                ++i;
            }
            break;
        case kDefaultValue:
            if (form == Form::Full) {
                out += " = ";
                ++i;
            } else {
                // Skips to the next separator, or to the end, leaving the separator to render. In
                // the wrap form, "int" 83 "x" 82 85 "1" 84 gives "int x, ".
                i = findEither(s, i + 1, kParamSeparator, kParamSeparator);
            }
            break;
        default: // the type reference brackets and the name's end: dropped
            ++i;
            break;
        }
    }
}

} // namespace

void appendFullForm(StringX& out, std::string_view encoded) {
    render(out, encoded, Form::Full);
}

void appendTypesOnlyForm(StringX& out, std::string_view encoded) {
    render(out, encoded, Form::TypesOnly);
}

void appendWrapForm(StringX& out, std::string_view encoded, bool lineBreakHints) {
    render(out, encoded, lineBreakHints ? Form::WrapWithHints : Form::Wrap);
}

// Example: "const " 81 "T" 80 gives "T"; without both markers the result is a default view whose
// data() is null.
std::string_view firstTypeReference(std::string_view encoded) {
    const size_t start = encoded.find(kTypeRefStart);
    if (start == std::string_view::npos)
        return {};
    const size_t end = encoded.find(kTypeRefEnd, start + 1);
    if (end == std::string_view::npos)
        return {};
    return encoded.substr(start + 1, end - start - 1);
}

// "N" 86 "C" with "." gives "N.C"; each 86 in a row yields its own separator, and empty input
// appends nothing.
void appendScopeDisplay(StringX& out, std::string_view encoded, std::string_view separator) {
    size_t start = 0;
    for (size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] == kScopeSeparator) {
            out.append(encoded.substr(start, i - start));
            out.append(separator);
            start = i + 1;
        }
    }
    out.append(encoded.substr(start));
}

} // namespace EncodedText
