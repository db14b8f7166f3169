// The Visual Studio C++ project loader: the project's filters and files.
#include "core/CharInputStream.h"
#include "core/EventLog.h"
#include "database/loaders/FolderBuilder.h"
#include "database/loaders/FolderKinds.h"
#include "database/loaders/ProjectLoaders.h"
#include "database/loaders/VcprojFormat.h"
#include "symbols/index/ProjectFileDatabase.h"
#include "xml/XmlParser.h"

int loadVcproj(MasterDatabase& master, ProjectFile& file, const FileInfo& info, ItemQueue& items) {
    std::unique_ptr<XmlElement> document;
    {
        FileCharInputStream in(info.GetFullPath());
        document = parseXml(in, XmlSyntax::Tolerant); // written by the IDE, not by us
    }
    if (!document) {
        QOR_LOG(LogLevel::Warning, "Error parsing vcproj file: " + info.GetFullPath().str());
        return 0;
    }
    ProjectFileDatabase& db = *master.database();
    ProjectView& view = db.workspaceView();
    ProjectFolder* project =
        findOrCreateProjectFolder(master, view, file, FolderKind::Group, SortPrefix::None);
    int queued = 0;
    if (const XmlElement* files = document->findChild("Files")) {
        ListedFolder listed;
        ListingLimit limit;
        readVcprojFiles(*files, info, listed, limit);
        logListingLimit(limit, info);
        queued = applyListedFolder(master, view, *project, listed, items);
    }
    db.reparse(&file);
    db.rebuildFolderLists(&view);
    return queued;
}
