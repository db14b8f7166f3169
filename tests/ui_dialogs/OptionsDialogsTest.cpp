/*
 * Checks the global and solution options dialogs on the shared fixture: page switching, the
 * General and Code Generation pages, parsing of the wrap column, the library lists and the
 * suspended parser. Helpers read a library panel as "[x] name" rows, flip a row's check, and pull
 * the file names of queued libraries out of captured log lines. A test sets `menuChoice` before
 * clicking the style button so the scripted menu returns that caption's item. It sets `answer`
 * before accept so the message box returns it, and `boxes` then records each box shown.
 */
#include "DialogFixture.h"

#include "common/LogCapture.h"
#include "ui/dialogs/COptionsPanel.h"
#include "ui/dialogs/CodeGenerationPage.h"
#include "ui/dialogs/GlobalOptionsDlg.h"
#include "ui/dialogs/ModalDialogs.h"
#include "ui/dialogs/SolutionOptionsDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// The rows of a library list: "[x] name" or "[ ] name".
std::vector<std::string> rows(const COptionsPanel& panel) {
    std::vector<std::string> out;
    for (int row = 0; row < panel.rowCount(); ++row)
        out.push_back((panel.isChecked(row) ? "[x] " : "[ ] ") +
                      panel.item(row)->text().toStdString());
    return out;
}

// Changes a row's check as a click on its box does.
void toggle(COptionsPanel& panel, int row) {
    QListWidgetItem* item = panel.item(row);
    // Only Checked counts as checked here, so a partially checked item also becomes Checked.
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

// "Loading global library: PATH" lines of the log: the libraries queued.
std::vector<std::string> queuedLibraries(const LogCapture& log) {
    std::vector<std::string> out;
    for (const std::string& line : log.messages())
        if (line.starts_with("Remark: Loading global library: "))
            out.push_back(line.substr(line.rfind('/') + 1));
    return out;
}

using Strings = std::vector<std::string>;

class GlobalOptionsTest : public DialogFixture {};

TEST_F(GlobalOptionsTest, PagesInOrderFirstShownWithItsNameInTheFrame) {
    GlobalOptionsDlg dialog(properties.GetGlobalOptions(), *master);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Global Options");
    auto& tree = child<QTreeWidget>(dialog, "243");
    ASSERT_EQ(tree.topLevelItemCount(), 3);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), "General");
    EXPECT_EQ(tree.topLevelItem(1)->text(0), "Code Generation");
    EXPECT_EQ(tree.topLevelItem(2)->text(0), "Unmanaged Libraries");
    auto& frame = child<QGroupBox>(dialog, "244");
    // The frame title is the selected page's name with one space on each side.
    EXPECT_EQ(frame.title(), " General ");
    // Only the selected page's widget is visible: 253 while General is selected, 245 after
    // switching to Code Generation.
    EXPECT_TRUE(child<QWidget>(dialog, "253").isVisible());
    EXPECT_FALSE(child<QWidget>(dialog, "245").isVisible());
    // The dialog opens with the keyboard focus on the page tree.
    EXPECT_EQ(dialog.focusWidget(), &tree);

    tree.setCurrentItem(tree.topLevelItem(1));
    EXPECT_EQ(frame.title(), " Code Generation ");
    EXPECT_FALSE(child<QWidget>(dialog, "253").isVisible());
    EXPECT_TRUE(child<QWidget>(dialog, "245").isVisible());
}

TEST_F(GlobalOptionsTest, GeneralPageShowsAndAppliesDisplayStyleAndAutoHide) {
    GlobalOptions& options = properties.GetGlobalOptions();
    options.SetMethodDisplayStyle(MethodDisplayStyle::ParameterPlaceholders);
    GlobalOptionsDlg dialog(options, *master);
    auto& style = child<QComboBox>(dialog, "260");
    auto& autoHide = child<QCheckBox>(dialog, "216");
    // The combo holds four styles; index 0 is stored as NoParameters, as the check after accept
    // shows.
    ASSERT_EQ(style.count(), 4);
    EXPECT_EQ(style.itemText(3), "Parameter Types & Identifiers");
    EXPECT_EQ(style.currentText(), "Parameter Placeholders");
    EXPECT_FALSE(autoHide.isChecked());
    style.setCurrentIndex(0);
    autoHide.setChecked(true);
    // accept is the step that writes the combo and the check box back into the options object
    // passed to the dialog.
    dialog.accept();
    EXPECT_EQ(options.GetMethodDisplayStyle(), MethodDisplayStyle::NoParameters);
    EXPECT_TRUE(options.GetAutoHidePanel());
}

