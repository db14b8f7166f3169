/*
 * Tests BinArchive's encodings on top of FileBinStream, the buffered file stream, and then the
 * section that LocalSymbolDatabase saves and loads through them. The archive writes integers
 * little-endian and strings as a 32-bit length, the bytes, and a terminating NUL. Malformed input
 * is sorted into StreamOverrunException when the data runs out and StreamBadFormatException when
 * it is inconsistent. The stream tests mix reads, writes and seeks across its read-ahead and write
 * buffer. The section tests save a three-symbol sample and check its header, a round trip, and
 * that every truncated or corrupted copy either loads or throws while leaving the target database
 * unchanged.
 */
#include "symbols/BinArchive.h"
#include "core/StreamException.h"
#include "symbols/LocalSymbolDatabase.h"
#include "symbols/model/LocalSymbolContainer.h"
#include "symbols/model/LocalSymbols.h"

#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

TEST(BinArchive, EncodingsByteForByte) {
    TempFolder dir;
    StringX path = dir.file("a.bin");
    {
        FileBinStream stream(path, FileBinStream::kCreate);
        ASSERT_TRUE(stream.open());
        // The archive is scoped to this block; the end of the block destroys the stream, and the
        // file is read back only after that.
        BinArchive out(stream);
        out.writeByte(0xAB);
        out.writeBool(true);
        out.writeBool(false);
        out.writeInt32(-2);
        out.writeString("ab");
        out.writeString(StringX());
        out.writeBytes("xyz", 3);
    }
    // 0xAB, bool 1, bool 0, -2 as FE FF FF FF, then "ab" as length 2, 'a', 'b', NUL. The empty
    // string follows as length 0 plus a NUL, then the three raw bytes with no framing. That makes
    // 22 bytes.
    EXPECT_EQ(TempFolder::readBytes(path),
              (std::vector<uint8_t>{0xAB, 1,   0, 0xFE, 0xFF, 0xFF, 0xFF, 2, 0,   0,   0,
                                    'a',  'b', 0, 0,    0,    0,    0,    0, 'x', 'y', 'z'}));
    FileBinStream stream(path, FileBinStream::kRead);
    ASSERT_TRUE(stream.open());
    BinArchive in(stream);
    EXPECT_EQ(in.readByte(), 0xAB);
    EXPECT_TRUE(in.readBool());
    EXPECT_FALSE(in.readBool());
    EXPECT_EQ(in.readInt32(), -2);
    StringX text;
    in.readString(text);
    EXPECT_EQ(text, "ab");
    in.readString(text);
    EXPECT_EQ(text, "");
    char raw[3];
    in.readBytes(raw, 3);
    EXPECT_EQ(std::string(raw, 3), "xyz");
    // The position is 22, the file's size, so the next byte read overruns.
    EXPECT_EQ(in.getPosition(), 22);
    EXPECT_THROW(in.readByte(), StreamOverrunException);
    // Offset 7 is where the length field of "ab" begins (1 + 1 + 1 + 4 bytes before it), so the
    // string decodes again.
    in.seek(7);
    in.readString(text);
    EXPECT_EQ(text, "ab");
}

