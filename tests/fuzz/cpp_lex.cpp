// Fuzzes the C++ lexer and its token stream: any bytes must lex to a finite
// token sequence ending in one EndOfFile, with macros (including ones that
// refer to themselves or to each other) and with bookmarks and look-ahead.
#include "core/CharInputStream.h"
#include "cpp/LexerCPP.h"
#include "cpp/LexerTokenStreamCPP.h"
#include "cpp/MacroDatabase.h"
#include "symbols/model/LocalSymbol_Macro.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Builds a macro symbol with the given parameters and body. F and C, the two with parameters, are
// the only ones passed objectLike false.
std::unique_ptr<LocalSymbol_Macro> macro(std::string_view name,
                                         std::vector<std::string_view> params,
                                         std::string_view body, bool objectLike) {
    auto m = std::make_unique<LocalSymbol_Macro>(name, nullptr, 1);
    for (auto p : params)
        m->params.push_back(StringX(p));
    m->body = StringX(body);
    m->objectLike = objectLike;
    return m;
}

const MacroDatabase& macros() {
    // Built on the first call and kept for every later run, never freed. sort runs once, after all
    // six adds. A and B name each other, F names itself, G expands to F and E expands to nothing.
    static MacroDatabase* db = [] {
        auto* d = new MacroDatabase;
        d->add(macro("A", {}, "B A", true));
        d->add(macro("B", {}, "A ( x )", true));
        d->add(macro("F", {"x", "y"}, "%1 F ( %0 , %1 ) %%", false));
        d->add(macro("E", {}, "", true));
        d->add(macro("G", {}, "F", true));
        d->add(macro("C", {"x"}, "%3 %", false)); // corrupt on purpose
        d->sort();
        return d;
    }();
    return *db;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // The first byte is a set of switches: bit 1 is managed mode, 2 lexes with the macros, 4 takes
    // only the first conditional branch, and 8 turns on bookmark checks. For example, 0x0B turns
    // on everything except first-branch mode.
    uint8_t control = data[0];
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    bool managed = control & 1;
    LexerTokenStreamCPP tokens(std::make_unique<LexerCPP>(
        std::make_unique<StringXCharInputStream>(text), (control & 2) ? &macros() : nullptr,
        LexerOptionsCPP{.conditionalMode = (control & 4) ? ConditionalModeCPP::FirstBranch
                                                         : ConditionalModeCPP::AllBranches,
                        .managed = managed}));
    size_t count = 0, endOfFiles = 0;
    tokens.prime();
    while (tokens.current()) {
        const TokenCPP* t = tokens.current();
        if (t->kind == TokenKindCPP::EndOfFile)
            ++endOfFiles;
        // With bit 8 set, every fifth token (count 0, 5, 10, ...) sets a bookmark, peeks two ahead
        // and steps once. The overrun raised near the end of input is swallowed. The rewind must
        // then bring back the very same token object, not just an equal one, or the run aborts.
        if ((control & 8) && count % 5 == 0) {
            tokens.setBookmark();
            try {
                tokens.peek(2);
                tokens.advance();
            } catch (const StreamOverrunException&) {
            }
            tokens.rewindToBookmark();
            if (tokens.current() != t)
                std::abort();
        }
        ++count;
        tokens.advance();
    }
    // Once current() is null the stream must have yielded exactly one EndOfFile; none or several
    // is a failure.
    if (endOfFiles != 1)
        std::abort();
    return 0;
}
