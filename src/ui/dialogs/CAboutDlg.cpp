/*
 * Builds the modal About box: the program icon at 48 by 48 pixels beside the product name in bold
 * and the control library's version text, with an OK button that accepts. The version is looked up
 * from the file name of the main module path held by the application properties. The dialog and
 * its widgets get numeric object names, the dialog its own id, so each can be found by name.
 */
#include "ui/dialogs/CAboutDlg.h"

#include "core/FileInfo.h"
#include "core/ModuleVersion.h"
#include "options/AppProperties.h"
#include "ui/QtText.h"
#include "ui/dialogs/ProgramIcon.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

CAboutDlg::CAboutDlg(const AppProperties& properties, QWidget* parent) : QDialog(parent) {
    setWindowTitle("About Qorvane");
    setObjectName(QString::number(kId));
    setModal(true);
    auto* icon = new QLabel(this);
    icon->setObjectName("216");
    icon->setPixmap(programIcon().pixmap(48, 48));
    auto* name = new QLabel("Qorvane 3", this);
    name->setObjectName("205");
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    // The version of the loaded control library ("QorCtrl.dll" names it
    // whatever its file is called here), read from its version record.
    const StringX module = FileInfo(properties.GetMainModulePath().view()).GetFileName();
    // Only the file name, not the full path, is passed to the version lookup.
    auto* version = new QLabel(toQString(ModuleVersion::VersionText(module.c_str()).view()), this);
    version->setObjectName("206");
    // The version text can be selected with the mouse and so copied.
    version->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* ok = new QPushButton("&OK", this);
    ok->setObjectName("1");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    // The icon spans both rows of column 0, name and version stack in column 1, which takes all
    // spare width, and OK sits top right in column 2.
    layout->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(name, 0, 1);
    layout->addWidget(version, 1, 1);
    layout->addWidget(ok, 0, 2);
    layout->setColumnStretch(1, 1);
}
