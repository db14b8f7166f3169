/*
 * A list widget whose rows are user-checkable items; a flag set around programmatic changes keeps
 * the change handler to the user's own edits.
 */
#include "ui/dialogs/COptionsPanel.h"

COptionsPanel::COptionsPanel(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    // itemChanged fires for any change to an item's data; it is passed on only when no setup is
    // running and a handler is set.
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!settingUp_ && onChange_)
            onChange_(row(item));
    });
}

void COptionsPanel::addRow(const QString& text, bool checked) {
    // Creating the item with this list as parent inserts it at once, so setting its check state
    // would emit itemChanged if the flag were not set.
    settingUp_ = true;
    auto* item = new QListWidgetItem(text, this);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    settingUp_ = false;
}

bool COptionsPanel::isChecked(int row) const {
    const QListWidgetItem* it = item(row);
    // A row out of range has no item and reads as unchecked.
    return it && it->checkState() == Qt::Checked;
}

void COptionsPanel::setChecked(int row, bool checked) {
    // A row out of range is ignored.
    if (QListWidgetItem* it = item(row)) {
        settingUp_ = true;
        it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        settingUp_ = false;
    }
}
