// Where a ProjectFile's text comes from: the file on disk by default, an
// editor buffer when the master database installs a source of its own.
#pragma once

#include "core/CharInputStream.h"

#include <cstdint>
#include <memory>

class ProjectFile;

class ProjectFileTextSource {
public:
    virtual ~ProjectFileTextSource() = default;
    // The text's last-modified time in seconds and the nanoseconds within
    // that second (-1 when the source keeps its times to the second); false
    // when it cannot be read.
    virtual bool modifiedAt(const ProjectFile& file, int64_t& seconds, int32_t& nanos) const;
    // modifiedAt in seconds.
    bool modifiedTime(const ProjectFile& file, int64_t& time) const {
        int32_t nanos = 0;
        return modifiedAt(file, time, nanos);
    }
    // True when the text changed since the file was parsed.
    virtual bool textChanged(const ProjectFile& file) const;
    // A stream over the current text, or null when it cannot be read.
    virtual std::unique_ptr<CharInputStream> openText(const ProjectFile& file) const;

    // The source reading files from disk.
    static const ProjectFileTextSource& disk();
};
