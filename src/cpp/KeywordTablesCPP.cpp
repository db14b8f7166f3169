/*
 * Holds the C++ lexer's keyword tables, each sorted by bytes, and two hash indexes over them that
 * are built at compile time. kStandard and kManagedOnly are merged into kExtended, and
 * static_asserts check that every table is sorted and that the standard kinds run on from Asm.
 * classifyWordCPP looks a name up in the standard or the managed WordIndex. findWord does a binary
 * search in any of the exported tables.
 */
#include "cpp/KeywordTablesCPP.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace {

using namespace TokenKindCPP;

// The kinds of this table must be Asm, Asm + 1, ... in table order; standardCodesInOrder checks
// this.
constexpr std::array<KeywordEntryCPP, 63> kStandard{{
    {"asm", Asm},
    {"auto", Auto},
    {"bool", Bool},
    {"break", Break},
    {"case", Case},
    {"catch", Catch},
    {"char", Char},
    {"class", Class},
    {"const", Const},
    {"const_cast", ConstCast},
    {"continue", Continue},
    {"default", Default},
    {"delete", Delete},
    {"do", Do},
    {"double", Double},
    {"dynamic_cast", DynamicCast},
    {"else", Else},
    {"enum", Enum},
    {"explicit", Explicit},
    {"export", Export},
    {"extern", Extern},
    {"false", False},
    {"float", Float},
    {"for", For},
    {"friend", Friend},
    {"goto", Goto},
    {"if", If},
    {"inline", Inline},
    {"int", Int},
    {"long", Long},
    {"mutable", Mutable},
    {"namespace", Namespace},
    {"new", New},
    {"operator", Operator},
    {"private", Private},
    {"protected", Protected},
    {"public", Public},
    {"register", Register},
    {"reinterpret_cast", ReinterpretCast},
    {"return", Return},
    {"short", Short},
    {"signed", Signed},
    {"sizeof", Sizeof},
    {"static", Static},
    {"static_cast", StaticCast},
    {"struct", Struct},
    {"switch", Switch},
    {"template", Template},
    {"this", This},
    {"throw", Throw},
    {"true", True},
    {"try", Try},
    {"typedef", Typedef},
    {"typeid", Typeid},
    {"typename", Typename},
    {"union", Union},
    {"unsigned", Unsigned},
    {"using", Using},
    {"virtual", Virtual},
    {"void", Void},
    {"volatile", Volatile},
    {"wchar_t", WcharT},
    {"while", While},
}};

// Words that are keywords only in managed mode; makeExtended merges them into kExtended.
constexpr std::array<KeywordEntryCPP, 7> kManagedOnly{{
    {"__delegate", Delegate__},
    {"__event", Event__},
    {"__interface", Interface__},
    {"__property", Property__},
    {"gcnew", Gcnew},
    {"generic", Generic},
    {"nullptr", Nullptr},
}};

// Each pair is mapped to the kind of the construct it opens. Its first word gets flagged in the
// managed index.
constexpr std::array<KeywordEntryCPP, 8> kTwoWord{{
    {"enum class", Enum},
    {"enum struct", Enum},
    {"interface class", Interface__},
    {"interface struct", Interface__},
    {"ref class", Class},
    {"ref struct", Struct},
    {"value class", Class},
    {"value struct", Struct},
}};

// The operator spellings, mapped to the kinds of the operator tokens; both indexes hold them.
constexpr std::array<KeywordEntryCPP, 11> kAlternative{{
    {"and", AndAnd},
    {"and_eq", AmpAssign},
    {"bitand", Amp},
    {"bitor", Pipe},
    {"compl", Tilde},
    {"not", Not},
    {"not_eq", NotEqual},
    {"or", OrOr},
    {"or_eq", PipeAssign},
    {"xor", Caret},
    {"xor_eq", CaretAssign},
}};

// A context word has a ContextWordCPP code instead of a token kind; in the index it gets kind -1.
struct ContextWordEntry {
    std::string_view text;
    uint8_t code;
};

constexpr std::array<ContextWordEntry, 12> kContextWords{{
    {"alignas", ContextWordCPP::Alignas},
    {"concept", ContextWordCPP::Concept},
    {"consteval", ContextWordCPP::Consteval},
    {"constexpr", ContextWordCPP::Constexpr},
    {"constinit", ContextWordCPP::Constinit},
    {"decltype", ContextWordCPP::Decltype},
    {"final", ContextWordCPP::Final},
    {"noexcept", ContextWordCPP::Noexcept},
    {"override", ContextWordCPP::Override},
    {"requires", ContextWordCPP::Requires},
    {"static_assert", ContextWordCPP::StaticAssert},
    {"thread_local", ContextWordCPP::ThreadLocal},
}};

