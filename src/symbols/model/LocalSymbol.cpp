/*
 * Implements the part shared by all symbols. name_ and scope_ are views that point either into the
 * owned strings, for parser-built symbols, or into a symbol table, for symbols read from a record.
 * write emits the fields in the order readBase consumes them: kind byte, relations offset, name,
 * scope, then line and access packed in one word. The remaining helpers join, display and split
 * the qualified name on byte 0x86.
 */
#include "symbols/model/LocalSymbol.h"

#include "symbols/model/EncodedText.h"
#include "symbols/model/SymbolRecordFormat.h"
#include "symbols/model/SymbolTableReadStream.h"
#include "symbols/model/SymbolTableWriteStream.h"

#include <algorithm>

using namespace SymbolRecordFormat;

// Codes outside 0 to 3, FriendDeclaration included, give the empty word.
std::string_view SymbolAccess::word(int access) {
    switch (access) {
    case Public:
        return "public";
    case Protected:
        return "protected";
    case Private:
        return "private";
    case Internal:
        return "internal";
    default:
        return "";
    }
}

// The returned view stays valid only until `storage` is next changed.
std::string_view LocalSymbol::own(std::string& storage, std::string_view text) {
    storage.assign(text);
    return storage;
}

LocalSymbol::LocalSymbol(int kind, std::string_view scope, std::string_view name,
                         LocalSymbol* parent, uint32_t line, int access)
    : kind(kind), parent(parent), line(line), access(access), ownsStrings_(true) {
    name_ = own(ownedName_, name);
    scope_ = own(ownedScope_, scope);
}

LocalSymbol::LocalSymbol(SymbolTableReadStream& in)
    : kind(0), parent(nullptr), line(0), access(0), ownsStrings_(false) {
    readBase(in);
}

LocalSymbol::LocalSymbol() : kind(-1), parent(nullptr), line(0), access(0), ownsStrings_(false) {}

LocalSymbol::~LocalSymbol() = default;

// The texts will view the table, so owned copies are dropped, and every link to a database, parent
// or child is reset.
void LocalSymbol::readBase(SymbolTableReadStream& in) {
    ownsStrings_ = false;
    ownedName_.clear();
    ownedScope_.clear();
    database = nullptr;
    recordOffset = -1;
    parent = nullptr;
    parentOffset = -1;
    children.clear();
    // This order must match write() field for field.
    kind = in.consume8();
    relationsOffset = in.consumeI32();
    name_ = in.consumeLpstr();
    scope_ = in.consumeLpstr();
    uint32_t lineAndAccess = in.consume32();
    line = lineAndAccess & kLineMask;
    access = static_cast<int>(lineAndAccess >> kAccessShift);
    // On a failed read the texts are emptied so that no view into a partial record remains.
    if (!in.recordOk()) {
        name_ = {};
        scope_ = {};
    }
}

void LocalSymbol::write(SymbolTableWriteStream& out) const {
    out.write8(static_cast<uint8_t>(kind));
    out.writeI32(relationsOffset);
    out.writeLpstr(name_);
    out.writeLpstr(scope_);
    // Line bits outside kLineMask and access bits above 8 are dropped here and do not come back
    // through readBase.
    out.write32((line & kLineMask) | (static_cast<uint32_t>(access & 0xFF) << kAccessShift));
}

const StringX& LocalSymbol::getDisplayName(StringX& out) const {
    out.assign(name_);
    return out;
}

void LocalSymbol::setName(std::string_view name) {
    std::string copy(name); // `name` may view our own storage
    ownedName_ = std::move(copy);
    name_ = ownedName_;
}

void LocalSymbol::setScope(std::string_view scope) {
    // Copied first for the same reason as in setName.
    std::string copy(scope);
    ownedScope_ = std::move(copy);
    scope_ = ownedScope_;
}

void LocalSymbol::registerWithParent() {
    if (!parent)
        return;
    // Offset -1 marks a child not yet stored.
    parent->children.push_back({this, -1});
}

const StringX& LocalSymbol::getQualifiedName(StringX& out) const {
    out.clear();
    if (!scope_.empty()) {
        out.append(scope_);
        out += EncodedText::kScopeSeparator;
    }
    out.append(name_);
    return out;
}

const StringX& LocalSymbol::getScopeDisplay(StringX& out, std::string_view separator) const {
    out.clear();
    EncodedText::appendScopeDisplay(out, scope_, separator);
    return out;
}

const StringX& LocalSymbol::getQualifiedDisplay(StringX& out, std::string_view separator) const {
    getScopeDisplay(out, separator);
    // With an empty scope the result is the name alone, for example "count".
    if (!scope_.empty())
        out.append(separator);
    out.append(name_);
    return out;
}

// Example: scope "N" 86 "C" and name "f" give 1 separator and 2 + 1 = 3 parts; an empty scope with
// name "f" gives 1.
int LocalSymbol::scopePartCount() const {
    int separators =
        static_cast<int>(std::count(scope_.begin(), scope_.end(), EncodedText::kScopeSeparator) +
                         std::count(name_.begin(), name_.end(), EncodedText::kScopeSeparator));
    return (scope_.empty() ? 1 : 2) + separators;
}

std::string_view LocalSymbol::scopePart(int n) const {
    if (n < 0)
        return {};
    // The qualified name is scope 0x86 name: walk the scope's parts, then
    // the name's.
    std::string_view texts[2] = {scope_, name_};
    // An empty scope is skipped so it is not counted as a part, which keeps this in line with
    // scopePartCount. For scope "N" 86 "C" and name "f", parts 0 to 2 are "N", "C" and "f", and
    // part 3 is empty.
    for (int t = scope_.empty() ? 1 : 0; t < 2; ++t) {
        std::string_view text = texts[t];
        size_t start = 0;
        while (true) {
            size_t end = text.find(EncodedText::kScopeSeparator, start);
            if (n == 0)
                return end == std::string_view::npos ? text.substr(start)
                                                     : text.substr(start, end - start);
            --n;
            if (end == std::string_view::npos)
                break;
            start = end + 1;
        }
    }
    return {};
}
