/*
 * Tests the buffered character stream on in-memory strings and on files. Start rewinds and fills
 * the buffer, Current and Peek look without moving, Advance steps one byte, and Read copies
 * blocks; looking or stepping past the end throws StreamOverrunException. CountingStream counts
 * ReadRaw calls, which shows when a Peek near the buffer's end moves the rest forward and reads
 * more. Sources come from pattern, whose 23-byte cycle makes a byte taken from the wrong offset
 * unequal to the expected one. The file tests also check which paths open and which error code
 * each failed open reports.
 */
#include "core/CharInputStream.h"
#include "core/FileError.h"

#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <sys/stat.h>

namespace {

// A source of known bytes: byte i is 'a' + i % 23, so any misplaced byte shows.
std::string pattern(size_t size) {
    // The string is sized first and then overwritten, so its length is exactly size, also for
    // zero; i = 0 gives 'a', i = 22 gives 'w' and i = 23 starts over at 'a'.
    std::string text(size, ' ');
    for (size_t i = 0; i < size; ++i)
        text[i] = char('a' + i % 23);
    return text;
}

// Counts ReadRaw calls and can hand out fewer bytes than asked for.
class CountingStream : public StringXCharInputStream {
public:
    using StringXCharInputStream::StringXCharInputStream;
    // Public so the tests can compare refill counts; it is still zero until Start triggers the
    // first read.
    int reads = 0;

protected:
    // Counts before delegating, so a call that returns no bytes still counts; the uint16_t count
    // caps one call at 65535 bytes.
    uint16_t ReadRaw(char* destination, uint16_t maximum) override {
        ++reads;
        return StringXCharInputStream::ReadRaw(destination, maximum);
    }
};

// Drains the stream using the overrun thrown by Current as the only end signal. Start comes first,
// so a second call on a stream already read to its end rewinds and reads it all again.
std::string readAll(CharInputStream& in) {
    std::string out;
    in.Start();
    for (;;) {
        try {
            out += in.Current();
        } catch (const StreamOverrunException&) {
            return out;
        }
        // Reached only after Current succeeded, so Advance is never called while at the end.
        in.Advance();
    }
}

} // namespace

// For "ab", Peek(n) counts from the current position, so only 0 and 1 are valid at the start;
// stepping onto position 2, one past the last byte, is allowed, but from there Current, Peek(0)
// and another Advance all throw.
TEST(CharInputStream, ReadsTextAndStopsAtTheEnd) {
    StringXCharInputStream in("ab");
    in.Start();
    EXPECT_EQ(in.Current(), 'a');
    EXPECT_EQ(in.Peek(0), 'a');
    EXPECT_EQ(in.Peek(1), 'b');
    EXPECT_THROW(in.Peek(2), StreamOverrunException);
    in.Advance();
    EXPECT_EQ(in.Current(), 'b');
    in.Advance(); // onto the end is allowed
    EXPECT_THROW(in.Current(), StreamOverrunException);
    EXPECT_THROW(in.Peek(0), StreamOverrunException);
    EXPECT_THROW(in.Advance(), StreamOverrunException);
    EXPECT_THROW(in.Current(), StreamOverrunException); // a failed step stays at the end
    in.Start();                                         // rewinds
    EXPECT_EQ(in.Current(), 'a');
}

// An empty source is at its end straight after Start, with no byte to look at.
TEST(CharInputStream, EmptySourceIsAtTheEndAtOnce) {
    StringXCharInputStream in("");
    in.Start();
    EXPECT_THROW(in.Current(), StreamOverrunException);
    EXPECT_THROW(in.Peek(0), StreamOverrunException);
}

// A 64999-byte source fits in the first fill, so Start makes exactly one ReadRaw call and a Peek
// at the last byte needs no further read.
TEST(CharInputStream, SmallSourceIsReadByOneCall) {
    CountingStream in(pattern(64999));
    in.Start();
    EXPECT_EQ(in.reads, 1);
    EXPECT_EQ(in.Peek(64998), pattern(64999).back());
}