TEST(BinArchive, BadStringsThrowTheirException) {
    TempFolder dir;
    StringX path = dir.file("s.bin");
    struct Case {
        const char* why;
        std::vector<uint8_t> bytes;
        bool overrun; // else bad format
        std::string_view text;
    };
    // A length of -1 is the only negative length accepted, and it reads as empty. A length that
    // reaches past the file, or a length field cut short, is an overrun. A length below -1, or a
    // missing NUL after the bytes, is a bad format.
    const Case cases[] = {
        {"length -1 reads as empty", {0xFF, 0xFF, 0xFF, 0xFF}, false, ""},
        {"huge length ends at the end of the file", {0xFF, 0xFF, 0xFF, 0x7F, 'a', 0}, true, ""},
        {"length below -1", {0xFE, 0xFF, 0xFF, 0xFF}, false, ""},
        {"missing terminator", {1, 0, 0, 0, 'a', 'b'}, false, ""},
        {"short length field", {1, 0}, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TempFolder::writeBytes(path, c.bytes);
        FileBinStream stream(path, FileBinStream::kRead);
        ASSERT_TRUE(stream.open());
        BinArchive in(stream);
        StringX text;
        // Compares pointers, not text: only the first case is read successfully, and every other
        // case must throw.
        if (c.why == cases[0].why) {
            in.readString(text);
            EXPECT_EQ(text, c.text);
        } else if (c.overrun) {
            EXPECT_THROW(in.readString(text), StreamOverrunException);
        } else {
            EXPECT_THROW(in.readString(text), StreamBadFormatException);
        }
    }
}

TEST(FileBinStream, OpenFailsForAMissingFileAndClosedStreamsThrow) {
    TempFolder dir;
    FileBinStream missing(dir.file("none"), FileBinStream::kRead);
    EXPECT_FALSE(missing.open());
    EXPECT_FALSE(missing.isOpen());
    char c;
    // Reading from or seeking on a stream that never opened throws the overrun exception.
    EXPECT_THROW(missing.read(&c, 1), StreamOverrunException);
    EXPECT_THROW(missing.seek(0), StreamOverrunException);
    // Neither flush nor close may throw on a closed stream.
    missing.flush(); // nothing to do while closed
    missing.close();
}

// Reads, writes and seeks mixed on one stream see one consistent file, also
// across the stream's read-ahead and write buffer.
TEST(FileBinStream, MixedReadsWritesAndSeeks) {
    TempFolder dir;
    StringX path = dir.file("rw.bin");
    TempFolder::writeBytes(path, {'a', 'b', 'c', 'd', 'e', 'f'});
    FileBinStream s(path, FileBinStream::kReadWrite);
    ASSERT_TRUE(s.open());
    char two[2];
    s.seek(2);
    s.read(two, 2);
    EXPECT_EQ(std::string(two, 2), "cd");
    EXPECT_EQ(s.getPosition(), 4);
    // The write goes to the logical position even though the stream had already read ahead past
    // it.
    s.write("XY", 2); // lands at 4 although 4 and 5 were read ahead
    EXPECT_EQ(s.getPosition(), 6);
    // Writing one byte past the old end of six bytes makes the file seven bytes long.
    s.write("Z", 1);
    s.seek(1);
    s.read(two, 2);
    EXPECT_EQ(std::string(two, 2), "bc");
    s.seek(5);
    char rest[2];
    s.read(rest, 2);
    // Reading at 5 returns 'Y' and 'Z', so written data is visible to reads before any flush.
    EXPECT_EQ(std::string(rest, 2), "YZ");
    // Position 7 is the end, so even one more byte overruns.
    EXPECT_THROW(s.read(rest, 1), StreamOverrunException);
    s.flush();
    s.close();
    EXPECT_EQ(TempFolder::readBytes(path),
              (std::vector<uint8_t>{'a', 'b', 'c', 'd', 'X', 'Y', 'Z'}));
}

TEST(FileBinStream, LargeWritesAndReadsCrossTheBuffer) {
    TempFolder dir;
    StringX path = dir.file("big.bin");
    std::vector<uint8_t> bytes(200000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 7);
    {
        FileBinStream out(path, FileBinStream::kCreate);
        ASSERT_TRUE(out.open());
        // A one-byte write first means the large write starts with a partly filled buffer.
        out.write(bytes.data(), 1);
        out.write(bytes.data() + 1, static_cast<int32_t>(bytes.size() - 1));
        EXPECT_EQ(out.getPosition(), 200000);
    }
    EXPECT_EQ(TempFolder::readBytes(path), bytes);
    FileBinStream in(path, FileBinStream::kRead);
    ASSERT_TRUE(in.open());
    std::vector<uint8_t> back(bytes.size());
    in.seek(70000); // outside the first read-ahead
    in.read(back.data(), 10);
    EXPECT_TRUE(std::equal(back.begin(), back.begin() + 10, bytes.begin() + 70000));
    in.seek(0);
    // The whole file is read in one call, which is larger than any single read-ahead.
    in.read(back.data(), static_cast<int32_t>(back.size()));
    EXPECT_EQ(back, bytes);
}

// A namespace N holding a variable v and a static function f. Both register with the namespace, so
// N has two children.
struct Sample {
    LocalSymbolContainer symbols;
    Sample() {
        auto* ns = symbols.add(std::make_unique<LocalSymbol_Namespace>("", "N", nullptr, 1));
        auto* v = symbols.add(std::make_unique<LocalSymbol_Var>("N", "v", ns, "int", 2, 0));
        v->registerWithParent();
        // Its signature text is kept byte for byte in the saved record.
        auto f = std::make_unique<LocalSymbol_FuncBody>("N", "f", ns, "int", "int\x83x\x82", "", 3,
                                                        5, 0);
        f->isStatic = true;
        symbols.add(std::move(f))->registerWithParent();
    }
};

// The stream is closed before the file is read so that any buffered bytes are on disk; the raw
// bytes are returned.
std::vector<uint8_t> savedSection(const LocalSymbolDatabase& db, const StringX& path) {
    FileBinStream stream(path, FileBinStream::kCreate);
    EXPECT_TRUE(stream.open());
    BinArchive out(stream);
    db.save(out);
    stream.close();
    return TempFolder::readBytes(path);
}

TEST(LocalSymbolDatabaseSection, SaveThenLoadGivesEqualTables) {
    TempFolder dir;
    Sample s;
    LocalSymbolDatabase db;
    db.store(s.symbols);
    StringX path = dir.file("db.bin");
    auto bytes = savedSection(db, path);
    // version, then the symbol table's buffer header
    ASSERT_GE(bytes.size(), 22u);
    // The first two bytes must each be 1; the damage test below shows that load rejects any other
    // value there.
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], 1);
    EXPECT_EQ(bytes[2], 1); // framed
    EXPECT_EQ(bytes[3], 3); // record count

    FileBinStream stream(path, FileBinStream::kRead);
    ASSERT_TRUE(stream.open());
    BinArchive in(stream);
    LocalSymbolDatabase back;
    int owner = 0;
    // The owner is an arbitrary pointer that the test only compares with what owner() returns.
    back.load(in, reinterpret_cast<ProjectFile*>(&owner));
    EXPECT_EQ(back.owner(), reinterpret_cast<ProjectFile*>(&owner));
    EXPECT_EQ(back.recordCount(), 3u);
    auto same = [](const SymbolBuffer& a, const SymbolBuffer& b) {
        return a.size() == b.size() && std::equal(a.data(), a.data() + a.size(), b.data());
    };
    EXPECT_TRUE(same(back.symbolTable(), db.symbolTable()));
    EXPECT_TRUE(same(back.relationsTable(), db.relationsTable()));
    // s.symbols[2] is f, whose record offset store() set; its static flag must survive the round
    // trip.
    auto f = back.readSymbol(s.symbols[2]->recordOffset);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(dynamic_cast<LocalSymbol_FuncBase&>(*f).isStatic);
    // Its parent is the namespace, which was stored first and so sits at record offset 0.
    EXPECT_EQ(f->parentOffset, 0);
}

