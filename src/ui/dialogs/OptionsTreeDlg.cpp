/*
 * Builds a fixed-width tree of page names beside a group box that holds a stacked layout of the
 * pages, with OK and Cancel below. addPage appends the page to pages_, the stack and the tree
 * together, so tree row i and pages_[i] are always the same page. Changing the tree's current item
 * calls showPage, which swaps the visible page and the frame's title. OK and Cancel run apply or
 * discard on every page, in the order added, before the dialog closes.
 */
#include "ui/dialogs/OptionsTreeDlg.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStackedLayout>
#include <QTreeWidget>
#include <QVBoxLayout>

OptionsTreeDlg::OptionsTreeDlg(const QString& caption, Ids ids, QWidget* parent)
    : QDialog(parent), tree_(new QTreeWidget(this)), frame_(new QGroupBox(this)),
      stack_(new QStackedLayout) {
    setWindowTitle(caption);
    setObjectName(QString::number(ids.dialog));
    setModal(true);
    tree_->setObjectName(QString::number(ids.tree));
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(false);
    tree_->setFixedWidth(150);
    frame_->setObjectName(QString::number(ids.frame));
    // The page sits inside the frame, 5 pixels from its sides and bottom and
    // 12 below its top (the title).
    frame_->setLayout(stack_);
    stack_->setContentsMargins(5, 12, 5, 5);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText("OK");
    buttons->button(QDialogButtonBox::Cancel)->setText("Cancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(tree_);
    top->addWidget(frame_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(buttons);

    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // The row index selects the page because tree rows and pages_ are appended together; a
        // null item clears the current page.
        showPage(item ? pages_[static_cast<size_t>(tree_->indexOfTopLevelItem(item))] : nullptr);
    });
}

OptionsTreeDlg::~OptionsTreeDlg() = default;

OptionsTreePage& OptionsTreeDlg::addPage(std::unique_ptr<OptionsTreePage> page) {
    // The unique_ptr gives up the page so that only Qt's parent-child ownership deletes it; pages_
    // keeps plain, non-owning pointers.
    OptionsTreePage* added = page.release();
    pages_.push_back(added);
    stack_->addWidget(added); // the frame's widget owns it from here
    // A page stays hidden until showPage makes it the current one.
    added->hide();
    new QTreeWidgetItem(tree_, QStringList(added->name()));
    return *added;
}

void OptionsTreeDlg::selectPage(int index) {
    if (QTreeWidgetItem* item = tree_->topLevelItem(index))
        tree_->setCurrentItem(item);
}

void OptionsTreeDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs only on a show with no current page: selecting row 0 fires currentItemChanged, which
    // calls showPage for the first page.
    if (!current_ && !pages_.empty()) {
        selectPage(0);
        tree_->setFocus();
    }
}

void OptionsTreeDlg::showPage(OptionsTreePage* page) {
    if (current_)
        current_->hide();
    // The title is cleared first, so a null page leaves the frame with no title.
    frame_->setTitle(QString());
    current_ = page;
    if (!page)
        return;
    stack_->setCurrentWidget(page);
    page->show();
    // The spaces pad the name inside the frame's border, for example " General ".
    frame_->setTitle(' ' + page->name() + ' ');
}

void OptionsTreeDlg::accept() {
    // Every page applies before the dialog closes, so a box that a page's apply shows (the
    // libraries question) opens while the dialog is still up.
    for (OptionsTreePage* page : pages_)
        page->apply();
    QDialog::accept();
}

void OptionsTreeDlg::reject() {
    for (OptionsTreePage* page : pages_)
        page->discard();
    QDialog::reject();
}
