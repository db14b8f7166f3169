/*
 * Renders a type name into text, plain or with type-reference markers around each named type's
 * last identifier. text() and markedText() both call appendText, which recurses into type
 * arguments with the same flag.
 */
#include "csharp/CsTypeName.h"

#include "symbols/model/EncodedText.h"

using EncodedText::kTypeRefEnd;
using EncodedText::kTypeRefStart;

void CsTypeName::appendText(StringX& out, bool marked) const {
    for (size_t i = 0; i < parts.size(); ++i) {
        const CsTypeNamePart& part = parts[i];
        out += part.separatorBefore;
        // Only a non-predefined name's final part is marked, so "System.Object" marks "Object"
        // alone and a keyword such as "int" is never marked.
        bool reference = marked && !predefined && i + 1 == parts.size();
        if (reference)
            out += kTypeRefStart;
        out += part.identifier;
        if (reference)
            out += kTypeRefEnd;
        if (!part.typeArguments.empty()) {
            out += '<';
            for (size_t a = 0; a < part.typeArguments.size(); ++a) {
                if (a > 0)
                    out += ',';
                part.typeArguments[a].appendText(out, marked);
            }
            out += '>';
        }
    }
    // The suffix comes after all parts and their type arguments, so "List<int>[]" keeps "[]"
    // outside the closing '>'.
    out += suffix;
}

StringX CsTypeName::text() const {
    StringX out;
    appendText(out, false);
    return out;
}

StringX CsTypeName::markedText() const {
    StringX out;
    appendText(out, true);
    return out;
}

CsTypeName CsTypeName::systemObject() {
    CsTypeName name;
    name.parts.push_back({"System", "", {}});
    name.parts.push_back({"Object", ".", {}});
    return name;
}
