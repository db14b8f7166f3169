/*
 * Implements the function-like symbols. The parser constructor keeps the parameter text in the
 * symbol's own storage. The stream constructor reads the fields in the order write emits them:
 * common part, length-prefixed params, trailerText, 16-bit flags, endLine, returnType. The twelve
 * bool flags travel as one 16-bit word through flagBits and setFlagBits. The formatting methods
 * build display, signature and identity texts from the name, the brackets and the encoded params
 * through EncodedText.
 */
#include "symbols/model/LocalSymbol_FuncBase.h"

#include "symbols/model/EncodedText.h"
#include "symbols/model/SymbolTableReadStream.h"
#include "symbols/model/SymbolTableWriteStream.h"

#include <cassert>

// Must list the flags in the same order as the arrays in flagBits and setFlagBits, since position
// n names bit n.
const std::array<std::string_view, LocalSymbol_FuncBase::kFlagCount>
    LocalSymbol_FuncBase::kFlagNames = {
        "isVirtual",  "isAbstract", "isConst",    "isVolatile", "isStatic",   "isFriend",
        "isOperator", "isEvent",    "isProperty", "isSealed",   "isOverride", "isNew",
};

LocalSymbol_FuncBase::LocalSymbol_FuncBase(int kind, std::string_view scope, std::string_view name,
                                           LocalSymbol* parent, std::string_view returnType,
                                           std::string_view params, std::string_view trailerText,
                                           uint32_t line, int32_t endLine, int access)
    : LocalSymbol(kind, scope, name, parent, line, access), returnType(returnType),
      trailerText(trailerText), endLine(endLine) {
    assert(LocalSymbolKind::isFunction(kind));
    params_ = own(ownedParams_, params);
}

LocalSymbol_FuncBase::LocalSymbol_FuncBase(SymbolTableReadStream& in) : LocalSymbol(in) {
    // This is a view into the stream's data rather than an owned copy, so params() of a symbol
    // read back depends on that data.
    params_ = in.consumeLpstr();
    trailerText = in.consumeCstr();
    setFlagBits(in.consume16());
    endLine = in.consumeI32();
    returnType = in.consumeCstr();
}

void LocalSymbol_FuncBase::write(SymbolTableWriteStream& out) const {
    LocalSymbol::write(out);
    out.writeLpstr(params_);
    out.writeCstr(trailerText);
    out.write16(flagBits());
    out.writeI32(endLine);
    out.writeCstr(returnType);
}

void LocalSymbol_FuncBase::setParams(std::string_view params) {
    std::string copy(params); // `params` may view our own storage
    // Copying first keeps the source bytes readable while ownedParams_ is replaced; params_ then
    // views the new storage.
    ownedParams_ = std::move(copy);
    params_ = ownedParams_;
}

uint16_t LocalSymbol_FuncBase::flagBits() const {
    const bool flags[kFlagCount] = {isVirtual,  isAbstract, isConst,    isVolatile,
                                    isStatic,   isFriend,   isOperator, isEvent,
                                    isProperty, isSealed,   isOverride, isNew};
    // Example: with isConst and isStatic set, the result has bits 2 and 4, which is 0x14.
    uint16_t bits = 0;
    for (int i = 0; i < kFlagCount; ++i)
        if (flags[i])
            bits |= static_cast<uint16_t>(1u << i);
    return bits;
}

void LocalSymbol_FuncBase::setFlagBits(uint16_t bits) {
    bool* flags[kFlagCount] = {&isVirtual,  &isAbstract, &isConst,    &isVolatile,
                               &isStatic,   &isFriend,   &isOperator, &isEvent,
                               &isProperty, &isSealed,   &isOverride, &isNew};
    // Bits 12 to 15 are ignored, and every flag is overwritten, so a flag set earlier is cleared
    // when its bit is 0.
    for (int i = 0; i < kFlagCount; ++i)
        *flags[i] = (bits >> i) & 1;
}

const StringX& LocalSymbol_FuncBase::getDisplayName(StringX& out) const {
    out.assign(name());
    // The brackets appear even for an empty list, giving "f ()", or "f []" for an indexer.
    out += ' ';
    out += openBracket;
    EncodedText::appendFullForm(out, params_);
    out += closeBracket;
    if (isConst)
        out += " const";
    return out;
}

void LocalSymbol_FuncBase::appendSignature(StringX& out, bool typesOnly) const {
    // Replaces whatever out held. A trailer, when present, is followed by a space as well.
    out.assign(name());
    if (params_.empty()) {
        out += " ()";
    } else {
        out += ' ';
        out += openBracket;
        if (typesOnly)
            EncodedText::appendTypesOnlyForm(out, params_);
        else
            EncodedText::appendFullForm(out, params_);
        out += closeBracket;
    }
    if (!trailerText.empty()) {
        out += ' ';
        out += trailerText;
        out += ' ';
    }
}

const StringX& LocalSymbol_FuncBase::getSignature(StringX& out) const {
    appendSignature(out, false);
    return out;
}

const StringX& LocalSymbol_FuncBase::getMatchSignature(StringX& out) const {
    appendSignature(out, true);
    return out;
}

// The const slot stays empty when isConst is false, so a non-const f(int a) in scope C gives
// "C&f&&int", distinct from its const overload "C&f&c&int".
const StringX& LocalSymbol_FuncBase::getIdentityKey(StringX& out) const {
    out.assign(scope());
    out += '&';
    out += name();
    out += '&';
    if (isConst)
        out += 'c';
    out += '&';
    EncodedText::appendTypesOnlyForm(out, params_);
    return out;
}

bool LocalSymbol_FuncBase::hasBracketedPart() const {
    return params_.find(EncodedText::kTypeRefStart) != std::string_view::npos;
}
