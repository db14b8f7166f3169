/*
 * Round-trips symbols through the binary record writer and reader and checks the byte layout, the
 * length-prefixed string forms, rejection of truncated or damaged records, and SymbolBuffer
 * growth. Records are written with writeSymbolRecord into a framed SymbolBuffer and read back with
 * readSymbol from a SymbolTableReadStream. Read symbols view the table's bytes instead of owning
 * copies, so the helpers keep those bytes alive beside the symbol. As the offsets used below show,
 * a record starts with a two-byte length, a kind byte and a four-byte relations field, and the
 * name follows at offset 7. A bad frame ends the stream, while a bad payload inside a good frame
 * marks the stream corrupt and skips to the next record.
 */
#include "symbols/model/LocalSymbols.h"
#include "symbols/model/SymbolTableReadStream.h"
#include "symbols/model/SymbolTableWriteStream.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

namespace {

// The symbol's own class; a function so that the smart pointer is read outside typeid.
const std::type_info& dynamicType(const LocalSymbol& symbol) {
    return typeid(symbol);
}

// A framed table holding the records of `symbols`.
struct Table {
    SymbolBuffer buffer{true, 64, 64};

    // Every record is expected to write; a failing write shows as a test failure, but the table is
    // still built from the records that did write.
    explicit Table(std::initializer_list<const LocalSymbol*> symbols) {
        SymbolTableWriteStream out(buffer);
        for (const LocalSymbol* s : symbols)
            EXPECT_TRUE(writeSymbolRecord(out, *s));
    }
    std::vector<uint8_t> bytes() const {
        return std::vector<uint8_t>(buffer.data(), buffer.data() + buffer.size());
    }
};

// Reads only the first record and moves past it. It stores the stream's error text, or an empty
// string when there is none, into error when error is not null.
std::unique_ptr<LocalSymbol> readOne(const std::vector<uint8_t>& bytes, std::string* error) {
    SymbolTableReadStream in(bytes.data(), static_cast<uint32_t>(bytes.size()));
    auto symbol = readSymbol(in, true);
    if (error)
        *error = in.error() ? in.error() : "";
    return symbol;
}

// Writes `s` as a record and reads it back. The symbol read views the
// table's bytes, so both live together.
struct RoundTrip {
    // Declared before back, so the bytes exist before the read and outlive the symbol that views
    // them.
    std::vector<uint8_t> bytes;
    std::unique_ptr<LocalSymbol> back;

    explicit RoundTrip(const LocalSymbol& s) : bytes(Table{&s}.bytes()) {
        std::string error;
        back = readOne(bytes, &error);
        EXPECT_EQ(error, "");
    }
};

// Compares the parts all kinds share; b must be a read symbol, whose strings point into the table
// rather than being owned.
void expectSameBase(const LocalSymbol& a, const LocalSymbol& b) {
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.name(), b.name());
    EXPECT_EQ(a.scope(), b.scope());
    EXPECT_EQ(a.line, b.line);
    EXPECT_EQ(a.access, b.access);
    EXPECT_EQ(a.relationsOffset, b.relationsOffset);
    EXPECT_FALSE(b.ownsStrings());
}

// Casts a read symbol to the class the test expects and fails the test when the record came back
// as another class.
template <typename T> const T& as(const std::unique_ptr<LocalSymbol>& s) {
    const T* t = dynamic_cast<const T*>(s.get());
    EXPECT_NE(t, nullptr);
    return *t;
}

TEST(SymbolRecord, CommonPartKindsRoundTrip) {
    LocalSymbol_UsingNamespace u("System\x86IO", nullptr, 1);
    LocalSymbol_Namespace n("A\x86"
                            "B",
                            "C", nullptr, 2);
    LocalSymbol_FileInclude inc("sys/types.h", 3);
    // A line of 0xFFFFFF is the largest the 24-bit line field keeps, so it must come back whole.
    LocalSymbol_Enum e("N", "Color", nullptr, 0xFFFFFF, SymbolAccess::Private);
    LocalSymbol_EnumConst ec("N\x86"
                             "Color",
                             "Red", &e, 4, SymbolAccess::FriendDeclaration);
    for (const LocalSymbol* s : std::initializer_list<const LocalSymbol*>{&u, &n, &inc, &e, &ec}) {
        SCOPED_TRACE(s->name());
        RoundTrip rt_back(*s);
        auto& back = rt_back.back;
        ASSERT_NE(back, nullptr);
        expectSameBase(*s, *back);
        EXPECT_EQ(dynamicType(*back), dynamicType(*s));
    }
}

