// Parsing a file for the project file database, in two halves: the parse,
// which may run on another thread, and the indexing of its result, on the
// database's thread in the order the caller chooses.
#include "symbols/index/ProjectFileDatabase.h"

#include "core/EventLog.h"
#include "core/FileError.h"

namespace {

void logParsing(const ProjectFile& file) {
    QOR_LOG(LogLevel::Debug, std::string("Parsing: ") + file.info().GetFileName().str());
}

} // namespace

bool ProjectFileDatabase::reparse(ProjectFile* file) {
    logParsing(*file);
    DetachedParse parsed;
    parseDetached(file, parsed);
    finishParse(file, parsed);
    return parsed.result;
}

void ProjectFileDatabase::parseDetached(ProjectFile* file, DetachedParse& out) const {
    file->structureSignature(out.structureBefore);
    out.readErrorBefore = file->readError;
    out.result = file->parse(out.symbols, frontEnds_, macroDatabase_);
}

bool ProjectFileDatabase::indexParsed(ProjectFile* file, DetachedParse& parsed) {
    logParsing(*file);
    finishParse(file, parsed);
    return parsed.result;
}

void ProjectFileDatabase::finishParse(ProjectFile* file, DetachedParse& parsed) {
    // Once per file and reason, not at every retry.
    if (file->readError != 0 && file->readError != parsed.readErrorBefore)
        QOR_LOG(LogLevel::Warning, "Cannot read " + file->info().GetFullPath().str() + ": " +
                                       fileErrorText(file->readError));
    StringX after;
    file->structureSignature(after);
    if (parsed.structureBefore.view() != after.view())
        invalidateAllAssociated();
    updateIndexes(file, parsed.symbols);
}