// After BufferSize - 1 advances the position is on the last buffered byte, so Peek(1) must move
// that byte to the front and read the remaining 100 bytes.
TEST(CharInputStream, PeekAtTheBufferBoundaryCompactsAndRefills) {
    const std::string text = pattern(CharInputStream::BufferSize + 100);
    CountingStream in(text);
    in.Start();
    for (int i = 0; i < CharInputStream::BufferSize - 1; ++i)
        in.Advance();
    // Only the last buffered byte is left: looking one further must read more.
    EXPECT_EQ(in.Current(), text[CharInputStream::BufferSize - 1]);
    EXPECT_EQ(in.Peek(1), text[CharInputStream::BufferSize]);
    // One read from Start and one from the refill forced by Peek(1).
    EXPECT_EQ(in.reads, 2);
    // The position is BufferSize - 1, so Peek(100) lands on BufferSize + 99, the last byte, and
    // Peek(101) lies one past it.
    EXPECT_EQ(in.Peek(100), text.back());
    EXPECT_THROW(in.Peek(101), StreamOverrunException); // the true end of the source
    // Walks the 101 bytes from BufferSize - 1 to the end, checking that moving bytes forward kept
    // every offset right.
    for (int i = 0; i <= 100; ++i) {
        EXPECT_EQ(in.Current(), text[CharInputStream::BufferSize - 1 + i]) << i;
        in.Advance();
    }
    EXPECT_THROW(in.Current(), StreamOverrunException);
}

// The source is 2 * BufferSize + 123 bytes, so the block sizes end before, on and across refill
// points; a block of size + 10 gets the whole source in a single short call.
TEST(CharInputStream, ReadCopiesBlocksAcrossRefillsAndStopsShortAtTheEnd) {
    const std::string text = pattern(2 * CharInputStream::BufferSize + 123);
    // Block sizes that end before, on and across the buffer boundary.
    for (size_t block : {size_t(1), size_t(4096), size_t(CharInputStream::BufferSize),
                         size_t(CharInputStream::BufferSize + 1), text.size() + 10}) {
        StringXCharInputStream in(text);
        in.Start();
        std::string out;
        std::string chunk(block, '\0');
        for (;;) {
            size_t n = in.Read(chunk.data(), block);
            out.append(chunk, 0, n);
            // A short count is the end signal; with one-byte blocks the last call returns 0, which
            // is still less than 1.
            if (n < block)
                break;
        }
        EXPECT_EQ(out, text) << block;
        // At the end Read returns 0 instead of throwing, while Current does throw.
        EXPECT_EQ(in.Read(chunk.data(), block), 0u) << block;
        EXPECT_THROW(in.Current(), StreamOverrunException) << block;
    }
}

// From position BufferSize - 10, Peek(20) looks past the buffer and forces a refill; Read must
// then start at the current position, leaving size - (BufferSize - 10) = 60 bytes, so asking for
// 100 returns 60.
TEST(CharInputStream, ReadContinuesWhereAdvanceAndPeekLeft) {
    const std::string text = pattern(CharInputStream::BufferSize + 50);
    StringXCharInputStream in(text);
    in.Start();
    for (int i = 0; i < CharInputStream::BufferSize - 10; ++i)
        in.Advance();
    EXPECT_EQ(in.Peek(20), text[CharInputStream::BufferSize + 10]); // compacts the buffer
    std::string rest(100, '\0');
    ASSERT_EQ(in.Read(rest.data(), rest.size()), 60u);
    EXPECT_EQ(rest.substr(0, 60), text.substr(CharInputStream::BufferSize - 10));
}