TEST(SymbolRecord, TypedKindsRoundTrip) {
    LocalSymbol_Typedef t("N", "UINT", nullptr, "unsigned int", 7, 1);
    RoundTrip rt_back(t);
    auto& back = rt_back.back;
    ASSERT_NE(back, nullptr);
    expectSameBase(t, *back);
    EXPECT_EQ(as<LocalSymbol_Typedef>(back).aliasedType, "unsigned int");

    LocalSymbol_Var v("C", "m", nullptr, "std\x86vector<int>", 1, 2);
    LocalSymbol_Const c("C", "k", nullptr, "const int", 2, 0);
    LocalSymbol_Property p("C", "P", nullptr, "String", 3, 3);
    LocalSymbol_Event e("C", "Click", nullptr, "EventHandler", 4, 0);
    p.hasGetter = true; // working state, not stored
    for (const SimpleTypeLocalSymbol* s :
         std::initializer_list<const SimpleTypeLocalSymbol*>{&v, &c, &p, &e}) {
        SCOPED_TRACE(s->name());
        RoundTrip rt_b(*s);
        auto& b = rt_b.back;
        ASSERT_NE(b, nullptr);
        expectSameBase(*s, *b);
        EXPECT_EQ(dynamicType(*b), dynamicType(*s));
        EXPECT_EQ(as<SimpleTypeLocalSymbol>(b).type, s->type);
    }
    // A fresh round trip of p shows that the getter flag comes back cleared.
    RoundTrip property(p);
    EXPECT_FALSE(as<LocalSymbol_Property>(property.back).hasGetter);
}

TEST(SymbolRecord, ClassKindsRoundTrip) {
    for (int kind : {3, 4, 5, 6}) {
        LocalSymbol_ClassBase c(kind, "N", "K", nullptr, 40, 1, "abstract", "extra text");
        // The empty third base must survive as an entry of its own.
        c.bases = {"Base", "N\x86IFace", ""};
        RoundTrip rt_back(c);
        auto& back = rt_back.back;
        ASSERT_NE(back, nullptr);
        expectSameBase(c, *back);
        const auto& b = as<LocalSymbol_ClassBase>(back);
        EXPECT_EQ(b.bases, c.bases);
        EXPECT_EQ(b.displaySuffix, "abstract");
        EXPECT_EQ(b.extraText, "extra text");
    }
}

TEST(SymbolRecord, MacroCountByte) {
    // Empty brackets store 0 parameters; no brackets store 255.
    struct Case {
        bool objectLike;
        std::vector<StringX> params;
        uint8_t countByte;
    };
    const Case cases[] = {{false, {}, 0}, {true, {}, 255}, {false, {"a", "b"}, 2}};
    for (const Case& c : cases) {
        LocalSymbol_Macro m("M", nullptr, 9);
        m.objectLike = c.objectLike;
        m.params = c.params;
        m.body = "(%0 %% %1)";
        Table t{&m};
        auto bytes = t.bytes();
        // length(2) kind(1) relations(4) "M"(3) scope(2) line(4)
        EXPECT_EQ(bytes[16], c.countByte);
        auto back = readOne(bytes, nullptr);
        ASSERT_NE(back, nullptr);
        expectSameBase(m, *back);
        const auto& b = as<LocalSymbol_Macro>(back);
        EXPECT_EQ(b.objectLike, c.objectLike);
        EXPECT_EQ(b.params, c.params);
        EXPECT_EQ(b.body, "(%0 %% %1)");
    }
}

