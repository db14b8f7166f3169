// What a project or library file lists, read and resolved but not yet
// applied to a view: files with their full paths, and named subfolders
// (groups, filters, library folders), in the order the file names them.
//
//   ListedFolder project;
//   project.addFile("/w/src/a.cpp", ProjectFileType::Unknown);
//   ListedFolder& group = project.addFolder("Header Files");
//   project.addFolder("header files")    // the same group again: `group`
//
// The format readers fill it; the folder builder (FolderBuilder.h) turns it
// into ProjectFolder objects and queues the files.
#pragma once

#include "core/AsciiCase.h"
#include "core/StringX.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct ListedFolder {
    struct Entry {
        StringX text; // a file's full path, or a subfolder's name
        int fileType; // of a file: ProjectFileType; Unknown decides by extension
        std::unique_ptr<ListedFolder> folder; // a subfolder; null for a file
    };

    void addFile(StringX path, int fileType) {
        entries.push_back({std::move(path), fileType, nullptr});
    }
    // The subfolder of that name (ignoring ASCII case), added when new: a
    // group or filter named twice gathers the files of both places.
    ListedFolder& addFolder(StringX name);

    std::vector<Entry> entries;
    // Entries counted though they name no file (a library's File found in no
    // folder): the progress total counts them all the same.
    int unfound = 0;

private:
    std::unordered_map<std::string, size_t> folderIndex_; // lower-case name -> entry
};

// How many entries (files and folders) one project or library file may list.
// Real projects list a few thousand at most; the bound keeps a generated or
// hostile file from filling memory and the folder lists. Readers stop adding
// entries past it.
class ListingLimit {
public:
    static constexpr size_t kMaxEntries = 100000;

    // True while another entry may be listed; counts it.
    bool take() {
        if (taken_ == kMaxEntries) {
            exceeded_ = true;
            return false;
        }
        ++taken_;
        return true;
    }
    bool exceeded() const { return exceeded_; }

private:
    size_t taken_ = 0;
    bool exceeded_ = false;
};
