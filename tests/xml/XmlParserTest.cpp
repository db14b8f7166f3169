/*
 * Tests parseXml on a strict subset of XML and on a tolerant syntax meant for files that other
 * programs write. The helpers parse and written wrap strings in character streams, so a round trip
 * is parse, write, parse and write again. A rejected document gives a null tree and can fill an
 * XmlParseError with a line, a column and a reason. A document cut short gives back what was read
 * before the cut. Nesting depth is capped at XmlMaxDepth. XmlProgressGuard throws if too many
 * steps pass without a token being read.
 */
#include "xml/XmlParser.h"
#include "core/CharInputStream.h"
#include "core/CharOutputStream.h"

#include <gtest/gtest.h>
#include <string>

namespace {

std::unique_ptr<XmlElement> parse(std::string_view text) {
    StringXCharInputStream in(text);
    return parseXml(in);
}

// The stream is opened before writing and closed before the text is copied out of target.
std::string written(const XmlElement& element) {
    StringX target;
    StringXCharOutputStream out(target);
    out.Open();
    element.write(out);
    out.Close();
    return target.str();
}

// The declaration and the comments are dropped, and blanks around attributes are dropped too. The
// source's own indentation is replaced by the writer's, three spaces per level. Text keeps its
// trailing blanks. Text that follows a child in a mixed element is written on its own line. The
// note value, stored as "a&amp;b<p>c", reads back as "a&b\r\nc" and is written back in its stored
// form.
TEST(XmlParser, ReadsTheSubsetAndWritesItBackIndented) {
    auto root = parse("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                      "<!-- a comment with <tags> and - dashes -->\n"
                      "<Root ver=\"1.01\" note=\"a&amp;b<p>c\">\n"
                      "\t<Empty/>\n"
                      "  <Named  first = \"1\" second=\"\" />\n"
                      "  <Text>hello world  </Text>\n"
                      "  <Outer><!-- inside --><Inner x=\"y\"/>tail text</Outer>\n"
                      "  <Number>1.5</Number>\n"
                      "</Root>\n");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getAttribute("note").getValue(), "a&b\r\nc");
    EXPECT_EQ(root->getChild("Text").getText()->view(), "hello world  ");
    EXPECT_EQ(root->getChild("Number").getText()->view(), "1.5");
    EXPECT_FALSE(root->getChild("Empty").getText());
    EXPECT_EQ(written(*root), "<Root ver=\"1.01\" note=\"a&amp;b<p>c\">\n"
                              "   <Empty/>\n"
                              "   <Named first=\"1\" second=\"\"/>\n"
                              "   <Text>hello world  </Text>\n"
                              "   <Outer>\n"
                              "      <Inner x=\"y\"/>\n"
                              "      tail text\n"
                              "   </Outer>\n"
                              "   <Number>1.5</Number>\n"
                              "</Root>\n");
    // What the writer produces reads back to the same tree.
    EXPECT_EQ(written(*parse(written(*root))), written(*root));
}

// An element with no children, attributes or text is written as "<a/>" followed by a newline.
TEST(XmlParser, EmptyElementRoundTrips) {
    auto root = parse("<a/>");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getName().view(), "a");
    EXPECT_TRUE(root->children().empty() && root->attributes().empty() && !root->getText());
    EXPECT_EQ(written(*root), "<a/>\n");
}

TEST(XmlParser, RejectsWhatBreaksTheGrammar) {
    const char* rejected[] = {
        "<a>x<b/>y</a>",             // two text pieces in one element
        "<a>\"quoted\"</a>",         // text starting with a quote
        "<!DOCTYPE x><a/>",          // no declarations but <?xml
        "<?other?><a/>",             //
        "<a><b></a>",                // mismatched closing tag
        "</a>",                      // closing with nothing open
        "text<a/>",                  // text outside any element
        "<a b></a>",                 // attribute without a value
        "<a b=c/>",                  // unquoted value
        "<a b=\"x\ny\"/>",           // line break inside a quoted value
        "<1a/>",                     // name starting with a digit
        "<a>=</a>",                  // content starting with a token of its own
        "<a></ a x>",                //
        "<a>line one\nline two</a>", // text is one line
    };
    // Each of these gives a null tree rather than the elements read before the error.
    for (const char* text : rejected)
        EXPECT_FALSE(parse(text)) << text;
    // Blanks between tokens are free, and text may start with a digit.
    EXPECT_TRUE(parse("< a / >"));
    EXPECT_TRUE(parse("<a>2nd</a>"));
}

