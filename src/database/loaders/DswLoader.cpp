// The Visual C++ 6 workspace loader: a folder per project the .dsw names.
#include "core/EventLog.h"
#include "database/loaders/DswFormat.h"
#include "database/loaders/FolderKinds.h"
#include "database/loaders/ProjectLoaders.h"
#include "database/loaders/WorkspaceLoading.h"

namespace {

bool anyProject(const FileInfo&) {
    return true;
}

} // namespace

int loadDsw(MasterDatabase& master, ProjectFile& file, const FileInfo& info, ItemQueue& items) {
    const ProjectListReading reading{dswProjectPath, anyProject, FolderKind::Vc6Project, loadDsp};
    int queued = 0;
    if (!loadProjectList(master, file, info, items, reading, queued))
        QOR_LOG(LogLevel::Warning, "Error opening .dsw file");
    return queued;
}
