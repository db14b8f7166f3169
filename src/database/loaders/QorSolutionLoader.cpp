/*
 * Loads a solution's options, then queues each library the global and solution options name, as a
 * file in the global-libraries folder, for the master database to parse. Both lists are read from
 * the shared AppProperties after the solution options are loaded.
 */
#include "database/loaders/QorSolutionLoader.h"

#include "core/EventLog.h"
#include "core/FileInfo.h"
#include "database/MasterDatabase.h"
#include "options/AppProperties.h"

bool QorSolutionLoader::loadSolution(std::string_view solutionPath) {
    if (solutionPath.empty())
        return false;
    // Libraries are queued only when the options load succeeds; a non-empty path returns true
    // either way.
    if (properties_.GetSolutionOptions().loadForSolution(StringX(solutionPath)))
        queueLibraries();
    return true;
}

void QorSolutionLoader::queueLibraries() {
    // Copies: a queued library is read later, but the lists may change meanwhile.
    const std::vector<StringX> global = properties_.GetGlobalOptions().GetGlobalLibraries();
    const std::vector<StringX> solution = properties_.GetSolutionOptions().GetLibraries();
    for (const StringX& name : global)
        queueLibrary(name);
    for (const StringX& name : solution)
        queueLibrary(name);
}

void QorSolutionLoader::queueLibrary(std::string_view name) {
    const StringX path =
        FileInfo(properties_.GetGlobalLibrariesFolder().view(), name).GetFullPath();
    master_.enqueue(std::make_unique<FileToParse>(path));
    QOR_LOG(LogLevel::Remark, "Loading global library: " + path.str());
}
