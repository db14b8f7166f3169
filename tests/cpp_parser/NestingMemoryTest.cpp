// Deeply nested namespaces cost memory in proportion to the input: the
// symbols' scope texts would otherwise grow with the square of the depth.
#include "ParseHelpers.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// 1.5 MB: 100,000 namespaces, each inside the one before.
std::string nestedNamespaces() {
    std::string text;
    constexpr int kDepth = 100000;
    text.reserve(kDepth * 15);
    for (int i = 0; i < kDepth; ++i)
        text += "namespace a { ";
    text.append(kDepth, '}');
    return text;
}

TEST(NestingMemory, NestedNamespacesKeepScopeTextsSmall) {
    const std::string text = nestedNamespaces();
    auto parsed = parseText(text);
    size_t scopeBytes = 0;
    for (const auto& symbol : parsed->symbols)
        scopeBytes += symbol->scope().size();
    EXPECT_LE(parsed->symbols.size(), 1000u);
    EXPECT_LE(scopeBytes, text.size());
}

TEST(NestingMemory, NestedNamespacesParseUnderAMemoryLimit) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit allows";
#else
    const std::string text = nestedNamespaces();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // 256 MB of address space: ample for the parse, far below what
        // quadratic scope texts would take.
        const rlimit limit{256u << 20, 256u << 20};
        setrlimit(RLIMIT_AS, &limit);
        try {
            auto parsed = parseText(text);
            _exit(parsed->symbols.size() > 0 ? 0 : 2);
        } catch (...) {
            _exit(3);
        }
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the parse died under the limit";
    EXPECT_EQ(WEXITSTATUS(status), 0);
#endif
}

} // namespace
