/*
 * Shows a modal welcome box: a program icon beside an introduction, a group that explains the
 * quick reference with a button opening it through the borrowed help proxy, and a Close button
 * that accepts the dialog. Showing the box also sounds a beep.
 */
#include "ui/dialogs/WelcomeDlg.h"

#include "ui/dialogs/ProgramIcon.h"
#include "ui/help/HelpProxy.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

WelcomeDlg::WelcomeDlg(HelpProxy& help, QWidget* parent) : QDialog(parent), help_(help) {
    setWindowTitle("Welcome to Qorvane");
    setObjectName(QString::number(kId));
    setModal(true);
    auto* icon = new QLabel(this);
    icon->setObjectName("216");
    icon->setPixmap(programIcon().pixmap(48, 48));
    auto* intro = new QLabel(
        "Qorvane adds numerous advanced features to the Microsoft Visual Studio environments.",
        this);
    intro->setWordWrap(true);

    auto* start = new QGroupBox("Getting Started", this);
    auto* text = new QLabel(
        "To maximise your productivity with Qorvane, it is highly recommended that you read the "
        "Quick Reference Help.  Click the button to view the help page now, or view it later "
        "via the QOR Help Menu.",
        start);
    text->setWordWrap(true);
    auto* viewHelp = new QPushButton("View Quick Reference &Help", start);
    viewHelp->setObjectName("281");
    auto* startLayout = new QVBoxLayout(start);
    startLayout->addWidget(text);
    startLayout->addWidget(viewHelp, 0, Qt::AlignLeft);

    auto* close = new QPushButton("&Close", this);
    close->setObjectName("1");
    // As the default button, Close is pressed by Enter when no other button has the focus.
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // The proxy's result is not used here; when the page cannot be opened, the proxy itself logs
    // the warning.
    connect(viewHelp, &QPushButton::clicked, this, [this] { help_.ShowQuickReference(); });

    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    // The intro gets stretch 1, so it widens with the box while the icon stays top-aligned at its
    // 48-pixel size.
    top->addWidget(intro, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(start);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(460, 260);
}

void WelcomeDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    QApplication::beep(); // the system's warning sound
}
