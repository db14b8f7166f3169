// Look-ahead over modifiers, types and member names, and the skipping of
// bodies, initializers and argument lists.
//
// Skips keep a stack of open brackets; a closing bracket pops only when it
// matches the top. Every skip also ends, without consuming, at a keyword that
// can only start a declaration, so that a missing "}" in a body does not
// swallow the declarations after it.
#include "csharp/CsParser.h"

namespace {

// Type-argument lists and tuple types longer than this many tokens are not
// taken as types; it bounds the look-ahead on degenerate input ("a<b<c<...").
constexpr int kLookAheadLimit = 512;

bool isOpening(int32_t kind) {
    return kind == CsTok::OpenBrace || kind == CsTok::OpenParen || kind == CsTok::OpenBracket;
}
bool isClosing(int32_t kind) {
    return kind == CsTok::CloseBrace || kind == CsTok::CloseParen || kind == CsTok::CloseBracket;
}
int32_t closingOf(int32_t open) {
    switch (open) {
    case CsTok::OpenBrace:
        return CsTok::CloseBrace;
    case CsTok::OpenParen:
        return CsTok::CloseParen;
    default:
        return CsTok::CloseBracket;
    }
}

} // namespace

bool CsParser::modifierAt(size_t i, uint32_t& bit) {
    const CsToken& t = la(i);
    switch (t.kind) {
    case CsTok::Abstract:
        bit = CsModifier::Abstract;
        return true;
    case CsTok::Extern:
        bit = CsModifier::Extern;
        return true;
    case CsTok::Internal:
        bit = CsModifier::Internal;
        return true;
    case CsTok::New:
        bit = CsModifier::New;
        return true;
    case CsTok::Override:
        bit = CsModifier::Override;
        return true;
    case CsTok::Private:
        bit = CsModifier::Private;
        return true;
    case CsTok::Protected:
        bit = CsModifier::Protected;
        return true;
    case CsTok::Public:
        bit = CsModifier::Public;
        return true;
    case CsTok::Readonly:
        bit = CsModifier::Readonly;
        return true;
    case CsTok::Sealed:
        bit = CsModifier::Sealed;
        return true;
    case CsTok::Static:
        bit = CsModifier::Static;
        return true;
    case CsTok::Unsafe:
        bit = CsModifier::Unsafe;
        return true;
    case CsTok::Virtual:
        bit = CsModifier::Virtual;
        return true;
    case CsTok::Volatile:
        bit = CsModifier::Volatile;
        return true;
    case CsTok::Identifier:
        if (t.text == "partial") {
            bit = CsModifier::Partial;
            return true;
        }
        break;
    case CsTok::Ref:
    case CsTok::Fixed:
        break;
    default:
        return false;
    }
    // Context words of later language versions ("async Task F()", "ref int F()",
    // "required string Name", "file class C", "fixed byte b[4]") are modifiers
    // only when a type or another word follows.
    const CsToken& next = la(i + 1);
    if (next.kind != CsTok::Identifier && !next.isKeyword())
        return false;
    if (t.kind == CsTok::Ref || t.kind == CsTok::Fixed) {
        bit = 0;
        return true;
    }
    if (t.text == "async") {
        bit = CsModifier::Async;
        return true;
    }
    if (t.text == "required") {
        bit = CsModifier::Required;
        return true;
    }
    if (t.text == "file") {
        bit = CsModifier::File;
        return true;
    }
    return false;
}

size_t CsParser::skipModifiersAhead(size_t i) {
    uint32_t bit;
    while (modifierAt(i, bit))
        ++i;
    return i;
}

uint32_t CsParser::parseModifiers() {
    uint32_t modifiers = 0, bit = 0;
    while (modifierAt(0, bit)) {
        modifiers |= bit;
        advance();
    }
    return modifiers;
}

bool CsParser::isPredefinedType(int32_t kind) const {
    switch (kind) {
    case CsTok::Bool:
    case CsTok::Byte:
    case CsTok::Char:
    case CsTok::Decimal:
    case CsTok::Double:
    case CsTok::Float:
    case CsTok::Int:
    case CsTok::Long:
    case CsTok::Object:
    case CsTok::Sbyte:
    case CsTok::Short:
    case CsTok::String:
    case CsTok::Uint:
    case CsTok::Ulong:
    case CsTok::Ushort:
    case CsTok::Void:
        return true;
    default:
        return false;
    }
}

