// Checksums, checked regions and leased mappings: the pieces that let a
// reader use stored bytes where they lie without trusting them blindly.
#include "core/CheckedBytes.h"
#include "core/Checksum.h"
#include "core/FileError.h"
#include "core/MappedFile.h"

#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

std::string pattern(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + i / 7) & 0xff);
    return bytes;
}

std::vector<uint64_t> blockSums(const std::string& bytes) {
    std::vector<uint64_t> sums;
    for (size_t at = 0; at < bytes.size(); at += CheckedBytes::kBlockSize)
        sums.push_back(
            checksum64(bytes.data() + at, std::min(CheckedBytes::kBlockSize, bytes.size() - at)));
    return sums;
}

} // namespace

TEST(Checksum, EveryByteAndTheLengthCount) {
    const std::string bytes = pattern(1000);
    const uint64_t sum = checksum64(bytes.data(), bytes.size());
    EXPECT_EQ(sum, checksum64(bytes.data(), bytes.size()));
    // One flipped bit anywhere (in each of the stride, word and byte tails)
    // changes the sum; so does a zero byte more or less.
    for (size_t at : {0ul, 31ul, 500ul, 990ul, 999ul}) {
        std::string flipped = bytes;
        flipped[at] ^= 0x10;
        EXPECT_NE(checksum64(flipped.data(), flipped.size()), sum) << at;
    }
    const std::string zeros(64, '\0');
    EXPECT_NE(checksum64(zeros.data(), 63), checksum64(zeros.data(), 64));
    EXPECT_NE(checksum64(zeros.data(), 0), checksum64(zeros.data(), 1));
}

TEST(CheckedBytes, ProvesOnlyTheBlocksReadAndRefusesDamage) {
    std::string bytes = pattern(5 * CheckedBytes::kBlockSize + 100);
    const std::vector<uint64_t> sums = blockSums(bytes);
    bytes[3 * CheckedBytes::kBlockSize + 7] ^= 1; // damage in block 3
    CheckedBytes region(bytes.data(), bytes.size(), sums);

    EXPECT_NO_THROW(region.require(bytes.data() + 10, 20));
    EXPECT_EQ(region.checkedBlocks(), 1u);
    // A range over two blocks proves both; the short last block is whole.
    EXPECT_NO_THROW(region.require(bytes.data() + CheckedBytes::kBlockSize - 4, 8));
    EXPECT_NO_THROW(region.require(bytes.data() + bytes.size() - 1, 1));
    EXPECT_EQ(region.checkedBlocks(), 3u);
    EXPECT_THROW(region.require(bytes.data() + 3 * CheckedBytes::kBlockSize, 1),
                 DamagedBytesException);
    EXPECT_THROW(region.require(bytes.data() + 3 * CheckedBytes::kBlockSize - 1, 2),
                 DamagedBytesException);
    // Outside the region, or past its end.
    EXPECT_THROW(region.require(bytes.data() + bytes.size(), 1), DamagedBytesException);
    EXPECT_THROW(region.require(bytes.data() + bytes.size() - 2, 4), DamagedBytesException);
    EXPECT_FALSE(region.checkAll());

    // Too few sums leave the tail unprovable.
    const std::string sound = pattern(3 * CheckedBytes::kBlockSize);
    const std::vector<uint64_t> all = blockSums(sound);
    CheckedBytes shortTable(sound.data(), sound.size(), std::span(all).first(2));
    EXPECT_NO_THROW(shortTable.require(sound.data(), 1));
    EXPECT_THROW(shortTable.require(sound.data() + sound.size() - 1, 1), DamagedBytesException);
    CheckedBytes whole(sound.data(), sound.size(), all);
    EXPECT_TRUE(whole.checkAll());
}

TEST(MappedFile, OpensRegularFilesOnlyAndSaysWhy) {
    TempFolder dir;
    int error = 0;
    EXPECT_EQ(MappedFile::open(dir.folder() + "none", {}, &error), nullptr);
    EXPECT_EQ(error, ENOENT);
    const std::string fifo = dir.folder() + "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(MappedFile::open(fifo, {}, &error), nullptr); // never waits for a writer
    EXPECT_EQ(error, kNotRegularFile);
    EXPECT_EQ(MappedFile::open(dir.folder(), {}, &error), nullptr);
    EXPECT_EQ(error, kNotRegularFile);

    const auto empty = MappedFile::open(dir.write("empty", ""), {}, &error);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->size(), 0u);
    EXPECT_EQ(empty->data(), nullptr);
}

// Another program that cuts the file short or writes over it while it is
// mapped changes nothing the reader sees, is not held up for the lease break
// time, and the file then holds what it wrote.
TEST(MappedFile, BytesStayWhatTheyWereWhileOthersTruncateOrOverwrite) {
    TempFolder dir;
    const std::string bytes = pattern(3 * 1024 * 1024 + 5);
    // Shell redirection truncates; python writes into the file in place.
    const std::string changes[] = {
        ": > ",
        "python3 -c 'import sys; f=open(sys.argv[1],\"r+b\"); f.truncate(100)' ",
        "python3 -c 'import sys; f=open(sys.argv[1],\"r+b\"); f.seek(4000); f.write(bytes(9000))' ",
    };
    for (const std::string& change : changes) {
        for (bool inPlace : {true, false}) {
            const std::string path = dir.write("data", bytes);
            const auto file = MappedFile::open(path, {.mapInPlace = inPlace}, nullptr);
            ASSERT_NE(file, nullptr);
            EXPECT_EQ(file->mappedInPlace(), inPlace);
            ASSERT_EQ(file->size(), bytes.size());
            const auto start = std::chrono::steady_clock::now();
            const std::string command = change + path;
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20))
                << "held up until the lease broke";
            EXPECT_FALSE(file->mappedInPlace());
            EXPECT_EQ(std::string_view(file->data(), file->size()), bytes) << command;
            MappedFile::Identity now;
            ASSERT_TRUE(MappedFile::identify(path, now));
            EXPECT_NE(now, file->identity()) << command;
        }
    }
}

// Replacing the file (a new one renamed over it) leaves the mapping alone:
// it still shows the old file, which keeps its lease.
TEST(MappedFile, ReplacedFileKeepsTheOldBytes) {
    TempFolder dir;
    const std::string path = dir.write("data", pattern(10000));
    const auto file = MappedFile::open(path, {}, nullptr);
    ASSERT_NE(file, nullptr);
    const std::string other = dir.write("other", "new");
    ASSERT_EQ(std::rename(other.c_str(), path.c_str()), 0);
    EXPECT_TRUE(file->mappedInPlace());
    EXPECT_EQ(std::string_view(file->data(), file->size()), pattern(10000));
}

// Pages given back are read again from the file, and a range outside the
// mapping is ignored.
TEST(MappedFile, DroppedPagesReadBackTheSameBytes) {
    TempFolder dir;
    const std::string bytes = pattern(5 * 4096 + 100);
    const auto file = MappedFile::open(dir.write("data", bytes), {}, nullptr);
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(file->mappedInPlace());
    ASSERT_EQ(std::string_view(file->data(), file->size()), bytes);
    file->dropPages(file->data() + 10, file->data() + file->size());
    file->dropPages(file->data() - 4096, file->data() + 4096); // not inside: nothing
    EXPECT_EQ(std::string_view(file->data(), file->size()), bytes);
}
