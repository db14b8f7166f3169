// The Solution Options dialog: one page, "Unmanaged Libraries", with the
// libraries loaded for the open solution only beside the global ones.
//
//   SolutionOptionsDlg dialog(properties, master, parent);
//   dialog.exec();
#pragma once

#include "ui/dialogs/LibraryRows.h"
#include "ui/dialogs/OptionsTreeDlg.h"

class AppProperties;
class COptionsPanel;
class MasterDatabase;

class SolutionLibrariesPage : public OptionsTreePage {
public:
    static constexpr int kId = 267;
    static constexpr const char* kQuestion =
        "Global or Solution libraries were changed.  Do you want to load new libraries now?";

    SolutionLibrariesPage(AppProperties& properties, MasterDatabase& master,
                          QWidget* parent = nullptr);
    void apply() override;

private:
    AppProperties& properties_;
    MasterDatabase& master_;
    LibraryRows libraries_;
    COptionsPanel* solutionList_; // 268
    COptionsPanel* globalList_;   // 269
    bool changed_ = false;
};

class SolutionOptionsDlg : public OptionsTreeDlg {
public:
    static constexpr Ids kIds{264, 265, 266};

    SolutionOptionsDlg(AppProperties& properties, MasterDatabase& master,
                       QWidget* parent = nullptr);
};