bool CsParser::typeArgumentsAhead(size_t& i) {
    // A flat scan: ">>" closes two levels. Only tokens that can appear inside
    // type arguments are allowed, so "a < b" in other contexts fails quickly.
    size_t j = i;
    int depth = 0;
    for (int guard = 0; guard < kLookAheadLimit; ++guard) {
        const CsToken& t = la(j++);
        switch (t.kind) {
        case CsTok::Less:
            ++depth;
            break;
        case CsTok::Greater:
            --depth;
            break;
        case CsTok::ShiftRight:
            depth -= 2;
            break;
        case CsTok::Identifier:
        case CsTok::Comma:
        case CsTok::Dot:
        case CsTok::ColonColon:
        case CsTok::Question:
        case CsTok::OpenBracket:
        case CsTok::CloseBracket:
        case CsTok::Star:
        case CsTok::OpenParen:
        case CsTok::CloseParen:
            break;
        default:
            if (!isPredefinedType(t.kind))
                return false;
        }
        if (depth <= 0) {
            i = j;
            return true;
        }
    }
    return false;
}

bool CsParser::typeAhead(size_t& i) {
    size_t j = i;
    const CsToken& t = la(j);
    if (isPredefinedType(t.kind)) {
        ++j;
    } else if (t.kind == CsTok::Identifier) {
        ++j;
        if (la(j).kind == CsTok::Less)
            typeArgumentsAhead(j);
        while ((la(j).kind == CsTok::Dot || la(j).kind == CsTok::ColonColon) &&
               la(j + 1).kind == CsTok::Identifier) {
            j += 2;
            if (la(j).kind == CsTok::Less)
                typeArgumentsAhead(j);
        }
    } else if (t.kind == CsTok::OpenParen) {
        // a tuple type of later versions: "(int, string)" or "(int a, string b)"
        int depth = 0;
        bool comma = false;
        for (int guard = 0;; ++guard) {
            const CsToken& u = la(j++);
            if (guard > kLookAheadLimit)
                return false;
            if (u.kind == CsTok::OpenParen) {
                ++depth;
            } else if (u.kind == CsTok::CloseParen) {
                if (--depth == 0)
                    break;
            } else if (u.kind == CsTok::Comma) {
                comma = comma || depth == 1;
            } else if (u.kind != CsTok::Identifier && u.kind != CsTok::Dot &&
                       u.kind != CsTok::Less && u.kind != CsTok::Greater &&
                       u.kind != CsTok::ShiftRight && u.kind != CsTok::Question &&
                       u.kind != CsTok::OpenBracket && u.kind != CsTok::CloseBracket &&
                       !isPredefinedType(u.kind)) {
                return false;
            }
        }
        if (!comma)
            return false;
    } else {
        return false;
    }
    for (;;) {
        int32_t k = la(j).kind;
        if (k == CsTok::Question || k == CsTok::Star) {
            ++j;
        } else if (k == CsTok::OpenBracket &&
                   (la(j + 1).kind == CsTok::Comma || la(j + 1).kind == CsTok::CloseBracket)) {
            ++j;
            while (la(j).kind == CsTok::Comma)
                ++j;
            if (la(j).kind == CsTok::CloseBracket)
                ++j;
        } else {
            break;
        }
    }
    i = j;
    return true;
}

bool CsParser::memberNameAhead(size_t& i, bool& endsInThis) {
    endsInThis = false;
    size_t j = i;
    if (la(j).kind == CsTok::This) {
        endsInThis = true;
        i = j + 1;
        return true;
    }
    if (la(j).kind != CsTok::Identifier)
        return false;
    ++j;
    if (la(j).kind == CsTok::Less)
        typeArgumentsAhead(j);
    while (la(j).kind == CsTok::Dot || la(j).kind == CsTok::ColonColon) {
        if (la(j + 1).kind == CsTok::This) {
            endsInThis = true;
            j += 2;
            break;
        }
        if (la(j + 1).kind != CsTok::Identifier)
            break;
        j += 2;
        if (la(j).kind == CsTok::Less)
            typeArgumentsAhead(j);
    }
    i = j;
    return true;
}

