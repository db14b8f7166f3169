#include "symbols/index/FunctionSignature.h"

#include "symbols/model/EncodedText.h"
#include "symbols/model/LocalSymbol_FuncBase.h"

#include <cctype>

namespace {

bool isWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool isQualifierAt(std::string_view type, size_t i, size_t& length) {
    for (std::string_view word : {std::string_view("const"), std::string_view("volatile")}) {
        if (type.substr(i, word.size()) == word && (i == 0 || !isWordChar(type[i - 1])) &&
            (i + word.size() == type.size() || !isWordChar(type[i + word.size()]))) {
            length = word.size();
            return true;
        }
    }
    return false;
}

// One parameter's type with the qualifiers of the parameter itself removed:
// outside template brackets, those after the last pointer or reference
// declarator, or all of them when there is none. Arrays and function types
// are left alone. Blanks are then folded to single ones and trimmed, so that
// removing a word leaves no trace.
void appendTopLevelUnqualified(StringX& out, std::string_view type) {
    int depth = 0;
    size_t lastDeclarator = std::string_view::npos;
    for (size_t i = 0; i < type.size(); ++i) {
        const char c = type[i];
        if (c == '<') {
            ++depth;
        } else if (c == '>') {
            depth = depth > 0 ? depth - 1 : 0;
        } else if (depth == 0 && (c == '(' || c == '[')) {
            out += type;
            return;
        } else if (depth == 0 && (c == '*' || c == '&' || c == '^' || c == '%')) {
            lastDeclarator = i;
        }
    }
    std::string kept;
    depth = 0;
    for (size_t i = 0; i < type.size();) {
        const char c = type[i];
        if (c == '<')
            ++depth;
        else if (c == '>')
            depth = depth > 0 ? depth - 1 : 0;
        size_t length = 0;
        if (depth == 0 && (lastDeclarator == std::string_view::npos || i > lastDeclarator) &&
            isQualifierAt(type, i, length)) {
            i += length;
            continue;
        }
        kept += c;
        ++i;
    }
    bool blank = true; // no blank at the start
    size_t start = out.size();
    for (char c : kept) {
        if (c == ' ') {
            if (!blank)
                out += ' ';
            blank = true;
        } else {
            out += c;
            blank = false;
        }
    }
    if (out.size() > start && out.back() == ' ')
        out.resize(out.size() - 1);
}

} // namespace

void appendParameterSignature(StringX& out, std::string_view encodedParams) {
    StringX type;
    for (size_t start = 0;;) {
        const size_t end = encodedParams.find(EncodedText::kParamSeparator, start);
        type.clear();
        EncodedText::appendTypesOnlyForm(type, encodedParams.substr(start, end - start));
        appendTopLevelUnqualified(out, type.view());
        if (end == std::string_view::npos)
            return;
        out += ',';
        start = end + 1;
    }
}

const StringX& functionSignatureKey(const LocalSymbol_FuncBase& function, StringX& out) {
    out.assign(function.scope());
    out += '&';
    out += function.name();
    out += '&';
    if (function.isConst)
        out += 'c';
    out += '&';
    appendParameterSignature(out, function.params());
    return out;
}