TEST(SymbolRecord, FunctionKindsRoundTripWithFlagsAndBrackets) {
    std::vector<std::unique_ptr<LocalSymbol_FuncBase>> fs;
    fs.push_back(std::make_unique<LocalSymbol_Delegate>("N", "D", nullptr, "void", "int", 1, 2, 0));
    fs.push_back(std::make_unique<LocalSymbol_FuncBody>("N", "f", nullptr, "int",
                                                        "int\x83x\x82\x85"
                                                        "0",
                                                        "throw()", 3, 9, 2));
    fs.push_back(
        std::make_unique<LocalSymbol_FuncSpec>("N", "g", nullptr, "void", "", "= 0", 4, 4, 1));
    fs.push_back(
        std::make_unique<LocalSymbol_Indexer>("N", "this", nullptr, "int", "int", 5, 5, 0));
    fs.push_back(std::make_unique<LocalSymbol_OverloadedOperator>("N", "operator +", nullptr, "N",
                                                                  "N\x84N", "", 6, 6, 0));
    // Gives each function a different 12-bit flag pattern: 0x0FFF, then (0x0FFF * 7 + 1) & 0x0FFF
    // = 0x0FFA, then 0x0FD7, and so on.
    uint16_t bits = 0x0FFF;
    for (auto& f : fs) {
        SCOPED_TRACE(f->name());
        f->setFlagBits(bits);
        bits = static_cast<uint16_t>((bits * 7 + 1) & 0x0FFF);
        RoundTrip rt_back(*f);
        auto& back = rt_back.back;
        ASSERT_NE(back, nullptr);
        expectSameBase(*f, *back);
        EXPECT_EQ(dynamicType(*back), dynamicType(*f));
        const auto& b = as<LocalSymbol_FuncBase>(back);
        EXPECT_EQ(b.params(), f->params());
        EXPECT_EQ(b.returnType, f->returnType);
        EXPECT_EQ(b.trailerText, f->trailerText);
        EXPECT_EQ(b.flagBits(), f->flagBits());
        EXPECT_EQ(b.endLine, f->endLine);
        EXPECT_EQ(b.openBracket, f->openBracket);
        EXPECT_EQ(b.closeBracket, f->closeBracket);
        StringX x, y;
        // The display name built from the read fields must equal the one built from the original.
        EXPECT_EQ(b.getDisplayName(x), f->getDisplayName(y));
    }
}

TEST(SymbolRecord, LineKeeps24BitsAndAccess8) {
    // 0x1234567 needs 25 bits, and only its low 24 bits, 0x234567, are kept; access 0x1FF likewise
    // keeps only its low 8 bits, 0xFF.
    LocalSymbol_Var v("", "v", nullptr, "int", 0x1234567, 0x1FF);
    RoundTrip rt_back(v);
    auto& back = rt_back.back;
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->line, 0x234567u);
    EXPECT_EQ(back->access, 0xFF);
}

TEST(SymbolRecord, ReadTextsPointIntoTheTable) {
    LocalSymbol_FuncBody f("S", "f", nullptr, "int", "int", "", 1, 1, 0);
    Table t{&f};
    SymbolTableReadStream in(t.buffer.data(), t.buffer.size());
    auto back = readSymbol(in, true);
    ASSERT_NE(back, nullptr);
    const char* begin = reinterpret_cast<const char*>(t.buffer.data());
    const char* end = begin + t.buffer.size();
    const auto& b = as<LocalSymbol_FuncBase>(back);
    // Each view starts inside the table, and the byte right after it is the string's NUL as
    // written.
    for (std::string_view text : {b.name(), b.scope(), b.params()}) {
        EXPECT_GE(text.data(), begin);
        EXPECT_LT(text.data(), end);
        EXPECT_EQ(text.data()[text.size()], '\0');
    }
}

TEST(SymbolRecord, ReadSymbolAdvancesOrRewinds) {
    LocalSymbol_Var a("", "a", nullptr, "int", 1, 0);
    LocalSymbol_Var b("", "b", nullptr, "int", 2, 0);
    Table t{&a, &b};
    SymbolTableReadStream in(t.buffer.data(), t.buffer.size());
    // Passing false reads the first record without moving the stream; passing true moves past it.
    EXPECT_EQ(readSymbol(in, false)->name(), "a");
    EXPECT_EQ(in.position(), 0u);
    EXPECT_EQ(readSymbol(in, true)->name(), "a");
    EXPECT_EQ(readSymbol(in, true)->name(), "b");
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(t.buffer.recordCount(), 2u);
}

