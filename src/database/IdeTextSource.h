// IdeTextSource: the IDE adapter as the project file database's text source.
//
// Whether a file changed and what its text is are the adapter's answers (an
// IDE may hold unsaved text in an editor); the modification time recorded at
// a parse is still the file's on disk.
#pragma once

#include "ide/Ide.h"
#include "symbols/ProjectFileTextSource.h"

class IdeTextSource : public ProjectFileTextSource {
public:
    // Borrows the adapter, which must outlive this source.
    explicit IdeTextSource(Ide& ide) : ide_(ide) {}

    bool textChanged(const ProjectFile& file) const override { return ide_.IsFileChanged(file); }
    std::unique_ptr<CharInputStream> openText(const ProjectFile& file) const override {
        return ide_.OpenFileStream(file);
    }

private:
    Ide& ide_;
};
