/*
 * Builds and walks the cycle of files that belong with a file. next() keeps the current cycle
 * while answers come within the window and the asked file is in it, and otherwise rebuilds it with
 * build(). build() sorts the database's associated files into partners, related headers and
 * sources, and interface files, then appends the starting file and resets the cursor. Inside each
 * Group, files in the starting file's folder come before the others.
 */
#include "database/AssociatedFileCycle.h"

#include "options/GlobalOptions.h"
#include "symbols/ProjectFile.h"
#include "symbols/ProjectFolder.h"
#include "symbols/index/ProjectFileDatabase.h"

#include <algorithm>

namespace {

bool listed(const std::vector<StringX>& extensions, std::string_view extension) {
    return std::any_of(extensions.begin(), extensions.end(),
                       [&](const StringX& e) { return compareNoCase(e, extension) == 0; });
}

// A group of the cycle: files in the starting file's folder go to the front
// (so the later found come first), the others to the back in the order found.
class Group {
public:
    void add(int32_t id, bool sameFolder) { (sameFolder ? near_ : far_).push_back(id); }
    void appendTo(std::vector<int32_t>& out) const {
        // Same-folder files come out in reverse of the order found: found x then y gives y, x.
        // Files in other folders keep the order found.
        out.insert(out.end(), near_.rbegin(), near_.rend());
        out.insert(out.end(), far_.begin(), far_.end());
    }

private:
    std::vector<int32_t> near_; // in the order found
    std::vector<int32_t> far_;
};

} // namespace

void AssociatedFileCycle::drop() {
    ids_.clear();
    cursor_ = 0;
    lastTick_ = 0;
}

ProjectFile* AssociatedFileCycle::next(ProjectFileDatabase& database, const GlobalOptions& options,
                                       std::string_view path, uint64_t nowMs) {
    // A pause longer than kWindowMs (1500 ms) since the last answer discards the cycle before the
    // path is even looked up.
    if (!ids_.empty() && nowMs - lastTick_ > kWindowMs)
        drop();
    ProjectFile* file = database.findFileByPath(path);
    // An unknown path, or a file that is not in the cycle, also starts over.
    if (!ids_.empty() && (!file || std::find(ids_.begin(), ids_.end(), file->id()) == ids_.end()))
        drop();
    if (!ids_.empty()) {
        // In a kept cycle the asked file only has to be somewhere in it, so the answer is simply
        // the next entry. The cursor wraps: with 3 ids and cursor 2 it goes to 0, from the
        // starting file back to the first partner.
        cursor_ = (cursor_ + 1) % ids_.size();
    } else {
        if (!file)
            return nullptr;
        // build leaves the cursor at 0, so a new cycle answers its first entry. That is the
        // starting file itself only when it has no associated files.
        build(database, options, *file);
    }
    lastTick_ = nowMs;
    // If the id's file has left the database, the answer is null but the cycle is kept.
    return database.fileById(ids_[cursor_]);
}

void AssociatedFileCycle::build(ProjectFileDatabase& database, const GlobalOptions& options,
                                ProjectFile& file) {
    const auto& headers = options.GetHeaderExtensions();
    const auto& sources = options.GetImplementationExtensions();
    const bool isHeader = listed(headers, file.info().GetExtension());
    const bool isSource = listed(sources, file.info().GetExtension());
    std::vector<int32_t> associated;
    database.getAssociatedFiles(&file, associated, ProjectFileDatabase::kNoLimit);
    Group partners, related;
    std::vector<int32_t> interfaces;
    for (int32_t id : associated) {
        const ProjectFile* other = database.fileById(id);
        if (!other)
            continue;
        const FileInfo& info = other->info();
        const bool header = listed(headers, info.GetExtension());
        const bool source = listed(sources, info.GetExtension());
        const bool sameFolder = compareNoCase(info.GetFolder(), file.info().GetFolder()) == 0;
        // Base names are compared with case, while folders are compared without case.
        const bool sameTitle = info.GetBaseName() == file.info().GetBaseName();
        // A partner must share the base name and be of the opposite kind, a source for a header or
        // a header for a source. Any other header or source is related, and the remaining files
        // count only when their extension is an associated one.
        if (sameTitle && ((isHeader && source) || (isSource && header)))
            partners.add(id, sameFolder);
        else if (header || source)
            related.add(id, sameFolder);
        else if (listed(options.GetAssociatedExtensions(), info.GetExtension()))
            interfaces.push_back(id);
    }
    ids_.clear();
    partners.appendTo(ids_);
    related.appendTo(ids_);
    ids_.insert(ids_.end(), interfaces.begin(), interfaces.end());
    // Putting the starting file last makes the walk come back to it before it wraps around.
    ids_.push_back(file.id());
    cursor_ = 0;
}
