/*
 * Writes the text listing of one file's symbols: appendSymbolListing frames the symbol lines
 * between a path line and a trailer line, and appendSymbolLines emits one tab-separated line per
 * container entry. A symbol's parent is printed as its position in the same container, found
 * through a pointer-to-index map built before any line is written. The fields a kind adds are
 * chosen by testing the symbol's dynamic type. Every text goes through appendEscaped.
 */
#include "symbols/model/SymbolListing.h"

#include "core/FieldEscape.h"
#include "symbols/model/LocalSymbolContainer.h"
#include "symbols/model/LocalSymbols.h"

#include <unordered_map>
#include <vector>

namespace {

// Comma-separates the escaped texts; an empty vector appends nothing, so its field stays empty
// between the surrounding tabs.
void appendJoined(std::string& out, const std::vector<StringX>& texts) {
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i > 0)
            out += ',';
        appendEscaped(out, texts[i]);
    }
}

// Lists the set flags by name in bit order, bit i naming kFlagNames[i]; for example, bits 0b101
// print kFlagNames[0] and kFlagNames[2] joined by a comma.
void appendFlags(std::string& out, const LocalSymbol_FuncBase& f) {
    uint16_t bits = f.flagBits();
    if (bits == 0) {
        out += '-';
        return;
    }
    bool first = true;
    for (int i = 0; i < LocalSymbol_FuncBase::kFlagCount; ++i) {
        if (!(bits & (1u << i)))
            continue;
        if (!first)
            out += ',';
        out += LocalSymbol_FuncBase::kFlagNames[i];
        first = false;
    }
}

// The casts are tried in this order and the first match wins, so a symbol whose type derives from
// several of these classes gets only the first kind's fields; a symbol matching none ends its line
// after the name.
void appendKindFields(std::string& out, const LocalSymbol& s) {
    if (auto* f = dynamic_cast<const LocalSymbol_FuncBase*>(&s)) {
        out += '\t';
        appendEscaped(out, f->returnType);
        out += '\t';
        appendEscaped(out, f->params());
        out += '\t';
        appendFlags(out, *f);
        out += '\t';
        out += std::to_string(f->endLine);
    } else if (auto* t = dynamic_cast<const SimpleTypeLocalSymbol*>(&s)) {
        out += '\t';
        appendEscaped(out, t->type);
    } else if (auto* d = dynamic_cast<const LocalSymbol_Typedef*>(&s)) {
        out += '\t';
        appendEscaped(out, d->aliasedType);
    } else if (auto* c = dynamic_cast<const LocalSymbol_ClassBase*>(&s)) {
        out += '\t';
        appendJoined(out, c->bases);
        out += '\t';
        appendEscaped(out, c->displaySuffix);
        out += '\t';
        appendEscaped(out, c->extraText);
    } else if (auto* m = dynamic_cast<const LocalSymbol_Macro*>(&s)) {
        out += '\t';
        // An object-like macro prints the word object instead of a parameter list, so a
        // function-like macro with no parameters prints an empty field instead.
        if (m->objectLike)
            out += "object";
        else
            appendJoined(out, m->params);
        out += '\t';
        appendEscaped(out, m->body);
    }
}

} // namespace

void appendSymbolLines(std::string& out, const LocalSymbolContainer& symbols) {
    // Maps each symbol pointer to its position so a parent prints as an index after one lookup; if
    // a pointer appeared twice, emplace would keep its first position.
    std::unordered_map<const LocalSymbol*, size_t> indexOf;
    indexOf.reserve(symbols.size());
    for (size_t i = 0; i < symbols.size(); ++i)
        indexOf.emplace(symbols[i], i);
    for (size_t i = 0; i < symbols.size(); ++i) {
        const LocalSymbol& s = *symbols[i];
        out += std::to_string(i);
        out += '\t';
        out += std::to_string(s.line);
        out += '\t';
        out += std::to_string(s.kind);
        out += '\t';
        out += std::to_string(s.access);
        out += '\t';
        // A null parent, or a parent not held in this container, prints -1.
        auto parent = s.parent ? indexOf.find(s.parent) : indexOf.end();
        out += parent == indexOf.end() ? std::string("-1") : std::to_string(parent->second);
        out += '\t';
        appendEscaped(out, s.scope());
        out += '\t';
        appendEscaped(out, s.name());
        appendKindFields(out, s);
        out += '\n';
    }
}

void appendSymbolListing(std::string& out, std::string_view path,
                         const LocalSymbolContainer& symbols, int64_t lastLine,
                         int64_t codeLineCount) {
    out += "=\t";
    appendEscaped(out, path);
    out += '\n';
    appendSymbolLines(out, symbols);
    out += "#\t";
    out += std::to_string(lastLine);
    out += '\t';
    out += std::to_string(codeLineCount);
    out += '\n';
}
