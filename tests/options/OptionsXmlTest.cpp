/*
 * Checks xmlRootIs, which reports whether the head of a document opens with the named root
 * element. The passing heads put declarations, comments, a doctype, processing instructions or
 * whitespace before the root. The failing ones are cut short, name a longer or different element,
 * or are not XML at all.
 */
#include "options/OptionsXml.h"

#include <gtest/gtest.h>

namespace {

TEST(OptionsXml, RootIsFoundAfterWhatMayPrecedeIt) {
    // The expected results need the whole name to match. A longer name such as the X case fails,
    // and so does a head that stops right after the name.
    const struct {
        std::string_view head;
        bool isOptions;
    } cases[] = {
        {"<QorGlobalOptions ver=\"1.01\">", true},
        {"<QorGlobalOptions/>", true},
        {"<QorGlobalOptions>", true},
        {"\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<QorGlobalOptions\r\n ver=\"1\">", true},
        {"<!-- saved by hand -->\n<!DOCTYPE x>\n<?pi?>\n  <QorGlobalOptions\t>", true},
        {"<QorGlobalOptionsX>", false},
        {"<QorWorkspace ver=\"0.01\"/>", false},
        {"<QorGlobalOptions", false}, // cut before the name ends
        {"<!-- never closed <QorGlobalOptions>", false},
        {"int main() {}\n", false},
        {"", false},
    };
    // Each head is streamed into the failure message, so a failing case names itself.
    for (const auto& c : cases)
        EXPECT_EQ(xmlRootIs(c.head, "QorGlobalOptions"), c.isOptions) << c.head;
}

} // namespace
