// The "Unmanaged Libraries" page of the global options: the libraries loaded
// for every solution. On OK, when a check was changed, the user is asked
// whether the checked libraries should be loaded now.
#pragma once

#include "ui/dialogs/LibraryRows.h"
#include "ui/dialogs/OptionsTreePage.h"

class COptionsPanel;
class GlobalOptions;
class MasterDatabase;

class GlobalLibrariesPage : public OptionsTreePage {
public:
    static constexpr int kId = 260;
    static constexpr const char* kQuestion =
        "Global libraries were changed.  Do you want to load new libraries now?";

    GlobalLibrariesPage(GlobalOptions& options, MasterDatabase& master, QWidget* parent = nullptr);
    void apply() override;

private:
    GlobalOptions& options_;
    MasterDatabase& master_;
    LibraryRows libraries_;
    COptionsPanel* list_; // 261
    bool changed_ = false;
};