TEST_F(GlobalOptionsTest, CancelAfterPickingAStyleChangesNothing) {
    GlobalOptions& options = properties.GetGlobalOptions();
    // The options as XML before any edit, so the Escape path can be shown to leave every field
    // unchanged.
    const StringX before = options.ToXmlText();
    GlobalOptionsDlg dialog(options, *master);
    dialog.show();
    dialog.selectPage(1);
    child<QLineEdit>(dialog, "247").setText("120");
    child<QCheckBox>(dialog, "249").setChecked(false);
    menuChoice = "Qorvane Style";
    QTest::mouseClick(&child<QPushButton>(dialog, "252"), Qt::LeftButton);
    // The scripted menu records every caption it is offered, in order, whether or not it picks
    // one.
    EXPECT_EQ(menuOffered, (Strings{"Qorvane Style", "One Blank Row", "Two Blank Rows"}));
    // The first style fills the pre separator with "//" and 75 dashes, 77 characters in all, and
    // the post separator with a single newline.
    EXPECT_EQ(child<QPlainTextEdit>(dialog, "250").toPlainText().toStdString(),
              "//" + std::string(75, '-') + "\n");
    EXPECT_EQ(child<QPlainTextEdit>(dialog, "251").toPlainText(), "\n");
    // The edits the user changed before keep their contents.
    EXPECT_EQ(child<QLineEdit>(dialog, "247").text(), "120");
    // Escape rejects the dialog, so none of the edits above is stored.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(options.ToXmlText(), before);
}

TEST_F(GlobalOptionsTest, PickedStyleAndEditsAreStoredOnOk) {
    GlobalOptions& options = properties.GetGlobalOptions();
    GlobalOptionsDlg dialog(options, *master);
    dialog.show();
    dialog.selectPage(1);
    menuChoice = "Two Blank Rows";
    QTest::mouseClick(&child<QPushButton>(dialog, "252"), Qt::LeftButton);
    child<QComboBox>(dialog, "246").setCurrentIndex(2);
    child<QCheckBox>(dialog, "248").setChecked(false);
    dialog.accept();
    const CodeGenOptions& codeGen = options.GetCodeGen();
    // "Two Blank Rows" leaves the pre separator empty and sets the post one to two line ends. LF
    // in an edit is stored as CRLF, so the post separator is "\r\n\r\n".
    EXPECT_EQ(codeGen.preSeparator, "");
    EXPECT_EQ(codeGen.postSeparator, "\r\n\r\n");
    // Combo index 2 is stored as ColWrap, and unchecking 248 clears leadingSpace. Fields this test
    // does not touch keep their values.
    EXPECT_EQ(codeGen.parameterLayout, ParameterLayout::ColWrap);
    EXPECT_FALSE(codeGen.leadingSpace);
    EXPECT_EQ(codeGen.wrapColumn, 78);
    EXPECT_TRUE(codeGen.generateToDo);

    // A menu closed without a choice changes no edit.
    GlobalOptionsDlg again(options, *master);
    again.show();
    // With an empty choice the scripted menu returns no item, so the click must leave the edit's
    // text as typed.
    menuChoice.clear();
    child<QPlainTextEdit>(again, "250").setPlainText("// mine\n");
    QTest::mouseClick(&child<QPushButton>(again, "252"), Qt::LeftButton);
    EXPECT_EQ(child<QPlainTextEdit>(again, "250").toPlainText(), "// mine\n");
    again.accept();
    // The typed "// mine\n" is stored with its line end turned into CRLF.
    EXPECT_EQ(options.GetCodeGen().preSeparator, "// mine\r\n");
}

TEST_F(GlobalOptionsTest, WrapColumnIsReadAsADecimalNumber) {
    // Each case shows the parse rule: leading spaces are skipped, digits are read up to the first
    // other character, text with no digits gives 0, a sign is kept, and a value past the int range
    // stops at 2147483647.
    const struct {
        const char* typed;
        int stored;
    } cases[] = {{"abc", 0},   {"", 0},    {"  42x", 42},
                 {"100", 100}, {"-3", -3}, {"99999999999", 2147483647}};
    for (const auto& c : cases) {
        // Each case gets a new dialog and accepts it, so the stored value comes from the text
        // typed in that case.
        GlobalOptionsDlg dialog(properties.GetGlobalOptions(), *master);
        child<QLineEdit>(dialog, "247").setText(c.typed);
        dialog.accept();
        EXPECT_EQ(properties.GetGlobalOptions().GetCodeGen().wrapColumn, c.stored) << c.typed;
    }
}

TEST_F(GlobalOptionsTest, LibraryRowsShowTheFolderCheckedByTheGlobalList) {
    GlobalOptionsDlg dialog(properties.GetGlobalOptions(), *master);
    // One row per file in the library folder, titled by the file's MasterFolder name. Only C
    // Runtime is checked, because Gone.qorlib is in the global list but has no file and so no row.
    EXPECT_EQ(rows(child<COptionsPanel>(dialog, "261")),
              (Strings{"[x] C Runtime", "[ ] POSIX", "[ ] C++ Standard Library"}));
    // Untouched, OK asks nothing and keeps the list as it was, names without
    // a file included.
    dialog.accept();
    // With no row changed, OK shows no box and keeps Gone.qorlib in the list.
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(properties.GetGlobalOptions().GetGlobalLibraries(),
              (std::vector<StringX>{"CrtLibrary.qorlib", "Gone.qorlib"}));
}