bool CsParser::isArrowAt(size_t i) {
    const CsToken& a = la(i);
    if (a.kind != CsTok::Assign)
        return false;
    const CsToken& b = la(i + 1);
    return b.kind == CsTok::Greater && b.line == a.line && b.column == a.column + 1;
}

bool CsParser::isStopKeyword(bool initializerOrArguments) {
    const CsToken& t = cur();
    // A keyword that starts a line indented deeper than the member being
    // skipped belongs to its body (a local function, a nested statement);
    // the next member after a missing "}" starts at the member's own column.
    if (memberColumn_ > 0 && t.line > previous_.line && t.column > memberColumn_)
        return false;
    switch (t.kind) {
    case CsTok::Abstract:
    case CsTok::Enum:
    case CsTok::Extern:
    case CsTok::Interface:
    case CsTok::Override:
    case CsTok::Sealed:
    case CsTok::Virtual:
    case CsTok::Volatile:
        return true;
    case CsTok::Class:
    case CsTok::Struct:
        // "where T : class" in a generic local function does not declare anything
        return previousKind_ != CsTok::Colon && previousKind_ != CsTok::Comma;
    case CsTok::Readonly:
        return previousKind_ != CsTok::Ref && previousKind_ != CsTok::In; // "ref readonly"
    case CsTok::Static: {
        // static lambdas of later versions: "static x => ...", "static (a, b) => ..."
        const CsToken& next = la(1);
        if (next.kind == CsTok::OpenParen || next.isWord("async") || next.kind == CsTok::Delegate)
            return false;
        return !(next.kind == CsTok::Identifier && isArrowAt(2));
    }
    case CsTok::Delegate: {
        if (!initializerOrArguments)
            return false;
        // an anonymous method, "delegate (...) {...}" or "delegate {...}", is an expression
        int32_t next = la(1).kind;
        return next != CsTok::OpenParen && next != CsTok::OpenBrace;
    }
    case CsTok::Internal:
    case CsTok::Private:
    case CsTok::Protected:
    case CsTok::Public:
        return initializerOrArguments;
    default:
        return false;
    }
}

void CsParser::skipBalanced(bool initializerOrArguments) {
    // Precondition: the current token is an opening bracket.
    skipStack_.clear();
    for (;;) {
        const CsToken& t = cur();
        if (t.kind == CsTok::EndOfFile)
            return;
        if (isOpening(t.kind)) {
            skipStack_.push_back(closingOf(t.kind));
            advance();
        } else if (isClosing(t.kind)) {
            bool matches = !skipStack_.empty() && skipStack_.back() == t.kind;
            advance();
            if (matches) {
                skipStack_.pop_back();
                if (skipStack_.empty())
                    return;
            }
        } else {
            if (isStopKeyword(initializerOrArguments))
                return;
            advance();
        }
    }
}

void CsParser::skipBlock() {
    skipBalanced(false);
}

void CsParser::skipArgumentList() {
    skipBalanced(true);
}

void CsParser::skipInitializer() {
    skipStack_.clear();
    for (;;) {
        const CsToken& t = cur();
        if (t.kind == CsTok::EndOfFile)
            return;
        if (skipStack_.empty() &&
            (t.kind == CsTok::Semicolon || t.kind == CsTok::Comma || isClosing(t.kind)))
            return;
        size_t afterArguments = 0;
        if (t.kind == CsTok::Less && previousKind_ == CsTok::Identifier &&
            typeArgumentsAhead(afterArguments)) {
            // "new Dictionary<int, string>()": the comma belongs to the type
            while (afterArguments-- > 0)
                advance();
            continue;
        }
        if (isOpening(t.kind)) {
            skipStack_.push_back(closingOf(t.kind));
        } else if (isClosing(t.kind)) {
            if (skipStack_.back() == t.kind)
                skipStack_.pop_back();
        } else if (isStopKeyword(true)) {
            return;
        }
        advance();
    }
}