// Every cut and every flipped byte of a saved section either loads or throws
// one of the stream exceptions, and a failed load leaves the database alone.
TEST(LocalSymbolDatabaseSection, DamagedSectionsThrowAndLeaveTheDatabase) {
    TempFolder dir;
    Sample s;
    LocalSymbolDatabase db;
    db.store(s.symbols);
    StringX path = dir.file("db.bin");
    const auto bytes = savedSection(db, path);
    // Loads the given bytes into a database that already holds the sample's three records. It
    // returns true only when both load and loadAll succeed; on a stream exception the record count
    // must still be 3, so a failed load changes nothing.
    auto tryLoad = [&](const std::vector<uint8_t>& damaged) {
        TempFolder::writeBytes(path, damaged);
        FileBinStream stream(path, FileBinStream::kRead);
        EXPECT_TRUE(stream.open());
        BinArchive in(stream);
        LocalSymbolDatabase target;
        target.store(s.symbols);
        try {
            target.load(in, nullptr);
            LocalSymbolContainer all;
            target.loadAll(all);
            return true;
        } catch (const StreamException&) {
            EXPECT_EQ(target.recordCount(), 3u);
            return false;
        }
    };
    // Every strict prefix of the section, down to an empty file, must fail to load.
    for (size_t keep = 0; keep < bytes.size(); ++keep)
        EXPECT_FALSE(tryLoad(std::vector<uint8_t>(bytes.begin(), bytes.begin() + keep))) << keep;
    for (size_t i = 0; i < bytes.size(); ++i) {
        auto damaged = bytes;
        damaged[i] ^= 0x5A;
        // For flipped bytes either outcome is allowed; what counts is that any exception is a
        // StreamException and the database stays intact.
        tryLoad(damaged);
    }
    // The version bytes are checked.
    for (size_t at : {size_t(0), size_t(1)}) {
        auto damaged = bytes;
        damaged[at] = 2;
        EXPECT_FALSE(tryLoad(damaged));
    }
}

} // namespace
