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
    // The text's last-modified time; false when it cannot be read.
    virtual bool modifiedTime(const ProjectFile& file, int64_t& time) const;
    // True when the text changed since the file was parsed.
    virtual bool textChanged(const ProjectFile& file) const;
    // A stream over the current text, or null when it cannot be read.
    virtual std::unique_ptr<CharInputStream> openText(const ProjectFile& file) const;

    // The source reading files from disk.
    static const ProjectFileTextSource& disk();
};
