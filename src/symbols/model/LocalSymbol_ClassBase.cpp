/*
 * Builds, serializes and formats class-like symbols. The parser constructor checks the kind. The
 * stream constructor and write mirror each other field for field: common part, base count, each
 * base as a C string, displaySuffix, extraText. getDisplayName and findBase answer queries over
 * the stored fields.
 */
#include "symbols/model/LocalSymbol_ClassBase.h"

#include "symbols/model/SymbolTableReadStream.h"
#include "symbols/model/SymbolTableWriteStream.h"

#include <cassert>

LocalSymbol_ClassBase::LocalSymbol_ClassBase(int kind, std::string_view scope,
                                             std::string_view name, LocalSymbol* parent,
                                             uint32_t line, int access,
                                             std::string_view displaySuffix,
                                             std::string_view extraText)
    : LocalSymbol(kind, scope, name, parent, line, access), displaySuffix(displaySuffix),
      extraText(extraText) {
    assert(LocalSymbolKind::isClassLike(kind));
}

// The LocalSymbol(in) base reads the common part first, so the fields below follow in the same
// order write emits them.
LocalSymbol_ClassBase::LocalSymbol_ClassBase(SymbolTableReadStream& in) : LocalSymbol(in) {
    uint32_t count = in.consume32();
    // Each base takes at least its NUL, so a count beyond the bytes left is
    // garbage; refuse it before allocating.
    if (count > in.remaining()) {
        in.fail("implausible base count");
        return;
    }
    bases.reserve(count);
    // Stops early once the record has failed, leaving fewer bases than count.
    for (uint32_t i = 0; i < count && in.recordOk(); ++i)
        bases.emplace_back(in.consumeCstr());
    displaySuffix = in.consumeCstr();
    extraText = in.consumeCstr();
}

void LocalSymbol_ClassBase::write(SymbolTableWriteStream& out) const {
    LocalSymbol::write(out);
    out.write32(static_cast<uint32_t>(bases.size()));
    for (const StringX& base : bases)
        out.writeCstr(base);
    out.writeCstr(displaySuffix);
    out.writeCstr(extraText);
}

const StringX& LocalSymbol_ClassBase::getDisplayName(StringX& out) const {
    out.assign(name());
    if (!displaySuffix.empty()) {
        out += ' ';
        out += displaySuffix;
    }
    return out;
}

// A linear search on exact text: with bases {"Control", "IClickable"}, "IClickable" gives 1 and
// "control" gives -1.
int LocalSymbol_ClassBase::findBase(std::string_view name) const {
    for (size_t i = 0; i < bases.size(); ++i)
        if (bases[i].view() == name)
            return static_cast<int>(i);
    return -1;
}
