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
    // An unparsable file leaves the folders alone and queues nothing.
    if (!document) {
        QOR_LOG(LogLevel::Warning, "Error parsing vcproj file: " + info.GetFullPath().str());
        return 0;
    }
    ProjectView& view = master.database()->workspaceView();
    ProjectFolder* project =
        findOrCreateProjectFolder(master, view, file, FolderKind::Group, SortPrefix::None);
    int queued = 0;
    // A project without a Files element still gets its folder and the finishing step, with nothing
    // queued; otherwise readVcprojFiles fills the listing inside applyListing, under its
    // ListingLimit.
    if (const XmlElement* files = document->findChild("Files"))
        queued = applyListing(master, view, *project, info, items,
                              [&](ListedFolder& listed, ListingLimit& limit) {
                                  readVcprojFiles(*files, info, listed, limit);
                              });
    finishLoading(master, file, view);
    return queued;
}