TEST_F(GlobalOptionsTest, UncheckedLibraryAnsweredNoIsRemovedAndNothingQueued) {
    LogCapture log;
    GlobalOptionsDlg dialog(properties.GetGlobalOptions(), *master);
    auto& list = child<COptionsPanel>(dialog, "261");
    toggle(list, 0);
    answer = platform::IDNO;
    dialog.accept();
    // The box uses the yes/no type, which the fixture marks by adding " [Yes/No]".
    EXPECT_EQ(boxes, Strings{"Qorvane: Global libraries were changed.  Do you want to load new "
                             "libraries now? [Yes/No]"});
    EXPECT_TRUE(properties.GetGlobalOptions().GetGlobalLibraries().empty());
    EXPECT_EQ(master->queuedItemCount(), 0u);
    // After No the list is still saved without the unchecked library, but nothing is queued or
    // logged.
    EXPECT_TRUE(queuedLibraries(log).empty());
}

TEST_F(GlobalOptionsTest, CheckedLibrariesAnsweredYesAreListedAndQueuedInRowOrder) {
    LogCapture log;
    GlobalOptionsDlg dialog(properties.GetGlobalOptions(), *master);
    auto& list = child<COptionsPanel>(dialog, "261");
    // Rows are toggled out of order, 2 and then 1, yet the stored list and the queue both follow
    // row order.
    toggle(list, 2);
    toggle(list, 1);
    answer = platform::IDYES;
    dialog.accept();
    EXPECT_EQ(
        properties.GetGlobalOptions().GetGlobalLibraries(),
        (std::vector<StringX>{"CrtLibrary.qorlib", "PosixLibrary.qorlib", "StdCppLibrary.qorlib"}));
    EXPECT_EQ(queuedLibraries(log),
              (Strings{"CrtLibrary.qorlib", "PosixLibrary.qorlib", "StdCppLibrary.qorlib"}));
    // After Yes every checked library is queued, the one checked from the start included, so there
    // are three items.
    EXPECT_EQ(master->queuedItemCount(), 3u);
}

TEST_F(GlobalOptionsTest, SolutionOptionsRebuildBothListsWhenChanged) {
    LogCapture log;
    properties.GetSolutionOptions().SetLibraries({"PosixLibrary.qorlib"});
    SolutionOptionsDlg dialog(properties, *master);
    EXPECT_EQ(dialog.windowTitle(), "Solution Options");
    auto& solution = child<COptionsPanel>(dialog, "268");
    auto& global = child<COptionsPanel>(dialog, "269");
    // The solution panel is checked from the solution's list and the global panel from the global
    // list, over the same three rows.
    EXPECT_EQ(rows(solution), (Strings{"[ ] C Runtime", "[x] POSIX", "[ ] C++ Standard Library"}));
    EXPECT_EQ(rows(global), (Strings{"[x] C Runtime", "[ ] POSIX", "[ ] C++ Standard Library"}));
    toggle(solution, 2);
    answer = platform::IDYES;
    dialog.accept();
    EXPECT_EQ(boxes, Strings{"Qorvane: Global or Solution libraries were changed.  Do you want to "
                             "load new libraries now? [Yes/No]"});
    // StdCppLibrary is added after PosixLibrary in row order. The global list loses Gone.qorlib,
    // which has no row, although its panel was not touched.
    EXPECT_EQ(properties.GetSolutionOptions().GetLibraries(),
              (std::vector<StringX>{"PosixLibrary.qorlib", "StdCppLibrary.qorlib"}));
    EXPECT_EQ(properties.GetGlobalOptions().GetGlobalLibraries(),
              std::vector<StringX>{"CrtLibrary.qorlib"});
    // The queue covers both lists, the global CrtLibrary and the solution's two, one entry each in
    // row order.
    EXPECT_EQ(queuedLibraries(log),
              (Strings{"CrtLibrary.qorlib", "PosixLibrary.qorlib", "StdCppLibrary.qorlib"}));
}

TEST_F(GlobalOptionsTest, DialogsRunWithTheParserSuspended) {
    int suspendedInside = -1;
    // The single-shot timer fires once the modal dialog's loop runs. It reads the suspend count
    // while the dialog is up and then closes the dialog, and that close makes runGlobalOptions
    // return false.
    QTimer::singleShot(0, [&] {
        suspendedInside = master->suspendCount();
        QApplication::activeModalWidget()->close();
    });
    EXPECT_FALSE(runGlobalOptions(properties, *master, nullptr));
    EXPECT_EQ(suspendedInside, 1);
    // The count is back to 0 after the dialog closes, so the suspension is also undone when the
    // dialog ends without OK.
    EXPECT_EQ(master->suspendCount(), 0);
}

} // namespace
