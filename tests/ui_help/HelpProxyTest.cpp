/*
 * Checks that each help topic opens its page through the desktop opener, and what is logged when a
 * page or the opener is missing. The fixture copies the shipped help pages, from QOR_TEST_DATA or
 * else "data", into a temporary program folder and puts a script named xdg-open first on PATH. The
 * script prints its arguments one per line to a temporary file and then renames it, so
 * `waitForOpened` never reads a half-written file. A separate test walks every href in the shipped
 * pages and checks that its file and anchor exist.
 */
#include "ui/help/HelpProxy.h"

#include "common/LogCapture.h"
#include "common/ScopedEnv.h"
#include "common/TempFolder.h"
#include "options/AppProperties.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <set>
#include <thread>

namespace {

namespace fs = std::filesystem;

std::string shippedHelpFolder() {
    const char* data = std::getenv("QOR_TEST_DATA");
    // Without QOR_TEST_DATA the pages are looked for in a "data" folder relative to the working
    // directory.
    return std::string(data ? data : "data") + "/help/";
}

// A program folder with the shipped help pages, and a stand-in for the
// desktop's opener that writes what it was given to a file.
class HelpProxyTest : public ::testing::Test {
protected:
    TempFolder folder;
    std::string opened = folder.folder() + "opened";
    // Members are set up in declaration order, so home, registry and PATH are all in place before
    // properties.Init runs in SetUp.
    ScopedEnv home{"QOR_HOME", folder.folder() + "program"};
    ScopedEnv registry{"QOR_REGISTRY_DIR", folder.folder() + "registry"};
    ScopedEnv path{"PATH", folder.folder() + "bin:" + std::getenv("PATH")};
    AppProperties properties;

    void SetUp() override {
        fs::create_directories(folder.folder() + "program");
        fs::copy(shippedHelpFolder(), folder.folder() + "program/help");
        std::string opener =
            folder.write("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + opened +
                                             ".tmp'\nmv '" + opened + ".tmp' '" + opened + "'\n");
        fs::permissions(opener, fs::perms::owner_all);
        ASSERT_TRUE(properties.Init());
    }

    std::string waitForOpened() {
        // Polls up to 1000 times at 10 ms. The file is then removed so the next topic waits for
        // its own write.
        for (int i = 0; i < 1000 && !fs::exists(opened); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::string text = TempFolder::read(opened);
        fs::remove(opened);
        return text;
    }
};

TEST_F(HelpProxyTest, EachTopicOpensItsPageInTheDesktopsBrowser) {
    HelpProxy help(properties);
    const std::string pages = folder.folder() + "program/help/";
    struct Case {
        // Each case calls one topic through a member-function pointer, so the same checks run for
        // all four topics.
        bool (HelpProxy::*show)();
        const char* page;
    } cases[] = {
        {&HelpProxy::ShowHelpContents, "index.html"},
        {&HelpProxy::ShowDefaultKeybindings, "keybindings.html"},
        {&HelpProxy::ShowQuickReference, "quick-reference.html"},
        {&HelpProxy::ShowWhatsNew, "whats-new.html"},
    };
    LogCapture log;
    for (const Case& c : cases) {
        EXPECT_TRUE((help.*c.show)()) << c.page;
        // The opener gets the page path as its only argument, hence exactly one trailing newline.
        EXPECT_EQ(waitForOpened(), pages + c.page + "\n");
    }
    // A page that opens logs nothing.
    EXPECT_TRUE(log.messages().empty());
}

TEST_F(HelpProxyTest, MissingPagesGiveTheWarningsAndFalse) {
    // With the help folder gone, every topic must fail before the opener is started, so `opened`
    // never appears.
    fs::remove_all(folder.folder() + "program/help");
    HelpProxy help(properties);
    const std::string pages = folder.folder() + "program/help/";
    LogCapture log;
    EXPECT_FALSE(help.ShowHelpContents());
    EXPECT_FALSE(help.ShowDefaultKeybindings());
    EXPECT_FALSE(help.ShowQuickReference());
    EXPECT_FALSE(help.ShowWhatsNew());
    EXPECT_FALSE(fs::exists(opened));
    const std::string text = log.text();
    for (const std::string& expected :
         {"Error opening Help file Qorvane Help file.\n\n(Help path: " + pages + "index.html)",
          "Error opening Help file Qorvane Default Keybindings.\n\n(Help path: " + pages +
              "keybindings.html)",
          "Error opening Help file Qorvane Quick Reference Guide.\n\n(Help path: " + pages +
              "quick-reference.html)",
          "Error opening Qorvane What's New file (code 2):\n\n" + pages + "whats-new.html"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\nin\n" << text;
    // Exactly four messages, one for each topic.
    EXPECT_EQ(log.messages().size(), 4u);
}

TEST_F(HelpProxyTest, MissingOpenerIsReportedTheSameWay) {
    // PATH now names a folder that holds no opener, while the help pages are still there.
    ScopedEnv bare("PATH", folder.folder() + "empty");
    HelpProxy help(properties);
    LogCapture log;
    EXPECT_FALSE(help.ShowQuickReference());
    EXPECT_FALSE(help.ShowWhatsNew());
    // Two failing calls log four messages. The first is the warning that xdg-open could not start,
    // and the What's New error still carries code 2.
    ASSERT_EQ(log.messages().size(), 4u);
    EXPECT_EQ(log.messages()[0],
              "Warning: xdg-open could not be started: No such file or directory");
    EXPECT_NE(log.text().find("Error opening Qorvane What's New file (code 2)"), std::string::npos);
}

// Every link between the shipped pages leads to a page that exists, and to
// an anchor that exists there.
TEST(HelpPagesTest, LinksBetweenThePagesResolve) {
    const std::string pages = shippedHelpFolder();
    // Group 1 is the file part before any '#', and group 3 is the anchor. An empty file part means
    // a link within the same page.
    const std::regex link(R"re(href="([^"#]*)(#([^"]*))?")re");
    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(pages))
        files.insert(entry.path().filename().string());
    // Each page a topic opens must be among the shipped files.
    for (std::string_view page : {HelpProxy::kContentsPage, HelpProxy::kKeybindingsPage,
                                  HelpProxy::kQuickReferencePage, HelpProxy::kWhatsNewPage})
        EXPECT_TRUE(files.count(std::string(page))) << page;
    for (const std::string& file : files) {
        const std::string text = TempFolder::read(pages + file);
        for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it) {
            std::string target = (*it)[1].str().empty() ? file : (*it)[1].str();
            ASSERT_TRUE(files.count(target)) << file << " links to " << target;
            if ((*it)[3].matched) {
                // An anchor resolves when its target page contains the exact text id="anchor".
                EXPECT_NE(TempFolder::read(pages + target).find("id=\"" + (*it)[3].str() + "\""),
                          std::string::npos)
                    << file << " links to " << target << "#" << (*it)[3].str();
            }
        }
    }
}

} // namespace
