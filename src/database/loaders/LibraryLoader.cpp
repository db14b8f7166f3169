// The library loader: a folder of the library view per library file.
#include "core/EventLog.h"
#include "database/loaders/FolderBuilder.h"
#include "database/loaders/FolderKinds.h"
#include "database/loaders/LibraryFormat.h"
#include "database/loaders/ListedPath.h"
#include "database/loaders/ProjectLoaders.h"
#include "ide/Ide.h"
#include "symbols/ProjectFolder.h"
#include "symbols/index/ProjectFileDatabase.h"

int loadLibrary(MasterDatabase& master, ProjectFile& file, const FileInfo& info, ItemQueue& items) {
    ProjectView& view = master.database()->libraryView();
    const StringX cache = cacheFileFor(info);
    // The cache is loaded before the listing is applied, so addListedFile can take files from it
    // instead of creating them.
    if (FileInfo::IsFile(cache))
        master.loadCacheFile(cache);
    int queued = 0;
    std::unique_ptr<XmlElement> document = readLibraryFile(info.GetFullPath());
    if (!document) {
        QOR_LOG(LogLevel::Warning, "Failed to load library DOM: " + info.GetFullPath().str());
    } else if (const XmlElement* masterFolder = document->findChild("MasterFolder")) {
        ProjectFolder* library = view.root().findSubfolderByPath(info.GetFullPath());
        // The name, path and extra file are set only on creation, so a renamed MasterFolder keeps
        // the old folder name.
        if (!library) {
            const XmlAttribute* name = masterFolder->findAttribute("name");
            library =
                createFolder(master, view, nullptr, name ? name->getValue() : info.GetBaseName(),
                             FolderKind::Library, SortPrefix::Project);
            library->setPath(info.GetFullPath());
            library->addExtraFile(&file);
        }
        LibraryPlaceholders placeholders;
        // Without an IDE, both placeholders stay empty, and "$VcInclude" and "$VcRoot" parts name
        // no folder.
        if (Ide* ide = master.ide()) {
            placeholders.compilerFolder = ide->GetCompilerFolder();
            placeholders.includeFolders = ide->GetIncludeFolders();
        }
        queued = applyListing(master, view, *library, info, items,
                              [&](ListedFolder& listed, ListingLimit& limit) {
                                  readLibraryFolder(*masterFolder, placeholders, listed, limit);
                              });
    }
    finishLoading(master, file, view);
    return queued;
}
