/*
 * Checks how a tree item turns markup into display text and style marks, and how type-ahead
 * decides whether a keystroke continues the current search or starts a new one. In the markup, a
 * backquote followed by a code character leaves no text and puts a mark with that code at the
 * current text position; a doubled backquote gives one literal backquote, and a lone backquote at
 * the end is dropped. The plain length is the length of the text before the first mark, or the
 * whole text when there is no mark. Type-ahead measures the pause between keystrokes in
 * milliseconds, even across a wrap of the tick counter.
 */
#include "ui/tree/LiteTreeItem.h"
#include "ui/tree/LiteTreeTypeAhead.h"

#include <gtest/gtest.h>

TEST(LiteTreeItem, MarkupBecomesTextAndStyleMarks) {
    struct Case {
        const char* markup;
        const char* text;
        std::vector<std::pair<char, int>> marks;
        size_t plain;
    };
    const Case cases[] = {
        {"Draw", "Draw", {}, 4},
        {"Draw`1  -  Shape", "Draw  -  Shape", {{'1', 4}}, 4},
        {"a``b", "a`b", {}, 3},
        {"``1", "`1", {}, 2},
        {"`1grey", "grey", {{'1', 0}}, 0},
        {"a`1b`2c", "abc", {{'1', 1}, {'2', 2}}, 1},
        {"trailing`", "trailing", {}, 8},
        {"", "", {}, 0},
    };
    for (const Case& c : cases) {
        LiteTreeItem item;
        // The icon is set before setText and checked afterwards, so setText must leave it
        // unchanged.
        item.icon = 5;
        item.setText(c.markup);
        EXPECT_EQ(item.text, c.text) << c.markup;
        std::vector<std::pair<char, int>> marks;
        for (const LiteTreeStyleMark& m : item.styleMarks)
            marks.emplace_back(m.code, m.position);
        EXPECT_EQ(marks, c.marks) << c.markup;
        EXPECT_EQ(item.plainLength(), c.plain) << c.markup;
        EXPECT_EQ(item.icon, 5);
    }
}

TEST(LiteTreeTypeAhead, APauseOfMoreThanOneAndAHalfSecondsStartsAgain) {
    LiteTreeTypeAhead typed;
    // type returns true when the keystroke starts a new search.
    EXPECT_TRUE(typed.type("s", 1000));
    EXPECT_FALSE(typed.type("h", 2500)); // exactly 1500 ms later: still the same search
    EXPECT_EQ(typed.buffer(), "sh");
    // 4001 - 2500 = 1501 ms, one more than the limit, so the buffer restarts with "x".
    EXPECT_TRUE(typed.type("x", 4001)); // 1501 ms later: a new search
    EXPECT_EQ(typed.buffer(), "x");
    // After clear, even a keystroke 1 ms later starts a new search.
    typed.clear();
    EXPECT_TRUE(typed.type("a", 4002));
}

TEST(LiteTreeTypeAhead, TheTickCounterWrappingIsNoPause) {
    LiteTreeTypeAhead typed;
    typed.type("a", 0xFFFFFF00u);
    // 0x00000100 - 0xFFFFFF00 taken modulo 2^32 is 0x200, 512 ms, within the limit.
    EXPECT_FALSE(typed.type("b", 0x00000100u)); // 512 ms later across the wrap
    EXPECT_EQ(typed.buffer(), "ab");
}
