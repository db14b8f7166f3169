#include "core/SpareBlock.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// A size of its own, so that no other code of the test program shares the slot.
using Spare = SpareBlock<12345>;

TEST(SpareBlock, HandsTheLastBlockGivenToTheNextTaker) {
    std::unique_ptr<char[]> a = Spare::take();
    std::unique_ptr<char[]> b = Spare::take();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a.get(), b.get());
    char* first = a.get();
    Spare::give(std::move(a));
    Spare::give(std::move(b)); // one is kept; this one is freed
    std::unique_ptr<char[]> again = Spare::take();
    EXPECT_EQ(again.get(), first);
    EXPECT_NE(Spare::take().get(), first); // the slot is empty again
    Spare::give(std::move(again));
}

TEST(SpareBlock, EachThreadKeepsItsOwn) {
    std::unique_ptr<char[]> mine = Spare::take();
    char* kept = mine.get();
    Spare::give(std::move(mine));
    char* other = nullptr;
    std::thread([&] { other = Spare::take().get(); }).join();
    EXPECT_NE(other, kept);
    EXPECT_EQ(Spare::take().get(), kept);
}

} // namespace
