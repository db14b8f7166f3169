/*
 * Builds the Solution Statistics dialog from three parts: a read-only, unwrapped, fixed-pitch text
 * edit, a status label that starts with the processing text, and a Close button that starts
 * disabled. The first showEvent queues buildReport. buildReport fills report_ through
 * StatisticsReport when the master database has a project database, puts the text in the edit,
 * clears the status and enables Close. copyToClipboard reads the same report_, so it copies
 * report_ as it stands at the time of the click.
 */
#include "ui/dialogs/CProjectInfoDlg.h"

#include "core/FileInfo.h"
#include "database/MasterDatabase.h"
#include "options/AppProperties.h"
#include "symbols/index/StatisticsReport.h"
#include "ui/QtText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The report's lines end in CR LF; the edit and the clipboard take plain
// line breaks, the platform's form of plain text.
QString plainText(const StringX& report) {
    QString text = toQString(report.view());
    text.replace("\r\n", "\n");
    return text;
}

} // namespace

CProjectInfoDlg::CProjectInfoDlg(MasterDatabase& master, QWidget* parent)
    : QDialog(parent), master_(master), text_(new QPlainTextEdit(this)),
      status_(new QLabel(kProcessing, this)), close_(new QPushButton("&Close", this)) {
    setWindowTitle("Solution Statistics");
    setObjectName(QString::number(kId));
    setModal(true);
    // The report's name is the base name of the solution options' path, and it is handed to
    // StatisticsReport when the report is built.
    reportName_ =
        FileInfo(master_.appProperties().GetSolutionOptions().GetPath().view()).GetBaseName();

    text_->setObjectName("238");
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont courier("Courier", 9);
    courier.setStyleHint(QFont::TypeWriter);
    courier.setFixedPitch(true);
    text_->setFont(courier);
    status_->setObjectName("241");
    close_->setObjectName("1");
    // Close stays disabled until buildReport has run, so this button cannot end the dialog while
    // the report is still pending.
    close_->setEnabled(false);
    auto* copy = new QPushButton("Copy to C&lipboard", this);
    copy->setObjectName("240");
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    connect(copy, &QPushButton::clicked, this, [this] { copyToClipboard(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(status_, 1);
    buttons->addWidget(copy);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Report:", this));
    layout->addWidget(text_, 1);
    layout->addLayout(buttons);
    resize(720, 560);
}

void CProjectInfoDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // requested_ limits the build to the first show; hiding and showing the dialog again does not
    // queue a second build.
    if (requested_)
        return;
    requested_ = true;
    // Built after the window has been shown and painted.
    QMetaObject::invokeMethod(
        this, [this] { buildReport(); }, Qt::QueuedConnection);
}

void CProjectInfoDlg::buildReport() {
    // With no project database, report_ keeps whatever it held and the edit shows that text; Close
    // is still enabled below.
    if (const ProjectFileDatabase* database = master_.database())
        StatisticsReport(*database, reportName_.view()).build(report_);
    text_->setPlainText(plainText(report_));
    status_->clear();
    close_->setEnabled(true);
    // Making Close the default and giving it the focus lets Enter close the dialog once the report
    // is shown.
    close_->setDefault(true);
    close_->setFocus();
}

void CProjectInfoDlg::copyToClipboard() const {
    QGuiApplication::clipboard()->setText(plainText(report_));
}
