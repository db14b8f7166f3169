/*
 * Tests the token stream over a lexer: prime loads the first token, current and peek(n) give the
 * token at the position or n places after it, advance moves on, and a bookmark lets the stream
 * return to where it was set. Past EndOfFile current is null, and advance and peek throw
 * StreamOverrunException. Without a bookmark, token objects are reused, which the recycling test
 * bounds through tokenObjectCount.
 */
#include "LexHelpers.h"

#include "core/StreamException.h"

#include <gtest/gtest.h>

using namespace TokenKindCPP;

namespace {

TEST(LexerTokenStream, EmptyFileEndsAfterOneEndOfFile) {
    LexerTokenStreamCPP s(makeLexer(""));
    s.prime();
    ASSERT_NE(s.current(), nullptr);
    EXPECT_EQ(s.current()->kind, EndOfFile);
    EXPECT_THROW(s.peek(1), StreamOverrunException);
    s.advance();
    EXPECT_EQ(s.current(), nullptr);
    EXPECT_THROW(s.advance(), StreamOverrunException);
    EXPECT_THROW(s.peek(1), StreamOverrunException);
}

// On "a b c", peek(3) is EndOfFile and peek(4) throws, so EndOfFile is the farthest token peek
// reaches; peeking leaves current at a.
TEST(LexerTokenStream, PeekLooksAheadWithoutMoving) {
    LexerTokenStreamCPP s(makeLexer("a b c"));
    s.prime();
    EXPECT_EQ(s.peek(2)->text, "c");
    EXPECT_EQ(s.peek(3)->kind, EndOfFile);
    EXPECT_THROW(s.peek(4), StreamOverrunException);
    EXPECT_EQ(s.current()->text, "a");
    EXPECT_EQ(s.peek(1)->text, "b");
    s.advance();
    EXPECT_EQ(s.current()->text, "b");
    s.advance();
    EXPECT_EQ(s.current()->text, "c");
}

// The bookmark is set at a; the four tokens read after it keep their objects, so the rewind hands
// back the same pointers and also clears the bookmark.
TEST(LexerTokenStream, RewindToBookmarkReadsTheSameTokensAgain) {
    LexerTokenStreamCPP s(makeLexer("x a b c d e"));
    s.prime();
    s.advance(); // a
    s.setBookmark();
    std::vector<const TokenCPP*> seen;
    for (int i = 0; i < 4; ++i) {
        seen.push_back(s.current());
        s.advance();
    }
    // Tokens read while the bookmark is set are distinct objects, still intact.
    EXPECT_EQ(s.current()->text, "e");
    s.rewindToBookmark();
    EXPECT_FALSE(s.hasBookmark());
    const char* expected[] = {"a", "b", "c", "d"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.current(), seen[static_cast<size_t>(i)]);
        EXPECT_EQ(s.current()->text, expected[i]);
        s.advance();
    }
    EXPECT_EQ(s.current()->text, "e");
    s.advance();
    EXPECT_EQ(s.current()->kind, EndOfFile);
}

// clearBookmark drops the saved position, so the later rewind leaves the stream at b.
TEST(LexerTokenStream, ClearedBookmarkDoesNotRewind) {
    LexerTokenStreamCPP s(makeLexer("a b"));
    s.prime();
    s.setBookmark();
    s.advance();
    s.clearBookmark();
    s.rewindToBookmark();
    EXPECT_EQ(s.current()->text, "b");
}

// 10000 names and EndOfFile make 10001 tokens; even with a peek every hundred tokens, no more than
// three token objects may exist.
TEST(LexerTokenStream, TokenObjectsAreRecycledWithoutABookmark) {
    std::string text;
    for (int i = 0; i < 10000; ++i)
        text += "tok" + std::to_string(i) + " ";
    LexerTokenStreamCPP s(makeLexer(text));
    size_t count = 0;
    for (s.prime(); s.current(); s.advance()) {
        if (count % 100 == 0 && s.current()->kind != EndOfFile)
            s.peek(1); // look-ahead costs objects only while it is pending
        ++count;
    }
    EXPECT_EQ(count, 10001u);
    EXPECT_LE(s.lexer().tokenObjectCount(), 3u);
}

// A second prime goes back to a, the first token the bookmark still holds.
TEST(LexerTokenStream, PrimeRewindsToTheFirstCachedToken) {
    LexerTokenStreamCPP s(makeLexer("a b"));
    s.prime();
    s.setBookmark();
    s.advance();
    s.prime();
    EXPECT_EQ(s.current()->text, "a");
}

} // namespace
