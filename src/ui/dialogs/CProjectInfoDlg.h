// The Solution Statistics dialog: the statistics report of the solution and
// the libraries in a fixed-width font, which "Copy to C&lipboard" copies.
//
// The dialog shows itself with "Please Wait  -  Processing..." first and
// builds the report once it is on screen (a queued call), so that a large
// database never leaves the user without a window.
#pragma once

#include "core/StringX.h"

#include <QDialog>

class MasterDatabase;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class CProjectInfoDlg : public QDialog {
public:
    static constexpr int kId = 239;
    static constexpr const char* kProcessing = "Please Wait  -  Processing...";

    CProjectInfoDlg(MasterDatabase& master, QWidget* parent = nullptr);

    // The report, as the statistics report builds it; empty until built.
    const StringX& report() const { return report_; }
    // Puts the report on the clipboard as plain text.
    void copyToClipboard() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildReport();

    MasterDatabase& master_;
    StringX reportName_;
    StringX report_;
    QPlainTextEdit* text_; // 238
    QLabel* status_;       // 241
    QPushButton* close_;   // 1
    bool requested_ = false;
};