// std::string_view compares with char_traits<char>, which orders bytes as
// unsigned char: the order the tables are sorted in.
constexpr bool lessEntry(const KeywordEntryCPP& a, const KeywordEntryCPP& b) {
    return a.text < b.text;
}

// Requires strictly increasing texts, so a duplicate entry also fails the check.
template <size_t N> constexpr bool isSorted(const std::array<KeywordEntryCPP, N>& table) {
    for (size_t i = 1; i < N; ++i)
        if (!lessEntry(table[i - 1], table[i]))
            return false;
    return true;
}

constexpr bool standardCodesInOrder() {
    for (size_t i = 0; i < kStandard.size(); ++i)
        if (kStandard[i].kind != Asm + static_cast<int32_t>(i))
            return false;
    return true;
}

// Merges the two sorted tables into one sorted table of 63 + 7 = 70 entries. "__delegate" comes
// first because '_' (0x5F) sorts before 'a' (0x61).
constexpr std::array<KeywordEntryCPP, 70> makeExtended() {
    std::array<KeywordEntryCPP, 70> out{};
    size_t s = 0, m = 0, o = 0;
    while (s < kStandard.size() || m < kManagedOnly.size()) {
        if (m == kManagedOnly.size() ||
            (s < kStandard.size() && lessEntry(kStandard[s], kManagedOnly[m])))
            out[o++] = kStandard[s++];
        else
            out[o++] = kManagedOnly[m++];
    }
    return out;
}

constexpr std::array<KeywordEntryCPP, 70> kExtended = makeExtended();

static_assert(isSorted(kStandard) && isSorted(kManagedOnly) && isSorted(kTwoWord) &&
              isSorted(kAlternative) && isSorted(kExtended));
static_assert(standardCodesInOrder(), "standard keyword i must have code 9 + i");
// Guards the merge: both ends of the result must be the expected words.
static_assert(kExtended[0].text == "__delegate" && kExtended[69].text == "while");

} // namespace

std::span<const KeywordEntryCPP> standardKeywords() {
    return kStandard;
}
std::span<const KeywordEntryCPP> extendedKeywords() {
    return kExtended;
}
std::span<const KeywordEntryCPP> twoWordKeywords() {
    return kTwoWord;
}
std::span<const KeywordEntryCPP> alternativeOperators() {
    return kAlternative;
}

namespace {

// An open-addressed index over several tables, built at compile time. Every
// name the lexer reads that might be a keyword is looked up here, so a miss
// must cost one hash of three bytes and, mostly, one empty slot.
class WordIndex {
public:
    // Each word goes in once. A clash or a length outside the index's range throws during constant
    // evaluation, so the build fails.
    constexpr WordIndex(std::span<const KeywordEntryCPP> keywords, bool managed) {
        for (const KeywordEntryCPP& e : keywords)
            insert(e.text, e.kind, false);
        for (const KeywordEntryCPP& e : kAlternative)
            insert(e.text, e.kind, false);
        for (const ContextWordEntry& e : kContextWords) {
            insert(e.text, -1, false);
            // slotOf finds the slot that insert just filled, and the context code is stored there.
            slots_[slotOf(e.text)].contextWord = e.code;
        }
        if (!managed)
            return;
        // The first words of the two-word keywords: only "enum" is a keyword alone.
        for (const KeywordEntryCPP& e : kTwoWord) {
            // For example, "ref class" gives "ref".
            std::string_view first = e.text.substr(0, e.text.find(' '));
            // "enum" is already a keyword, and a second "ref" or "value" finds the first one.
            // These words only get the flag, which avoids insert's duplicate check.
            if (size_t s = slotOf(first); s != kNone)
                slots_[s].startsTwoWord = true;
            else
                insert(first, -1, true);
        }
    }

    // The managed index holds 70 + 11 + 12 + 3 = 96 words and the standard one 63 + 11 + 12 = 86,
    // both in 256 slots, so a probe always reaches an empty slot. word[0] is read only after the
    // length test has passed. A miss returns the default WordClassCPP.
    WordClassCPP find(std::string_view word) const {
        if (word.size() < kShortest || word.size() > kLongest ||
            (lengthsByFirst_[static_cast<unsigned char>(word[0])] & (1u << word.size())) == 0)
            return {};
        for (size_t i = hash(word); slots_[i].used; i = (i + 1) & kMask)
            if (slots_[i].text.size() == word.size() &&
                sameShortBytes(slots_[i].text.data(), word.data(), word.size()))
                return {slots_[i].kind, slots_[i].startsTwoWord, slots_[i].contextWord};
        return {};
    }

private:
    static constexpr size_t kMask = 255;
    static constexpr size_t kShortest = 2; // "do", "if", "or"
    static constexpr size_t kLongest = 16; // "reinterpret_cast"

