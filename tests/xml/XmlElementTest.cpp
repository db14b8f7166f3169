/*
 * Tests XmlElement lookup, iteration, text and writing on the small tree that sample builds. Each
 * find call returns null when nothing matches, while the matching get call throws an exception
 * from the BadXmlException family; getChildWith also logs a warning, which LogCapture collects
 * here. Names and values are matched exactly and case-sensitively, and attribute values are
 * compared in their plain form.
 */
#include "xml/XmlElement.h"
#include "core/CharOutputStream.h"
#include "common/LogCapture.h"
#include "xml/XmlException.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// <r><File RelativePath="a.cpp"/><Filter Name="x&y"/><File Name="b"/><File RelativePath="c.h"/></r>
std::unique_ptr<XmlElement> sample() {
    // The children are added in the order shown in the comment above, and the tests index
    // children() by that order.
    auto root = std::make_unique<XmlElement>("r");
    root->emplaceChild("File").emplaceAttribute("RelativePath", "a.cpp");
    root->emplaceChild("Filter").emplaceAttribute("Name", "x&y");
    root->emplaceChild("File").emplaceAttribute("Name", "b");
    root->emplaceChild("File").emplaceAttribute("RelativePath", "c.h");
    return root;
}

// Each part that is given narrows the search, and the first child in order that meets all of them
// is returned. "File" alone gives kids[0]; adding the attribute "Name" skips to kids[2]. A value
// given without an attribute name is ignored, so the case with only "c.h" matches the first child.
TEST(XmlElement, FindChildWithChecksWhatIsGiven) {
    auto root = sample();
    const auto& kids = root->children();
    using std::nullopt;
    struct Case {
        std::optional<std::string_view> child, attribute, value;
        const XmlElement* expected;
    } cases[] = {
        {"File", nullopt, nullopt, kids[0].get()},
        {"File", "Name", nullopt, kids[2].get()},
        {"File", "RelativePath", "c.h", kids[3].get()},
        {nullopt, "Name", "x&y", kids[1].get()}, // compared with the plain value
        {nullopt, "Name", "x&amp;y", nullptr},
        {nullopt, nullopt, "c.h", kids[0].get()}, // a value alone says nothing
        {"File", "RelativePath", "C.H", nullptr}, // case counts
        {"Missing", nullopt, nullopt, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(root->findChildWith(c.child, c.attribute, c.value), c.expected);
}

// Each warning spells out what was asked for. An attribute or value that was not given is printed
// as <DO_NOT_CARE>.
TEST(XmlElement, GetChildWithLogsWhatWasMissing) {
    auto root = sample();
    LogCapture log;
    EXPECT_THROW(root->getChildWith("File", "Name", "z"), BadXmlElementException);
    EXPECT_THROW(root->getChildWith("Folder", std::nullopt, std::nullopt), BadXmlElementException);
    EXPECT_NE(log.text().find("[Warning, "), std::string::npos) << log.text();
    for (const char* line : {"]: XML Child element 'File' with attribute 'Name' equal to 'z' was "
                             "not found.\n",
                             "]: XML Child element 'Folder' with attribute '<DO_NOT_CARE>' equal "
                             "to '<DO_NOT_CARE>' was not found.\n"})
        EXPECT_NE(log.text().find(line), std::string::npos) << log.text();
    // Found means nothing logged.
    std::string before = log.text();
    // A successful getChildWith returns a reference to the child object that children() holds, and
    // it leaves the log text unchanged.
    EXPECT_EQ(&root->getChildWith("Filter", "Name", "x&y"), root->children()[1].get());
    EXPECT_EQ(log.text(), before);
}

// getChild and getAttribute throw in exactly the cases where findChild and findAttribute return
// null.
TEST(XmlElement, GetRaisesWhereFindGivesNothing) {
    auto root = sample();
    EXPECT_EQ(root->findChild("Filter"), root->children()[1].get());
    EXPECT_EQ(root->findChild("filter"), nullptr);
    EXPECT_THROW(root->getChild("filter"), BadXmlElementException);
    EXPECT_EQ(root->getChild("File").getAttribute("RelativePath").getValue(), "a.cpp");
    EXPECT_EQ(root->getChild("File").findAttribute("Name"), nullptr);
    EXPECT_THROW(root->getChild("File").getAttribute("Name"), BadXmlAttributeException);
    // Both are caught as the family's base.
    EXPECT_THROW(root->getChild("x"), BadXmlException);
    EXPECT_THROW(root->getAttribute("x"), BadXmlException);
}

TEST(XmlElement, IteratorsVisitChildrenInOrder) {
    auto root = sample();
    // names drives any iterator through first, isDone and next, and then checks that current() is
    // null once the iteration is done.
    auto names = [](XmlElementIterator& it) {
        std::string seen;
        for (it.first(); !it.isDone(); it.next())
            seen += std::string(it.current()->getName().view()) + ",";
        EXPECT_EQ(it.current(), nullptr);
        return seen;
    };
    XmlElementIterator_AllChildren all(*root);
    EXPECT_EQ(names(all), "File,Filter,File,File,");

    std::unique_ptr<XmlElementIterator> files;
    {
        std::string name = "File"; // the iterator keeps its own copy
        // The match iterator is used after the string it was built from has gone out of scope.
        files = root->newMatchChildrenIterator(name);
    }
    std::string paths;
    for (files->first(); !files->isDone(); files->next())
        paths += files->current()->findAttribute("RelativePath") ? "p" : "-";
    EXPECT_EQ(paths, "p-p");

    auto none = root->newMatchChildrenIterator("Nothing");
    none->first();
    EXPECT_TRUE(none->isDone());
    // For an element with no children, the iterator is done straight after first().
    XmlElement leaf("leaf");
    XmlElementIterator_AllChildren empty(leaf);
    empty.first();
    EXPECT_TRUE(empty.isDone());
}

// getText is null until text is set, and a second setText replaces the text rather than adding to
// it.
TEST(XmlElement, SetTextReplacesTheText) {
    XmlElement element("e");
    EXPECT_EQ(element.getText(), nullptr);
    element.setText("one");
    element.setText("two");
    EXPECT_EQ(element.getText()->view(), "two");
}

// The writer puts each child on its own line, three spaces deeper per level. An element with
// neither children nor text is written as a self-closing tag, and text stays between its tags on
// the tag's line. The integer attribute is written as its decimal text.
TEST(XmlElement, WriterIndentsChildrenAndKeepsTextOnTheTagLine) {
    XmlElement root("root");
    root.emplaceAttribute("ver", "1.01");
    root.emplaceChild("leaf").setText("some text");
    XmlElement& mid = root.emplaceChild("mid");
    mid.emplaceChild("deep").emplaceAttribute("n", 3);
    StringX target;
    StringXCharOutputStream out(target);
    out.Open();
    root.write(out);
    out.Close();
    EXPECT_EQ(target.view(), "<root ver=\"1.01\">\n"
                             "   <leaf>some text</leaf>\n"
                             "   <mid>\n"
                             "      <deep n=\"3\"/>\n"
                             "   </mid>\n"
                             "</root>\n");
}

} // namespace