TEST(SymbolRecord, UnknownKindYieldsNoSymbolAndIterationGoesOn) {
    LocalSymbol_Var a("", "a", nullptr, "int", 1, 0);
    LocalSymbol_Var b("", "b", nullptr, "int", 2, 0);
    Table t{&a, &b};
    auto bytes = t.bytes();
    for (uint8_t kind : {20, 99, 255}) {
        // Byte 2 is the first record's kind byte. An unknown kind gives no symbol, but the stream
        // is not corrupt and the frame length still leads to the next record.
        bytes[2] = kind;
        SymbolTableReadStream in(bytes.data(), static_cast<uint32_t>(bytes.size()));
        EXPECT_EQ(readSymbol(in, true), nullptr);
        EXPECT_FALSE(in.corrupt());
        auto next = readSymbol(in, true);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->name(), "b");
    }
}

TEST(SymbolRecord, LpstrLengthForms) {
    struct Case {
        size_t length;
        std::vector<uint8_t> prefix;
    };
    // Lengths up to 253 take one byte. Marker 254 is followed by a little-endian 16-bit length up
    // to 65535, and marker 255 by a 32-bit one. For example, 300 = 0x012C is written 254, 0x2C,
    // 0x01, and 70000 = 0x00011170 is written 255, 0x70, 0x11, 0x01, 0x00.
    const Case cases[] = {
        {0, {0}},
        {253, {253}},
        {254, {254, 254, 0}},
        {300, {254, 0x2C, 0x01}},
        {65535, {254, 0xFF, 0xFF}},
        {65536, {255, 0x00, 0x00, 0x01, 0x00}},
        {70000, {255, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        SymbolBuffer buffer(false, 0, 1024);
        SymbolTableWriteStream out(buffer);
        std::string text(c.length, 'n');
        out.writeLpstr(text);
        // The buffer holds the prefix, the text and one trailing NUL.
        ASSERT_EQ(buffer.size(), c.prefix.size() + c.length + 1);
        EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), buffer.data()));
        EXPECT_EQ(buffer.data()[buffer.size() - 1], 0);
        SymbolTableReadStream in(buffer.data(), buffer.size());
        EXPECT_EQ(in.consumeLpstr(), text);
        EXPECT_TRUE(in.recordOk());
        EXPECT_TRUE(in.atEnd());
    }
}

TEST(SymbolRecord, LongNameUsesTheWordForm) {
    std::string name(300, 'x');
    LocalSymbol_Var v("", name, nullptr, "int", 1, 0);
    Table t{&v};
    auto bytes = t.bytes();
    // Byte 7 is the name's length prefix; 300 is over 253, so the 254 marker is used.
    EXPECT_EQ(bytes[7], 254);
    auto back = readOne(bytes, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->name(), name);
}

TEST(SymbolRecord, OverlongRecordIsTakenBack) {
    LocalSymbol_Var a("", "a", nullptr, "int", 1, 0);
    LocalSymbol_Macro big("BIG", nullptr, 2);
    // The record length field is two bytes, so a 70000-byte body cannot be framed. The failed
    // write must put the buffer size, the stream position and the record count back to their
    // values after the first record, and leave the stream usable for the next write.
    big.body = std::string(70000, 'x');
    SymbolBuffer buffer(true, 64, 64);
    SymbolTableWriteStream out(buffer);
    EXPECT_TRUE(writeSymbolRecord(out, a));
    uint32_t afterFirst = buffer.size();
    EXPECT_FALSE(writeSymbolRecord(out, big));
    EXPECT_EQ(buffer.size(), afterFirst);
    EXPECT_EQ(out.position(), afterFirst);
    EXPECT_EQ(buffer.recordCount(), 1u);
    EXPECT_TRUE(writeSymbolRecord(out, a));
    EXPECT_EQ(buffer.recordCount(), 2u);
}

