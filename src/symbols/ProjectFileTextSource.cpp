#include "symbols/ProjectFileTextSource.h"

#include "symbols/ProjectFile.h"

bool ProjectFileTextSource::modifiedTime(const ProjectFile& file, int64_t& time) const {
    return file.info().GetModifiedTime(time);
}

bool ProjectFileTextSource::textChanged(const ProjectFile& file) const {
    int64_t time = 0;
    return !modifiedTime(file, time) || time != file.modTime;
}

std::unique_ptr<CharInputStream> ProjectFileTextSource::openText(const ProjectFile& file) const {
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