// A file of 3 * BufferSize + 7 bytes needs several refills. After one readAll, the second pass
// peeks at every position i with i % BufferSize == BufferSize - 1 (the last byte of each
// buffer-sized stretch) and at every 9973rd position.
TEST(FileCharInputStream, ReadsAFileLargerThanTheBufferAcrossRefills) {
    TempFolder temp;
    const std::string text = pattern(3 * CharInputStream::BufferSize + 7);
    std::string path = temp.write("big.cpp", text);
    FileCharInputStream in(path);
    ASSERT_TRUE(in.isOpen());
    EXPECT_EQ(readAll(in), text);

    // Peek across each refill boundary, from a position Advance reached.
    in.Start();
    // Stops one short of the last byte so Peek(1) always has a byte to find; the position ends on
    // the last byte.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (i % CharInputStream::BufferSize == CharInputStream::BufferSize - 1 || i % 9973 == 0) {
            ASSERT_EQ(in.Peek(1), text[i + 1]) << i;
        }
        ASSERT_EQ(in.Current(), text[i]) << i;
        in.Advance();
    }
    EXPECT_EQ(in.Current(), text.back());
    // From the last byte, Peek(1) points one past the end of the file.
    EXPECT_THROW(in.Peek(1), StreamOverrunException);
}

// Sizes 0, 1, block - 1, block, block + 1 and 2 * block; each file is read twice to show that
// Start also rewinds a file source, refills included.
TEST(FileCharInputStream, ReadsFilesOfSizesAroundTheBufferBoundaryWhole) {
    TempFolder temp;
    const size_t block = CharInputStream::BufferSize;
    for (size_t size : {size_t(0), size_t(1), block - 1, block, block + 1, 2 * block}) {
        const std::string text = pattern(size);
        FileCharInputStream in(temp.write("f" + std::to_string(size) + ".h", text));
        ASSERT_TRUE(in.isOpen()) << size;
        EXPECT_EQ(readAll(in), text) << size;
        EXPECT_EQ(readAll(in), text) << size; // again after the rewind of Start()
    }
}

// Each path maps to 0 when it must open, to the errno value of a failed open, or to
// kNotRegularFile for paths that exist but are not regular files. A stream that failed to open
// must still behave as an empty source.
TEST(FileCharInputStream, OnlyRegularFilesOpenAndTheRestSayWhy) {
    // A FIFO without a writer would stall a blocking open for ever; a device
    // such as /dev/zero would read without end.
    TempFolder temp;
    temp.write("a.cpp", "int x;");
    const std::string fifo = temp.folder() + "pipe.h";
    // Creates the FIFO with mode 0600; no process writes to it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        int error;
    };
    const Case cases[] = {
        {temp.folder() + "a.cpp", 0},
        {temp.folder() + "none.cpp", ENOENT},
        {temp.folder() + "a.cpp/x", ENOTDIR},
        {temp.folder(), EISDIR},
        {fifo, kNotRegularFile},
        {"/dev/zero", kNotRegularFile},
    };
    for (const Case& c : cases) {
        FileCharInputStream in(c.path);
        // isOpen must be true exactly for the cases with no error code.
        EXPECT_EQ(in.isOpen(), c.error == 0) << c.path;
        EXPECT_EQ(in.error(), c.error) << c.path;
        if (c.error != 0) {
            EXPECT_EQ(readAll(in), "") << c.path;
        }
    }
    EXPECT_EQ(fileErrorText(ENOENT), "No such file or directory");
    EXPECT_EQ(fileErrorText(kNotRegularFile), "not a regular file");
}

// The file exists as Src/Parser.cpp; these spellings differ in letter case and use a backslash as
// the separator, and each must still open it and read its content.
TEST(FileCharInputStream, OpensAPathWrittenInAnotherCase) {
    TempFolder temp;
    temp.write("Src/Parser.cpp", "int x;");
    for (const std::string& written :
         {temp.folder() + "src/parser.CPP", temp.folder() + "SRC\\Parser.cpp"}) {
        FileCharInputStream in(written);
        EXPECT_TRUE(in.isOpen()) << written;
        EXPECT_EQ(readAll(in), "int x;");
    }
}
