// The Visual Studio solution loader: a folder per C++ project the .sln names.
#include "core/EventLog.h"
#include "database/loaders/FolderKinds.h"
#include "database/loaders/ProjectLoaders.h"
#include "database/loaders/SlnFormat.h"
#include "database/loaders/WorkspaceLoading.h"

namespace {

// Only C++ projects are read from the files; the IDE adapters describe the
// others through datagrams. The extension is compared as the IDE writes it.
bool isCppProject(const FileInfo& project) {
    return project.GetExtension().view() == "vcproj";
}

} // namespace

int loadSln(MasterDatabase& master, ProjectFile& file, const FileInfo& info, ItemQueue& items) {
    const ProjectListReading reading{slnProjectPath, isCppProject, FolderKind::SolutionCppProject,
                                     loadVcproj};
    int queued = 0;
    if (!loadProjectList(master, file, info, items, reading, queued))
        QOR_LOG(LogLevel::Warning, "Error opening Visual Studio .NET .sln file");
    return queued;
}