TEST(SymbolRecord, CstrFieldsStopAtAnEmbeddedNul) {
    // A NUL inside a cstr field would make the reader misread every field
    // after it; the writer cuts the text there instead.
    LocalSymbol_Var v("", "v", nullptr, std::string_view("in\0t", 4), 1, 0);
    LocalSymbol_ClassBase c(3, "", "C", nullptr, 1, 0, std::string_view("a\0b", 3), "z");
    c.bases = {StringX(std::string_view("B\0C", 3))};
    RoundTrip rt_bv(v);
    auto& bv = rt_bv.back;
    ASSERT_NE(bv, nullptr);
    EXPECT_EQ(as<SimpleTypeLocalSymbol>(bv).type, "in");
    RoundTrip rt_bc(c);
    auto& bc = rt_bc.back;
    ASSERT_NE(bc, nullptr);
    const auto& k = as<LocalSymbol_ClassBase>(bc);
    EXPECT_EQ(k.bases, std::vector<StringX>{"B"});
    EXPECT_EQ(k.displaySuffix, "a");
    EXPECT_EQ(k.extraText, "z");
}

// Every way to cut a valid record short must be refused without reading past
// the bytes given (the sanitizer build checks the "without").
TEST(SymbolRecord, EveryTruncationIsRejected) {
    LocalSymbol_ClassBase c(3, "N", "K", nullptr, 40, 1, "s", "e");
    c.bases = {"B1", "B2"};
    LocalSymbol_Macro m("M", nullptr, 1);
    m.params = {"a"};
    m.body = "%0";
    LocalSymbol_FuncBody f("N", "f", nullptr, "int", "int\x83x\x82", "t", 3, 9, 2);
    LocalSymbol_Typedef t("", "T", nullptr, "int", 1, 0);
    for (const LocalSymbol* s : std::initializer_list<const LocalSymbol*>{&c, &m, &f, &t}) {
        SCOPED_TRACE(s->name());
        auto bytes = Table{s}.bytes();
        // Tries every prefix of the record, from empty up to one byte short, in two forms.
        for (size_t keep = 0; keep < bytes.size(); ++keep) {
            // A record whose frame says it is shorter than it was written.
            std::vector<uint8_t> shortFrame(bytes.begin(), bytes.begin() + keep);
            // With fewer than two bytes there is no length field to rewrite, so shortFrame equals
            // cut. Otherwise the low length byte gets keep and the high byte gets 0.
            if (keep >= 2) {
                shortFrame[0] = static_cast<uint8_t>(keep);
                shortFrame[1] = 0;
            }
            std::string error;
            EXPECT_EQ(readOne(shortFrame, &error), nullptr) << keep;
            EXPECT_NE(error, "") << keep;
            // A frame that claims more bytes than the table holds.
            std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + keep);
            EXPECT_EQ(readOne(cut, &error), nullptr) << keep;
            EXPECT_NE(error, "") << keep;
        }
    }
}

TEST(SymbolRecord, GarbledRecordsAreReportedWithTheirCause) {
    LocalSymbol_ClassBase c(3, "", "K", nullptr, 1, 0, "", "");
    c.bases = {"B"};
    LocalSymbol_Var v("", "v", nullptr, "int", 1, 0);
    auto classBytes = Table{&c}.bytes();
    auto varBytes = Table{&v}.bytes();
    struct Case {
        const char* why;
        std::vector<uint8_t> bytes;
        std::function<void(std::vector<uint8_t>&)> damage;
        std::string_view error;
    };
    // In the Var record, the name's length byte, 'v' and NUL sit at bytes 7 to 9 and the empty
    // scope at bytes 10 and 11. The type is the last field, so its NUL is the record's last byte.
    const Case cases[] = {
        {"zero length would never advance", varBytes, [](auto& b) { b[0] = 0, b[1] = 0; },
         "record length shorter than its header"},
        {"length past the table", varBytes, [](auto& b) { b[0] = 0xFF, b[1] = 0x7F; },
         "record runs past the end of the table"},
        {"name length past the record", varBytes, [](auto& b) { b[7] = 200; },
         "string runs past the end of the record"},
        {"name lacks its NUL", varBytes, [](auto& b) { b[9] = 'x'; }, "string not NUL-terminated"},
        {"huge u32 name length", varBytes,
         [](auto& b) {
             // Marker 255 reads bytes 8 to 11 as a 32-bit length. Three 0xFF bytes plus the
             // scope's NUL at byte 11 give 0x00FFFFFF, far past the record.
             b[7] = 255;
             b[8] = b[9] = b[10] = 0xFF;
         },
         "string runs past the end of the record"},
        {"type lacks its NUL", varBytes, [](auto& b) { b.back() = 'x'; },
         "string not NUL-terminated"},
        {"implausible base count", classBytes,
         [](auto& b) {
             // kind(2) rel(3..6) name 1,'K',0 (7..9) scope 0,0 (10,11) line (12..15) count (16..)
             b[16] = b[17] = b[18] = 0xFF;
             // Bytes 16 to 19 then read as a base count of 0x7FFFFFFF.
             b[19] = 0x7F;
         },
         "implausible base count"},
    };
    // Each case damages a fresh copy and expects no symbol and exactly its own error text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        auto bytes = c.bytes;
        c.damage(bytes);
        std::string error;
        EXPECT_EQ(readOne(bytes, &error), nullptr);
        EXPECT_EQ(error, c.error);
    }
}

