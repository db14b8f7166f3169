/*
 * Tests TextBuffer storage. It allocates nothing until its characters are asked for, then grows by
 * doubling or, when built from a text, in steps of 32. It also appends text, integers and line
 * ends.
 */
#include "core/TextBuffer.h"

#include <gtest/gtest.h>

TEST(TextBuffer, NeverAllocatedBufferGivesEmptyText) {
    TextBuffer b;
    EXPECT_EQ(b.capacity(), 0u);
    EXPECT_STREQ(b.chars(), "");
    EXPECT_EQ(b.capacity(), 32u);
}

TEST(TextBuffer, GrowthFollowsStepOrDoubling) {
    struct Case {
        bool fromText; // step 32 when built from a text, 0 for a log line
        size_t length;
        size_t capacity;
    };
    // Capacity covers the length plus a terminator: 128 needs 129, which doubling reaches as 256
    // but the step reaches as 160.
    const Case cases[] = {
        {false, 31, 32}, {false, 32, 64}, {false, 100, 128}, {false, 128, 256},
        {true, 31, 32},  {true, 32, 64},  {true, 100, 128},  {true, 128, 160},
    };
    for (const Case& c : cases) {
        std::string text(c.length, 'x');
        TextBuffer b = c.fromText ? TextBuffer(text) : TextBuffer();
        if (!c.fromText)
            b.append(text);
        EXPECT_EQ(b.capacity(), c.capacity) << c.fromText << " " << c.length;
        EXPECT_EQ(b.view(), text);
    }
}

TEST(TextBuffer, IntegersAndLineEnds) {
    TextBuffer b;
    b.append("index: ").appendInt(-12).append(" out").appendEndOfLine();
    EXPECT_STREQ(b.chars(), "index: -12 out\n");
}
