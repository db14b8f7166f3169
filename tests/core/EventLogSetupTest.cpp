/*
 * Tests SetUpControlEventLog, which points an EventLog at QorCtrl.log in the given folder when
 * logging is on and disables the log when it is off.
 */
#include "core/EventLogSetup.h"

#include "common/TempFolder.h"

#include <gtest/gtest.h>

TEST(EventLogSetup, LoggingOnAppendsToQorCtrlLogInTheModuleFolder) {
    TempFolder temp;
    std::string path = temp.folder() + "QorCtrl.log";
    // The folder is given once with a trailing separator and once without; both must reach the
    // same file, and the second run adds to it instead of truncating, so two reports are expected.
    for (const std::string& folder : {temp.folder(), temp.path().string()}) {
        EventLog log;
        SetUpControlEventLog(log, true, folder);
        EXPECT_TRUE(log.IsEnabled());
        log.Log(LogLevel::Error, "report", __FILE__, __LINE__);
        log.Shutdown();
    }
    std::string text = TempFolder::read(path);
    size_t reports = 0;
    // Searches again from one past each hit to count every report line.
    for (size_t at = text.find("]: report\n"); at != std::string::npos;
         at = text.find("]: report\n", at + 1))
        ++reports;
    EXPECT_EQ(reports, 2u);
    // rfind with position 0 only checks that the file starts with the banner.
    EXPECT_EQ(text.rfind("----[Event Log Initialised]------------\n", 0), 0u);
}

TEST(EventLogSetup, LoggingOffDisablesAndDiscards) {
    TempFolder temp;
    EventLog log;
    SetUpControlEventLog(log, false, temp.folder());
    EXPECT_FALSE(log.IsEnabled());
    log.Log(LogLevel::Error, "report", __FILE__, __LINE__);
    log.Shutdown();
    // With logging off, nothing is written to the folder, not even the banner.
    EXPECT_TRUE(std::filesystem::is_empty(temp.path()));
}