    struct Slot {
        std::string_view text;
        int32_t kind = -1;
        bool startsTwoWord = false;
        uint8_t contextWord = ContextWordCPP::None;
        bool used = false;
    };

    // The n bytes (kShortest <= n <= kLongest) at a and b are equal: two
    // possibly overlapping loads from each cover them, where a library
    // compare would cost a call for every keyword the lexer meets.
    static bool sameShortBytes(const char* a, const char* b, size_t n) {
        // Loads through memcpy, so neither pointer needs any alignment.
        auto differ = [&](auto word, size_t at) {
            decltype(word) x, y;
            std::memcpy(&x, a + at, sizeof x);
            std::memcpy(&y, b + at, sizeof y);
            return x != y;
        };
        // The two loads overlap when n is under twice the load size. For n = 12 they compare bytes
        // 0..7 and 4..11, and for n = 3 they compare bytes 0..1 and 1..2; no byte past n is read.
        if (n >= 8)
            return !differ(uint64_t{}, 0) && !differ(uint64_t{}, n - 8);
        if (n >= 4)
            return !differ(uint32_t{}, 0) && !differ(uint32_t{}, n - 4);
        return !differ(uint16_t{}, 0) && !differ(uint16_t{}, n - 2);
    }

    // For "if": 2 * 37 + 'i' (105) * 11 + 'f' (102) * 3 + 'f' * 5 = 74 + 1155 + 306 + 510 = 2045,
    // and 2045 & 255 = 253.
    static constexpr size_t hash(std::string_view w) {
        auto c = [&](size_t i) { return static_cast<size_t>(static_cast<unsigned char>(w[i])); };
        return (w.size() * 37 + c(0) * 11 + c(1) * 3 + c(w.size() - 1) * 5) & kMask;
    }
    // An index rather than a pointer: the sanitizers' null checks make a
    // pointer comparison no constant expression.
    static constexpr size_t kNone = kMask + 1;
    // A full comparison of the text, used while the index is built. find uses the faster byte
    // test.
    constexpr size_t slotOf(std::string_view word) const {
        for (size_t i = hash(word); slots_[i].used; i = (i + 1) & kMask)
            if (slots_[i].text == word)
                return i;
        return kNone;
    }
    // Linear probing: the word goes into the first free slot at or after its hash, which is where
    // find and slotOf begin their search.
    constexpr void insert(std::string_view word, int32_t kind, bool startsTwoWord) {
        if (slotOf(word) != kNone || word.size() < kShortest || word.size() > kLongest)
            throw "a word twice, or a length outside the index's range"; // fails the build
        size_t i = hash(word);
        while (slots_[i].used)
            i = (i + 1) & kMask;
        slots_[i] = {word, kind, startsTwoWord, ContextWordCPP::None, true};
        // For "while" this sets bit 5 of the entry for 'w'. A length of at most 16 fits in the 32
        // bits.
        lengthsByFirst_[static_cast<unsigned char>(word[0])] |= 1u << word.size();
    }

    // All slots start unused. An unused slot ends every probe sequence.
    Slot slots_[kMask + 1] = {};
    // Bit n of entry c: some word of length n starts with byte c. Rules out
    // most plain names before they are hashed.
    uint32_t lengthsByFirst_[256] = {};
};

// The standard index does not flag the first words of the two-word keywords.
constexpr WordIndex kStandardIndex(kStandard, false);
constexpr WordIndex kManagedIndex(kExtended, true);

} // namespace

// Both indexes were built at compile time, so a lookup builds nothing at run time.
WordClassCPP classifyWordCPP(std::string_view word, bool managed) {
    return managed ? kManagedIndex.find(word) : kStandardIndex.find(word);
}

// The binary search works only because each exported table is sorted by bytes, as the
// static_asserts check. The function returns the entry's kind, or -1; for example, "ref class" in
// twoWordKeywords() gives Class.
int32_t findWord(std::span<const KeywordEntryCPP> table, std::string_view word) {
    auto it =
        std::lower_bound(table.begin(), table.end(), word,
                         [](const KeywordEntryCPP& e, std::string_view w) { return e.text < w; });
    return it != table.end() && it->text == word ? it->kind : -1;
}
