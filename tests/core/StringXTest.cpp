#include "core/StringX.h"

#include <gtest/gtest.h>

namespace {

// assign takes any view, one into the string itself included, at every
// length either side of the inline buffer.
TEST(StringX, AssignFromItsOwnBytes) {
    for (size_t length : {size_t(1), size_t(5), size_t(15), size_t(16), size_t(40), size_t(200)}) {
        std::string text;
        for (size_t i = 0; i < length; ++i)
            text += char('a' + i % 26);
        StringX s(text);
        s.assign(s.view().substr(1));
        EXPECT_EQ(s.view(), text.substr(1)) << length;
        s = StringX(text);
        s.assign(s.view().substr(0, length / 2));
        EXPECT_EQ(s.view(), text.substr(0, length / 2)) << length;
        s = StringX(text);
        s.assign(s.view());
        EXPECT_EQ(s.view(), text) << length;
        StringX other("x");
        other.assign(s.view());
        EXPECT_EQ(other.view(), text) << length;
    }
}

} // namespace
