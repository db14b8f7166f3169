// The lexer's steady state takes no heap block per token: token objects are
// recycled and their texts reuse their capacity. Counted by replacing the
// global allocation functions of this test program.
#include "LexHelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

// The replacements below pair malloc with free; GCC cannot see that the
// replaced operator new is the one the matching delete receives memory from.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<bool> counting{false};
std::atomic<size_t> allocations{0};
} // namespace

void* operator new(size_t size) {
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

namespace {

TEST(LexerAllocation, NoHeapBlockPerTokenOnceWarm) {
    // Every kind of token, names longer than any inline buffer, joined strings,
    // comments, directives and a skipped branch, repeated.
    const std::string unit =
        "namespace averyveryverylongnamespacename { class ref_counted_object_base; }\n"
        "int x = 0x1F + .5e-3 * y->*z; /* comment */ // line comment\n"
        "const char* s = \"a string literal\" \"joined to another\"; char c = '\\n';\n"
        "#include <some/header/file.h>\n#if A\nfirst\n#else\nskipped\n#endif\n"
        "a <<= b %:%: <% %> and not_eq ... @\n";
    std::string text;
    for (int i = 0; i < 400; ++i)
        text += unit;
    LexerTokenStreamCPP tokens(makeLexer(text));
    size_t count = 0;
    for (tokens.prime(); tokens.current(); tokens.advance()) {
        if (count == 3000) { // warm: many passes over the unit, look-ahead included
            allocations = 0;
            counting = true;
        }
        if (count % 50 == 0 && tokens.current()->kind != TokenKindCPP::EndOfFile)
            tokens.peek(1);
        ++count;
    }
    counting = false;
    EXPECT_GT(count, 10000u);
    EXPECT_EQ(allocations.load(), 0u);
}

} // namespace
