/*
 * Tests the helpers that turn marker-encoded parameter lists and scopes into text. The
 * parameter-list forms are the full form, the types-only form, and the wrap form with and without
 * break hints. Scope display and extraction of the first type reference are tested as well. Every
 * form appends to an existing StringX, so each case starts from a prefix, which shows the earlier
 * text is kept. The marker byte values are pinned because stored caches and snapshots depend on
 * them.
 */
#include "symbols/model/EncodedText.h"

#include <gtest/gtest.h>

namespace {

// Holds one encoded list and the exact text each rendering must give. In wrapHints, the wrap form
// with hints on adds a kParamSeparator byte after each comma, as in "int,", separator, " char*".
struct Case {
    const char* why;
    std::string_view encoded;
    std::string_view full;
    std::string_view typesOnly;
    std::string_view wrap;
    std::string_view wrapHints;
};

// Runs a two-argument form onto "prefix:", so a result that lost the prefix would show the form
// replaced the text instead of appending.
std::string render(void (*f)(StringX&, std::string_view), std::string_view s) {
    StringX out("prefix:");
    f(out, s);
    return out.str();
}

TEST(EncodedText, FormsOfParameterLists) {
    const Case cases[] = {
        {"empty list", "", "", "", "", ""},
        {"plain types",
         "int\x84"
         "char*",
         "int, char*", "int, char*", "int, char*", "int,\x84 char*"},
        {"name and default value",
         "int\x83x\x82\x85"
         "0",
         "int x = 0", "int", "int x", "int x"},
        {"default then another parameter",
         "int\x83x\x82\x85"
         "1\x84long\x83y\x82",
         "int x = 1, long y", "int, long", "int x, long y", "int x,\x84 long y"},
        {"variable argument list at the end",
         "const char*\x83"
         "fmt\x82\x84\x86\x86\x86",
         "const char* fmt, ...", "const char*, ...", "const char* fmt, ...",
         "const char* fmt,\x84 ..."},
        {"only a variable argument list", "\x86\x86\x86", "...", "...", "...", "..."},
        {"scoped type", "std\x86string\x83s\x82", "std::string s", "std::string", "std::string s",
         "std::string s"},
        {"bracketed part kept in every form",
         "\x81"
         "CString\x80\x83s\x82",
         "CString s", "CString", "CString s", "CString s"},
        {"default value holding a scope",
         "E\x83"
         "e\x82\x85"
         "E\x86"
         "A",
         "E e = E::A", "E", "E e", "E e"},
        {"name without its end marker stops at the separator", "int\x83x\x84long", "int x, long",
         "int, long", "int x, long", "int x,\x84 long"},
        {"stray end markers are dropped",
         "a\x82\x80"
         "b",
         "ab", "ab", "ab", "ab"},
        {"code-page bytes are text", "caf\xe9", "caf\xe9", "caf\xe9", "caf\xe9", "caf\xe9"},
    };
    // Read across the cases: the full form keeps names and default values, types-only drops both,
    // and wrap keeps names but drops defaults. For example, int, name x, default 0 renders "int x
    // = 0", "int" and "int x". Type-reference markers vanish from every form.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(render(EncodedText::appendFullForm, c.encoded), "prefix:" + std::string(c.full));
        EXPECT_EQ(render(EncodedText::appendTypesOnlyForm, c.encoded),
                  "prefix:" + std::string(c.typesOnly));
        StringX wrap("prefix:"), hints("prefix:");
        EncodedText::appendWrapForm(wrap, c.encoded, false);
        EncodedText::appendWrapForm(hints, c.encoded, true);
        EXPECT_EQ(wrap.str(), "prefix:" + std::string(c.wrap));
        EXPECT_EQ(hints.str(), "prefix:" + std::string(c.wrapHints));
    }
}

TEST(EncodedText, ScopeDisplayReplacesEverySeparator) {
    StringX out;
    EncodedText::appendScopeDisplay(out,
                                    "A\x86"
                                    "B\x86"
                                    "C",
                                    ".");
    // Every kScopeSeparator becomes the given text, so A, B, C joined by separators shows as
    // "A.B.C". An empty scope appends nothing.
    EXPECT_EQ(out, "A.B.C");
    out.clear();
    EncodedText::appendScopeDisplay(out, "", "::");
    EXPECT_EQ(out, "");
}

// The bytes are stored in cache files and index snapshots: they never change.
TEST(EncodedText, MarkersKeepTheirStoredBytes) {
    const std::string_view stored = "\x80\x81\x82\x83\x84\x85\x86";
    const char named[] = {EncodedText::kTypeRefEnd,     EncodedText::kTypeRefStart,
                          EncodedText::kNameEnd,        EncodedText::kNameStart,
                          EncodedText::kParamSeparator, EncodedText::kDefaultValue,
                          EncodedText::kScopeSeparator};
    EXPECT_EQ(std::string_view(named, sizeof named), stored);
    EXPECT_EQ(EncodedText::kVariableArguments, "\x86\x86\x86");
    EXPECT_EQ(EncodedText::kScopeSeparatorText, "\x86");
    // Each of the 256 byte values is checked. isMarker holds only for 0x80 through 0x86.
    // isParameterMarker holds for the same range except 0x86, the scope separator.
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        const bool marker = b >= 0x80 && b <= 0x86;
        EXPECT_EQ(EncodedText::isMarker(c), marker) << b;
        EXPECT_EQ(EncodedText::isParameterMarker(c), marker && b != 0x86) << b;
    }
}

TEST(EncodedText, FirstTypeReference) {
    const struct {
        std::string_view encoded, expected;
    } cases[] = {
        {"", ""},
        {"int", ""},
        {"const \x81"
         "CString\x80&",
         "CString"},
        {"\x81"
         "A\x80\x83x\x82\x84\x81"
         "B\x80",
         "A"},
        {"\x81"
         "Unclosed",
         ""},
        {"\x80"
         "B\x81"
         "C\x80",
         "C"},
    };
    // Returns the text between the first kTypeRefStart and the kTypeRefEnd that closes it. Plain
    // text gives empty, and so does an unclosed start. An end marker that comes before any start
    // is skipped, so the last case yields "C".
    for (const auto& c : cases)
        EXPECT_EQ(EncodedText::firstTypeReference(c.encoded), c.expected) << c.encoded;
}

} // namespace
