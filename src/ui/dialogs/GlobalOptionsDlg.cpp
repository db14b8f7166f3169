/*
 * Adds the three global option pages, all sharing the same GlobalOptions, in the order General,
 * Code Generation, Unmanaged Libraries; that is both the tree's order and the order in which OK
 * applies them.
 */
#include "ui/dialogs/GlobalOptionsDlg.h"

#include "ui/dialogs/CodeGenerationPage.h"
#include "ui/dialogs/GeneralPage.h"
#include "ui/dialogs/GlobalLibrariesPage.h"

GlobalOptionsDlg::GlobalOptionsDlg(GlobalOptions& options, MasterDatabase& master, QWidget* parent)
    : OptionsTreeDlg("Global Options", kIds, parent) {
    addPage(std::make_unique<GeneralPage>(options));
    addPage(std::make_unique<CodeGenerationPage>(options, master));
    addPage(std::make_unique<GlobalLibrariesPage>(options, master));
    resize(620, 480);
}