TEST(XmlParser, RejectionsSayWhereAndWhy) {
    struct Case {
        const char* text;
        int line, column;
        const char* reason;
    };
    const Case cases[] = {
        {"<a>\n  <b>\n</a>", 3, 3, "</b> expected"},
        {"<a>x<b/>y</a>", 1, 9, "a second text in <a>"},
        {"<Root>\r\n  <Item name=value/>", 2, 14, "quoted value expected for the attribute name"},
        {"<a b></a>", 1, 5, "'=' expected after the attribute b"},
        {"<a b=\"x\ny\"/>", 1, 8, "line break inside a quoted value"},
        {"<!-- note -->\n<1a/>", 2, 2, "element name expected"},
        {"<a></ a x>", 1, 9, "'>' expected"},
        {"text<a/>", 1, 1, "text outside the root element"},
        {"</a>", 1, 2, "element name expected"},
        {"<a/ x>", 1, 5, "'>' expected"},
        {"", 1, 1, "no element"},
        {"\n<!-- only a comment -->", 2, 24, "no element"},
    };
    for (const Case& c : cases) {
        StringXCharInputStream in(c.text);
        XmlParseError error;
        EXPECT_FALSE(parseXml(in, &error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_EQ(error.column, c.column) << c.text;
        EXPECT_EQ(error.reason, c.reason) << c.text;
    }
    // XmlMaxDepth + 1 opening tags are 3 columns each, so the last tag starts at column
    // XmlMaxDepth*3+1, and the error points at its name one column later.
    std::string deep;
    for (size_t i = 0; i <= XmlMaxDepth; ++i)
        deep += "<a>";
    StringXCharInputStream in(deep);
    XmlParseError error;
    EXPECT_FALSE(parseXml(in, &error));
    EXPECT_EQ(error.column, int(XmlMaxDepth * 3 + 2));
    EXPECT_EQ(error.reason, "elements nest more than 1000 deep");
}

// Blank input, a lone comment or a lone declaration each give no tree at all.
TEST(XmlParser, NothingToReadGivesNothing) {
    for (const char* text : {"", "   \n\t", "<!-- only a comment -->", "<?xml version=\"1.0\"?>"})
        EXPECT_FALSE(parse(text)) << text;
}

// A cut keeps every element whose name was finished and every attribute whose closing quote was
// read. At cut 7 the input ends inside "1", so x is dropped; at cut 8 the quote is included and x
// is kept. Text that is only partly read is dropped, as at cut 24. A cut that loses only the final
// '>' still gives the whole tree.
TEST(XmlParser, TruncatedDocumentKeepsWhatWasRead) {
    const std::string document = "<a x=\"1\"><b><c y=\"2\"/>text</b><d/></a>";
    struct Case {
        size_t cut;          // bytes kept
        const char* written; // the tree that comes back, or null for none
    } cases[] = {
        {2, nullptr},  // "<a": the name was not finished
        {3, "<a/>\n"}, // "<a ": element a, nothing else
        {7, "<a/>\n"}, // inside the attribute value
        {8, "<a x=\"1\"/>\n"},
        {12, "<a x=\"1\">\n   <b/>\n</a>\n"},
        {24, "<a x=\"1\">\n   <b>\n      <c y=\"2\"/>\n   </b>\n</a>\n"}, // in "text"
        {document.size() - 1, "<a x=\"1\">\n   <b>\n      <c y=\"2\"/>\n      text\n   </b>\n"
                              "   <d/>\n</a>\n"},
    };
    for (const Case& c : cases) {
        auto root = parse(document.substr(0, c.cut));
        if (!c.written) {
            EXPECT_FALSE(root) << c.cut;
            continue;
        }
        ASSERT_TRUE(root) << c.cut;
        EXPECT_EQ(written(*root), c.written) << c.cut;
    }
    // No cut point makes the parser fail in any other way.
    for (size_t cut = 0; cut <= document.size(); ++cut)
        parse(document.substr(0, cut));
}

// Parsing stops at the end of the root element, so later elements and stray text, even an
// unmatched quote, are never looked at.
TEST(XmlParser, IgnoresWhatFollowsTheRoot) {
    auto root = parse("<a/><b/> trailing \" text");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getName().view(), "a");
}

// tokenRead resets the count, so three full rounds of MaxSteps steps pass. The step after another
// MaxSteps throws.
TEST(XmlParser, ProgressGuardCountsStepsSinceTheLastToken) {
    XmlProgressGuard guard;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < XmlProgressGuard::MaxSteps; ++i)
            guard.step();
        guard.tokenRead();
    }
    for (int i = 0; i < XmlProgressGuard::MaxSteps; ++i)
        guard.step();
    EXPECT_THROW(guard.step(), XmlParserException_InternalParserError);
}

