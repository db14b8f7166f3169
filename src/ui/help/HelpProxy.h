// HelpProxy: opens the product's help topics.
//
// The topics are HTML pages in the help folder of the program folder
// (AppProperties::GetHelpFolder), opened with the desktop's handler for the
// file (xdg-open, started with an argument list). Each operation tells
// whether the page could be handed over; when not, a Warning is logged and
// nothing else is shown:
//
//   HelpProxy help(properties);
//   if (!help.ShowQuickReference())
//       ...   // "Error opening Help file Qorvane Quick Reference Guide. ..."
#pragma once

#include "core/StringX.h"

#include <string_view>

class AppProperties;

class HelpProxy {
public:
    static constexpr std::string_view kContentsPage = "index.html";
    static constexpr std::string_view kKeybindingsPage = "keybindings.html";
    static constexpr std::string_view kQuickReferencePage = "quick-reference.html";
    static constexpr std::string_view kWhatsNewPage = "whats-new.html";

    // Borrows the properties, whose folders must be found (Init) before a
    // topic is shown.
    explicit HelpProxy(const AppProperties& properties) : properties_(properties) {}

    bool ShowHelpContents();
    bool ShowDefaultKeybindings();
    bool ShowQuickReference();
    bool ShowWhatsNew();

    // The full path of a page.
    StringX pagePath(std::string_view page) const;

private:
    // A help topic: its failure is reported with the help path.
    bool showTopic(std::string_view page, std::string_view description);
    // A page opened as a document: its failure is reported with a code (an
    // errno value: 2 when the page or the opener is missing).
    bool showDocument(std::string_view page, std::string_view description);
    // 0 when the page was handed to the desktop, else the errno value.
    int open(const StringX& path);

    const AppProperties& properties_;
};
