// The work the master database takes from everywhere: queued items, worked
// off in parse slices.
//
//   auto item = std::make_unique<FileToParse>("/src/a.cpp"); // added when unknown
//   item->folderKind = FileToParse::EditorFiles;    // an editor document
//   master.enqueue(std::move(item));
//
// A FileToParse names a file to check (and parse when changed), optionally
// adding it to the database; an XmlDomToParse carries a solution datagram
// from an IDE adapter. The queue owns its items.
#pragma once

#include "core/StringX.h"
#include "xml/XmlElement.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>

class ProjectFile;

class ItemToParse {
public:
    enum Type { File = 0, XmlDom = 1 };
    explicit ItemToParse(Type type) : type(type) {}
    virtual ~ItemToParse() = default;
    ItemToParse(const ItemToParse&) = delete;
    ItemToParse& operator=(const ItemToParse&) = delete;

    const Type type;
};

// What a queued file asks for besides a check; the defaults are those of a
// file a loader lists.
struct FileToParseOptions {
    bool addIfUnknown = true; // add the file to the database when it is not known
    bool force = false;       // work on the file even when unchanged (files from a cache file)
};

class FileToParse : public ItemToParse {
public:
    // Where an added file is listed besides the workspace: nowhere, the
    // special folder "Manually Added Files", or "Editor Files".
    enum SpecialFolder { NoFolder = 0, ManuallyAddedFiles = 1, EditorFiles = 2 };

    explicit FileToParse(std::string_view path, FileToParseOptions options = {})
        : ItemToParse(File), path(path), addIfUnknown(options.addIfUnknown), force(options.force) {}

    StringX path;
    bool addIfUnknown; // add the file to the database when it is not known
    bool force;        // work on the file even when unchanged (files from a cache file)
    int folderKind = NoFolder;
};

class XmlDomToParse : public ItemToParse {
public:
    explicit XmlDomToParse(std::unique_ptr<XmlElement> document)
        : ItemToParse(XmlDom), document(std::move(document)) {}

    std::unique_ptr<XmlElement> document; // the root element
};

// A file of the database to check again (and parse when changed or forced).
// The file is borrowed: an entry whose file has left the database (its id
// names no file, or another one) is dropped without touching the file.
struct FileToReparse {
    ProjectFile* file;
    int32_t id; // the file's id when queued; ids are never reused
    bool force;
};

// Oldest first. Loaders append to it while a slice runs.
using ItemQueue = std::deque<std::unique_ptr<ItemToParse>>;