TEST(XmlParser, LongDocumentsNeverTripTheGuard) {
    // Many steps in one element and many elements: every token read starts
    // the count again.
    std::string text = "<a";
    for (int i = 0; i < 200; ++i)
        text += " n" + std::to_string(i) + "=\"v\"";
    text += ">";
    for (int i = 0; i < 500; ++i)
        text += "<b/>";
    text += "</a>";
    // The text holds 200 attributes and 500 children, and each token read resets the guard's
    // count.
    auto root = parse(text);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->attributes().size(), 200u);
    EXPECT_EQ(root->children().size(), 500u);
}

TEST(XmlParser, NestingIsBounded) {
    auto nested = [](size_t depth) {
        std::string text;
        for (size_t i = 0; i < depth; ++i)
            text += "<e>";
        for (size_t i = 0; i < depth; ++i)
            text += "</e>";
        return text;
    };
    // Exactly XmlMaxDepth levels parse, and one level more is rejected.
    EXPECT_TRUE(parse(nested(XmlMaxDepth)));
    EXPECT_FALSE(parse(nested(XmlMaxDepth + 1)));
}

// The stream has been started and advanced twice, yet the name is still read whole as "a".
TEST(XmlParser, ReadsFromTheStartOfAStreamAlreadyRead) {
    StringXCharInputStream in("<a/>");
    in.Start();
    in.Advance();
    in.Advance();
    auto root = parseXml(in);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getName().view(), "a");
}

} // namespace

namespace {

// parseTolerant is parse with XmlSyntax::Tolerant in place of the default.
std::unique_ptr<XmlElement> parseTolerant(std::string_view text) {
    StringXCharInputStream in(text);
    return parseXml(in, XmlSyntax::Tolerant);
}

} // namespace

// What IDE-written project files hold and the system's own files never do:
// the strict syntax rejects each, the tolerant one reads it.
TEST(XmlParser, TolerantSyntaxReadsWhatOtherProgramsWrite) {
    // Each case checks the stored form of the value. Under the tolerant syntax a line break inside
    // a value is kept as the raw CRLF or LF rather than turned into <p>, &quot; stays escaped, and
    // double quotes inside a single-quoted value are kept as they stand.
    struct Case {
        const char* what;
        std::string text;
        const char* attribute; // on the root; its stored value as expected
        const char* value;
    };
    const Case cases[] = {
        {"byte-order mark", "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<P a=\"1\"/>", "a", "1"},
        {"line break in a value, kept",
         "<P CommandLine=\"ml /c &quot;$(InputPath)&quot;\r\n\"\nOutputs=\"x\"/>", "CommandLine",
         "ml /c &quot;$(InputPath)&quot;\r\n"},
        {"LF-only break", "<P a=\"one\ntwo\"/>", "a", "one\ntwo"},
        {"single quotes", "<P a='say \"hi\"'/>", "a", "say \"hi\""},
        {"name with - . :", "<P xml:lang=\"en\" b-c.d=\"2\"/>", "b-c.d", "2"},
        {"processing instruction", "<?target data?><P a=\"1\"/>", "a", "1"},
        {"document type", "<!DOCTYPE P [ <!ENTITY e \"x\"> ]>\n<P a=\"1\"/>", "a", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(parse(c.text)) << "the strict syntax stays strict";
        std::unique_ptr<XmlElement> root = parseTolerant(c.text);
        ASSERT_TRUE(root);
        EXPECT_EQ(root->getName().view(), "P");
        const XmlAttribute* attribute = root->findAttribute(c.attribute);
        ASSERT_TRUE(attribute);
        EXPECT_EQ(attribute->getEscapedValue().view(), c.value);
    }
}

// The tolerance does not cover mismatched tags, two texts in one element, unquoted values, a
// repeated byte-order mark, a CDATA section, or input that is not markup at all.
TEST(XmlParser, TolerantSyntaxStillRejectsWhatIsNotXml) {
    for (std::string_view text :
         {std::string_view("Microsoft Visual Studio Solution File, Format Version 9.00\r\n"),
          std::string_view("<a><b></a>"), std::string_view("<a>x<b/>y</a>"),
          std::string_view("\xEF\xBB\xBF\xEF\xBB\xBF<a/>"), std::string_view("<a b=c/>"),
          std::string_view("<![CDATA[x]]><a/>")}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parseTolerant(text));
    }
    // A value left open runs to the end of the input: the elements opened
    // so far, without the attribute.
    auto cut = parseTolerant("<a><b c=\"never closed\n<d/></a>");
    // The open value swallows "<d/></a>", so a ends up with its one child b, and b has no
    // attributes.
    ASSERT_TRUE(cut);
    ASSERT_EQ(cut->children().size(), 1u);
    EXPECT_TRUE(cut->children()[0]->attributes().empty());
}
