// The Visual C++ 6 project loader: the project's groups and files.
#include "core/CharInputStream.h"
#include "core/EventLog.h"
#include "database/loaders/DspFormat.h"
#include "database/loaders/FolderBuilder.h"
#include "database/loaders/FolderKinds.h"
#include "database/loaders/ProjectLoaders.h"
#include "database/loaders/TextLineReader.h"
#include "symbols/index/ProjectFileDatabase.h"

int loadDsp(MasterDatabase& master, ProjectFile& file, const FileInfo& info, ItemQueue& items) {
    FileCharInputStream in(info.GetFullPath());
    // Returning here skips both the project folder and finishLoading, so an unreadable file leaves
    // the views untouched.
    if (!in.isOpen()) {
        QOR_LOG(LogLevel::Warning, "Error opening Msdev .dsp file");
        return 0;
    }
    ProjectView& view = master.database()->workspaceView();
    ProjectFolder* project =
        findOrCreateProjectFolder(master, view, file, FolderKind::Vc6Project, SortPrefix::Project);
    TextLineReader lines(in);
    int queued = 0;
    // Without a target line, the folder is still found or made and finishLoading still runs, but
    // its listing stays as it was and nothing is queued.
    if (findDspTarget(lines))
        queued = applyListing(master, view, *project, info, items,
                              [&](ListedFolder& listed, ListingLimit& limit) {
                                  // `lines` already stands just after the target line, so the
                                  // groups are read from there.
                                  readDspGroups(lines, info, listed, limit);
                              });
    finishLoading(master, file, view);
    return queued;
}