TEST(SymbolRecord, BadFrameStopsTheStream) {
    LocalSymbol_Var a("", "a", nullptr, "int", 1, 0);
    LocalSymbol_Var b("", "b", nullptr, "int", 2, 0);
    auto bytes = Table{&a, &b}.bytes();
    // Byte 0 is the low byte of the first frame's length. A length of 1 leaves no length to skip
    // by, so the reader goes to the end and marks the stream corrupt.
    bytes[0] = 1; // shorter than the header
    SymbolTableReadStream in(bytes.data(), static_cast<uint32_t>(bytes.size()));
    EXPECT_EQ(readSymbol(in, true), nullptr);
    EXPECT_TRUE(in.atEnd());
    EXPECT_TRUE(in.corrupt());
}

TEST(SymbolRecord, BadPayloadInAGoodFrameSkipsToTheNextRecord) {
    LocalSymbol_Var a("", "a", nullptr, "int", 1, 0);
    LocalSymbol_Var b("", "b", nullptr, "int", 2, 0);
    auto bytes = Table{&a, &b}.bytes();
    // The frame length is still valid, so after the bad payload the reader uses it to reach record
    // b.
    bytes[7] = 100; // name length past the record
    SymbolTableReadStream in(bytes.data(), static_cast<uint32_t>(bytes.size()));
    EXPECT_EQ(readSymbol(in, true), nullptr);
    EXPECT_TRUE(in.corrupt());
    auto next = readSymbol(in, true);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->name(), "b");
}

TEST(SymbolBuffer, GrowsInStepsAndShrinksToSize) {
    SymbolBuffer b(false, 0, 1024);
    std::vector<uint8_t> bytes(3000, 7);
    // A 10-byte write leaves the capacity at 1024.
    b.writeAt(bytes.data(), 0, 10);
    EXPECT_EQ(b.capacity(), 1024u);
    b.writeAt(bytes.data(), 10, 3000); // 1024 + 1024 * (3000 / 1024 + 1)
    EXPECT_EQ(b.capacity(), 1024u + 3 * 1024u);
    EXPECT_EQ(b.size(), 3010u);
    b.writeAt(bytes.data(), 9000, 4); // past the old end: still fits afterwards
    EXPECT_GE(b.capacity(), 9004u);
    EXPECT_EQ(b.size(), 9004u);
    // patchAt writes four bytes, so -1 sets bytes 0 to 3 to 0xFF and leaves byte 4 as written.
    b.patchAt(0, -1);
    EXPECT_EQ(b.data()[0], 0xFF);
    EXPECT_EQ(b.data()[3], 0xFF);
    EXPECT_EQ(b.data()[4], 7);
    // Shrinking to the size drops the spare capacity but keeps the contents.
    b.shrinkTo(b.size());
    EXPECT_EQ(b.capacity(), 9004u);
    EXPECT_EQ(b.data()[9003], 7);
}

} // namespace
