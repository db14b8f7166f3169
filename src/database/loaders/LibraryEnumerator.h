// The library files a user can pick for a solution: every "*.qorlib" of the
// global-libraries folder, with the display name its MasterFolder gives.
//
//   std::vector<LibraryEnumerator::Entry> libraries;
//   LibraryEnumerator(properties).enumerate(libraries);
//   // {"CrtLibrary.qorlib", "C Runtime"}, {"Broken.qorlib", "Broken  (Load Error!)"}, ...
#pragma once

#include "core/StringX.h"

#include <vector>

class AppProperties;

class LibraryEnumerator {
public:
    struct Entry {
        StringX fileName;    // with extension, as the option lists store it
        StringX displayName; // the library's name; the title marked when unreadable
    };

    explicit LibraryEnumerator(const AppProperties& properties) : properties_(properties) {}

    // Appends an entry per library file, in name order. A file that cannot
    // be read, or has no MasterFolder or no name for it, is listed under its
    // title followed by "  (Load Error!)", and the reason is logged. True.
    bool enumerate(std::vector<Entry>& list) const;

private:
    const AppProperties& properties_;
};
