// The Global Options dialog: the pages "General", "Code Generation" and
// "Unmanaged Libraries", in this order. Only the options in memory change;
// they are saved when the program ends.
//
//   GlobalOptionsDlg dialog(properties.GetGlobalOptions(), master, parent);
//   dialog.exec();
#pragma once

#include "ui/dialogs/OptionsTreeDlg.h"

class GlobalOptions;
class MasterDatabase;

class GlobalOptionsDlg : public OptionsTreeDlg {
public:
    static constexpr Ids kIds{242, 243, 244};

    GlobalOptionsDlg(GlobalOptions& options, MasterDatabase& master, QWidget* parent = nullptr);
};
