// LibraryRows: the library files of the global libraries folder as rows of
// a COptionsPanel, for the option and library dialogs.
//
// A row shows the library's display name and stands for its file name; it
// is checked when an options list holds that file name exactly (compared
// case-sensitively, as the lists store names):
//
//   LibraryRows libraries(properties);                 // enumerates the folder
//   libraries.fill(panel, options.GetGlobalLibraries());
//   options.SetGlobalLibraries(libraries.checkedNames(panel));
//   libraries.queueChecked(panel, master);             // load them now
#pragma once

#include "core/StringX.h"
#include "database/loaders/LibraryEnumerator.h"

#include <vector>

class AppProperties;
class COptionsPanel;
class MasterDatabase;

class LibraryRows {
public:
    explicit LibraryRows(AppProperties& properties);

    // One row per library, in the enumerator's order.
    void fill(COptionsPanel& panel, const std::vector<StringX>& checkedNames) const;
    // The file names of the checked rows, in row order.
    std::vector<StringX> checkedNames(const COptionsPanel& panel) const;
    // Queues each checked library for loading at the back of the master
    // database's queue; nothing is added to any options list.
    void queueChecked(const COptionsPanel& panel, MasterDatabase& master) const;

    const std::vector<LibraryEnumerator::Entry>& entries() const { return entries_; }

private:
    AppProperties& properties_;
    std::vector<LibraryEnumerator::Entry> entries_;
};
