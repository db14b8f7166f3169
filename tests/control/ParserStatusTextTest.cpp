/*
 * Checks ParserStatusText::update(parsing, ms). It returns Show once parsing has run strictly more
 * than 2000 ms, Clear when parsing stops after the text was shown, and Keep otherwise.
 */
#include "control/ParserStatusText.h"

#include <gtest/gtest.h>

namespace {

TEST(ParserStatusText, ShowsOnlyAfterTwoSecondsOfParsing) {
    ParserStatusText status;
    EXPECT_EQ(status.update(true, 1000), ParserStatusText::Keep);
    // Parsing began at 1000 ms, so 3000 ms is exactly 2000 ms of parsing, which is not enough to
    // show.
    EXPECT_EQ(status.update(true, 3000), ParserStatusText::Keep); // exactly 2000 ms
    EXPECT_EQ(status.update(true, 3001), ParserStatusText::Show);
    EXPECT_EQ(status.update(true, 3100), ParserStatusText::Keep);
    EXPECT_EQ(status.update(false, 3200), ParserStatusText::Clear);
    EXPECT_EQ(status.update(false, 3300), ParserStatusText::Keep);
    // A short burst shows nothing and clears nothing.
    EXPECT_EQ(status.update(true, 5000), ParserStatusText::Keep);
    EXPECT_EQ(status.update(true, 6900), ParserStatusText::Keep);
    EXPECT_EQ(status.update(false, 7000), ParserStatusText::Keep);
    EXPECT_FALSE(status.shown());
}

} // namespace
