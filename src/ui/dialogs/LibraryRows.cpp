/*
 * Enumerates the library entries once, at construction. Row i of a panel filled by fill stands for
 * entries_[i], and checkedNames and queueChecked both rely on that, so the panel must hold exactly
 * those rows in that order.
 */
#include "ui/dialogs/LibraryRows.h"

#include "database/loaders/QorSolutionLoader.h"
#include "ui/QtText.h"
#include "ui/dialogs/COptionsPanel.h"

#include <algorithm>

LibraryRows::LibraryRows(AppProperties& properties) : properties_(properties) {
    LibraryEnumerator(properties).enumerate(entries_);
}

void LibraryRows::fill(COptionsPanel& panel, const std::vector<StringX>& checkedNames) const {
    for (const LibraryEnumerator::Entry& entry : entries_)
        panel.addRow(toQString(entry.displayName.view()),
                     std::find(checkedNames.begin(), checkedNames.end(), entry.fileName) !=
                         checkedNames.end());
}

std::vector<StringX> LibraryRows::checkedNames(const COptionsPanel& panel) const {
    std::vector<StringX> names;
    for (size_t row = 0; row < entries_.size(); ++row)
        if (panel.isChecked(static_cast<int>(row)))
            names.push_back(entries_[row].fileName);
    return names;
}

void LibraryRows::queueChecked(const COptionsPanel& panel, MasterDatabase& master) const {
    // Each call makes its own loader and queues the checked names in row order.
    QorSolutionLoader loader(properties_, master);
    for (const StringX& name : checkedNames(panel))
        loader.queueLibrary(name.view());
}
