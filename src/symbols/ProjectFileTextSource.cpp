/*
 * Gives a project file's text as it is on disk: its modification time, whether it changed, and a
 * stream over it. disk() hands out one shared static instance.
 */
#include "symbols/ProjectFileTextSource.h"

#include "symbols/ProjectFile.h"

bool ProjectFileTextSource::modifiedAt(const ProjectFile& file, int64_t& seconds,
                                       int32_t& nanos) const {
    return file.info().GetModifiedTime(seconds, nanos);
}

bool ProjectFileTextSource::textChanged(const ProjectFile& file) const {
    int64_t seconds = 0;
    int32_t nanos = 0;
    // A time that cannot be read counts as a change.
    return !modifiedAt(file, seconds, nanos) || file.changedAt(seconds, nanos);
}

std::unique_ptr<CharInputStream> ProjectFileTextSource::openText(const ProjectFile& file) const {
    // A path that is not a file yields null without being opened, as does a stream that fails to
    // open.
    if (!FileInfo::IsFile(file.info().GetFullPath()))
        return nullptr;
    auto stream = std::make_unique<FileCharInputStream>(file.info().GetFullPath());
    if (!stream->isOpen())
        return nullptr;
    return stream;
}

const ProjectFileTextSource& ProjectFileTextSource::disk() {
    static const ProjectFileTextSource source;
    return source;
}
