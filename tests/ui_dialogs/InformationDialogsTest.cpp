/*
 * Checks four information dialogs built on the shared fixture: solution statistics, the library
 * loader, the about box and the welcome screen. Each test builds its dialog on the fixture's
 * properties and master database, finds controls by object name through `child`, drives them with
 * QTest clicks or direct calls, and then checks titles, texts, the clipboard, the master
 * database's queue or the captured log. The statistics test parses two files first so the report
 * has content to compare. The welcome test puts an executable xdg-open script first on PATH and
 * polls the file that script writes.
 */
#include "DialogFixture.h"

#include "common/LogCapture.h"
#include "symbols/index/StatisticsReport.h"
#include "ui/dialogs/CAboutDlg.h"
#include "ui/dialogs/CLoadLibraryDlg.h"
#include "ui/dialogs/COptionsPanel.h"
#include "ui/dialogs/CProjectInfoDlg.h"
#include "ui/dialogs/WelcomeDlg.h"
#include "ui/help/HelpProxy.h"

#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <thread>

namespace {

class InformationDialogsTest : public DialogFixture {};

TEST_F(InformationDialogsTest, StatisticsShowTheReportOfTheOpenSolution) {
    const std::string header = tmp.write("src/shapes.h", "class Shape { int area(); };\n"
                                                         "struct Point { int x, y; };\n");
    const std::string source =
        tmp.write("src/shapes.cpp", "#include \"shapes.h\"\n\nint Shape::area() { return 0; }\n");
    // Both files are queued and then parsed at once by processAllNow, so the database holds their
    // symbols before the dialog builds its report.
    for (const std::string& path : {header, source})
        master->enqueue(std::make_unique<FileToParse>(path));
    master->processAllNow();
    // The report header takes its name from this path: "Shapes.qorsln" has to yield the same text
    // as the report built below with "Shapes".
    properties.GetSolutionOptions().SetPath(StringX(tmp.folder() + "Shapes.qorsln"));

    CProjectInfoDlg dialog(*master);
    EXPECT_EQ(dialog.windowTitle(), "Solution Statistics");
    auto& status = child<QLabel>(dialog, "241");
    auto& close = child<QPushButton>(dialog, "1");
    auto& report = child<QPlainTextEdit>(dialog, "238");
    // Before the report exists the dialog shows its waiting text and keeps Close disabled.
    EXPECT_EQ(status.text(), "Please Wait  -  Processing...");
    EXPECT_FALSE(close.isEnabled());
    EXPECT_TRUE(report.isReadOnly());
    EXPECT_TRUE(QFontInfo(report.font()).fixedPitch());
    dialog.show();
    // The report is not built by show itself; qWait and processEvents let the pending work run
    // before the report is compared.
    EXPECT_TRUE(dialog.report().empty()) << "built once the window is on screen";
    QTest::qWait(0);
    QApplication::processEvents();

    StringX expected;
    StatisticsReport(*master->database(), "Shapes").build(expected);
    EXPECT_EQ(dialog.report(), expected);
    EXPECT_TRUE(expected.view().starts_with("Full Report for Shapes Solution\r\n"));
    // The edit holds the report with each CRLF turned into LF, so the expected text is converted
    // the same way before comparing.
    EXPECT_EQ(report.toPlainText(), QString::fromStdString(expected.str()).replace("\r\n", "\n"));
    EXPECT_EQ(status.text(), "");
    EXPECT_TRUE(close.isEnabled());

    // Clicking 240 puts exactly the edit's text on the clipboard.
    QTest::mouseClick(&child<QPushButton>(dialog, "240"), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), report.toPlainText());
    QTest::mouseClick(&close, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(InformationDialogsTest, LoadLibrariesQueuesTheCheckedOnesAndChangesNoList) {
    LogCapture log;
    // The list gets one row per library file, and none is checked. Checking row 1, the POSIX file,
    // and clicking load queues that one library only.
    CLoadLibraryDlg dialog(properties, *master);
    EXPECT_EQ(dialog.windowTitle(), "Load Libraries");
    auto& list = child<COptionsPanel>(dialog, "296");
    ASSERT_EQ(list.rowCount(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_FALSE(list.isChecked(row)) << row;
    list.item(1)->setCheckState(Qt::Checked);
    QTest::mouseClick(&child<QPushButton>(dialog, "load"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(master->queuedItemCount(), 1u);
    EXPECT_NE(
        log.text().find("Loading global library: " + librariesFolder() + "PosixLibrary.qorlib"),
        std::string::npos);
    // Loading changes neither list: the solution's stays empty and the global one keeps the
    // fixture's two names.
    EXPECT_TRUE(properties.GetSolutionOptions().GetLibraries().empty());
    EXPECT_EQ(properties.GetGlobalOptions().GetGlobalLibraries().size(), 2u);

    // A second dialog that is rejected with a row checked queues nothing, so the count stays at
    // the 1 from before.
    CLoadLibraryDlg cancelled(properties, *master);
    child<COptionsPanel>(cancelled, "296").item(0)->setCheckState(Qt::Checked);
    cancelled.reject();
    EXPECT_EQ(master->queuedItemCount(), 1u);
}

TEST_F(InformationDialogsTest, AboutNamesTheProductAndTheControlsVersion) {
    CAboutDlg dialog(properties);
    EXPECT_EQ(dialog.windowTitle(), "About Qorvane");
    EXPECT_EQ(child<QLabel>(dialog, "205").text(), "Qorvane 3");
    // The test program holds no QorCtrl library to read a version from.
    EXPECT_EQ(child<QLabel>(dialog, "206").text(), "Version Unknown");
    // The picture control must hold a loaded image.
    EXPECT_FALSE(child<QLabel>(dialog, "216").pixmap().isNull());
    EXPECT_EQ(child<QPushButton>(dialog, "1").text(), "&OK");
}

TEST_F(InformationDialogsTest, WelcomeOpensTheQuickReference) {
    // The help pages and a stand-in for the desktop's opener.
    tmp.write("program/help/quick-reference.html", "<html></html>");
    // The script writes its first argument, unquoted and without a newline, to `opened`. Its
    // folder goes first on PATH so that this script is the opener found.
    const std::string opened = tmp.folder() + "opened";
    const std::string opener =
        tmp.write("bin/xdg-open", "#!/bin/sh\nprintf '%s' \"$1\" > '" + opened + "'\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    ScopedEnv path("PATH", tmp.folder() + "bin:" + std::getenv("PATH"));

    HelpProxy help(properties);
    WelcomeDlg dialog(help);
    EXPECT_EQ(dialog.windowTitle(), "Welcome to Qorvane");
    QTest::mouseClick(&child<QPushButton>(dialog, "281"), Qt::LeftButton);
    // The opener runs as its own process, so the test polls up to 1000 times at 10 ms, about ten
    // seconds, until the file has content.
    for (int i = 0; i < 1000 && TempFolder::read(opened).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The page opened lies under the QOR_HOME folder the fixture set.
    EXPECT_EQ(TempFolder::read(opened), home + "help/quick-reference.html");
}

} // namespace
