/*
 * Tests how XmlAttribute turns plain text into a one-line stored form and back again. Plain text
 * given to the constructor is escaped: line breaks become <p> and markup characters become
 * entities. getValue reverses this. A third constructor argument of true takes text that is
 * already in stored form; it is kept as given and read back with only the entities the class
 * recognises.
 */
#include "xml/XmlAttribute.h"

#include <gtest/gtest.h>

namespace {

// Each case traces one string through both directions. For example "a\r\nb\nc" is stored as
// "a<p>b<p>c": both CRLF and a lone LF become <p>, a lone CR is dropped, and every <p> reads back
// as CRLF. valueEquals accepts the read-back value, not the original.
TEST(XmlAttribute, EscapesToOneLineAndReadsBack) {
    struct Case {
        std::string_view plain;
        std::string_view stored;
        std::string_view readBack;
    } cases[] = {
        {"\n<", "<p>&lt;", "\r\n<"},
        {"a\r\nb\nc", "a<p>b<p>c", "a\r\nb\r\nc"},
        {"lone\rreturn", "lonereturn", "lonereturn"},
        {"\"q\" & <t> >", "&quot;q&quot; &amp; &lt;t&gt; &gt;", "\"q\" & <t> >"},
        {"&amp;", "&amp;amp;", "&amp;"},
        {"<p>", "&lt;p&gt;", "<p>"},
        {"plain \x86 bytes", "plain \x86 bytes", "plain \x86 bytes"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        XmlAttribute attribute("n", c.plain);
        EXPECT_EQ(attribute.getEscapedValue().view(), c.stored) << c.plain;
        EXPECT_EQ(attribute.getValue(), c.readBack) << c.plain;
        EXPECT_TRUE(attribute.valueEquals(c.readBack)) << c.plain;
        // What reads back is stable: storing it again gives the same form.
        XmlAttribute again("n", attribute.getValue());
        EXPECT_EQ(again.getEscapedValue().view(), c.stored) << c.plain;
    }
}

// Stored text given with the true flag is kept byte for byte. Only complete forms are unescaped:
// "<p" without its closing bracket, &apos;, an unknown entity, or an & with no semicolon stay as
// they are. Unescaping goes one level deep, so "&amp;lt;" reads as "&lt;".
TEST(XmlAttribute, UnescapesOnlyWhatItKnows) {
    struct Case {
        std::string_view stored;
        std::string_view plain;
    } cases[] = {
        {"&unknown; & &amp", "&unknown; & &amp"},
        {"<b> <p <p>", "<b> <p \r\n"},
        {"&amp;lt;", "&lt;"},
        {"&quot;&apos;", "\"&apos;"},
        {"a&", "a&"},
    };
    for (const Case& c : cases) {
        XmlAttribute attribute("n", c.stored, true);
        EXPECT_EQ(attribute.getEscapedValue().view(), c.stored);
        EXPECT_EQ(attribute.getValue(), c.plain) << c.stored;
        EXPECT_TRUE(attribute.valueEquals(c.plain)) << c.stored;
        // valueEquals compares the whole value, so neither a longer nor a shorter string matches.
        EXPECT_FALSE(attribute.valueEquals(std::string(c.plain) + "x")) << c.stored;
        EXPECT_FALSE(attribute.valueEquals(c.plain.substr(1))) << c.stored;
    }
}

// Integer constructors write decimal text, including an unsigned value beyond the int range, and
// bool constructors write true or false.
TEST(XmlAttribute, NumbersAndFlagsAreWrittenAsText) {
    EXPECT_EQ(XmlAttribute("n", -42).getValue(), "-42");
    EXPECT_EQ(XmlAttribute("n", 4000000000u).getValue(), "4000000000");
    EXPECT_EQ(XmlAttribute("n", true).getValue(), "true");
    EXPECT_EQ(XmlAttribute("n", false).getValue(), "false");
    // A string literal is a text, not a flag.
    EXPECT_EQ(XmlAttribute("n", "1.01").getValue(), "1.01");

    // setValue replaces the number with text and escapes it just as the constructor does.
    XmlAttribute attribute("n", 1);
    attribute.setValue("x\ny");
    EXPECT_EQ(attribute.getEscapedValue().view(), "x<p>y");
}

} // namespace
