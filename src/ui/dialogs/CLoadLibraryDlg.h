// The Load Libraries dialog: libraries loaded for this session only; no
// options list changes.
//
//   CLoadLibraryDlg dialog(properties, master, parent);
//   dialog.exec();      // "&Load" queues every checked library and closes
#pragma once

#include "ui/dialogs/LibraryRows.h"

#include <QDialog>

class AppProperties;
class COptionsPanel;
class MasterDatabase;

class CLoadLibraryDlg : public QDialog {
public:
    static constexpr int kId = 295;

    CLoadLibraryDlg(AppProperties& properties, MasterDatabase& master, QWidget* parent = nullptr);

    void accept() override;

private:
    MasterDatabase& master_;
    LibraryRows libraries_;
    COptionsPanel* list_; // 296
};
