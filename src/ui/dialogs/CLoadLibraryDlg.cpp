/*
 * Shows the libraries as a check list above an explanatory text; LibraryRows, built from the
 * application properties, fills the list. Load accepts the dialog, and only then are the checked
 * rows queued on the master database; Cancel rejects and queues nothing.
 */
#include "ui/dialogs/CLoadLibraryDlg.h"

#include "ui/dialogs/COptionsPanel.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CLoadLibraryDlg::CLoadLibraryDlg(AppProperties& properties, MasterDatabase& master, QWidget* parent)
    : QDialog(parent), master_(master), libraries_(properties), list_(new COptionsPanel(this)) {
    setWindowTitle("Load Libraries");
    setObjectName(QString::number(kId));
    setModal(true);
    list_->setObjectName("296");
    auto* text = new QLabel(
        "This will load a library for this session only (i.e. the library will not be present "
        "the next time this solution is opened).  To load a library every time this solution "
        "is opened, see the \"Configure/Solution Options...\" menu option.",
        this);
    text->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* load = buttons->addButton("&Load", QDialogButtonBox::AcceptRole);
    load->setObjectName("load");
    load->setDefault(true);
    buttons->addButton("Cancel", QDialogButtonBox::RejectRole);
    // QDialog::accept is virtual, so this connection reaches the override below.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addWidget(text);
    layout->addWidget(buttons);
    resize(460, 360);

    // The rows are filled once, when the dialog is built.
    libraries_.fill(*list_, {});
}

void CLoadLibraryDlg::accept() {
    // The checked rows are read and queued before the base class closes the dialog.
    libraries_.queueChecked(*list_, master_);
    QDialog::accept();
}
