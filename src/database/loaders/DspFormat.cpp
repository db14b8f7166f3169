/*
 * Reads the file groups of a DSP project from a line reader: findDspTarget skips to the target
 * section, then readDspGroups builds a tree of ListedFolder groups and files. Group and source
 * names are taken from "# Begin Group" and "SOURCE=" lines by the two helpers.
 */
#include "database/loaders/DspFormat.h"

#include "core/Trim.h"
#include "database/loaders/ListedPath.h"
#include "database/loaders/TextLineReader.h"
#include "symbols/ProjectFile.h"

#include <vector>

namespace {

constexpr std::string_view kBeginGroup = "# Begin Group ";
constexpr std::string_view kEndGroup = "# End Group";
constexpr std::string_view kBeginSourceFile = "# Begin Source File";
constexpr std::string_view kSource = "SOURCE=";

} // namespace

std::string_view dspGroupName(std::string_view line) {
    // The std::min keeps substr from throwing on a line shorter than the prefix; one quote is
    // dropped from each end.
    std::string_view name = trimmed(line.substr(std::min(line.size(), kBeginGroup.size())));
    if (name.starts_with('"'))
        name.remove_prefix(1);
    if (name.ends_with('"'))
        name.remove_suffix(1);
    return name;
}

std::string_view dspSourcePath(std::string_view line) {
    std::string_view path = trimmed(line.substr(std::min(line.size(), kSource.size())));
    // Quotes are stripped only when the path starts with one, and then all of them at both ends,
    // so SOURCE="..\a.cpp" gives ..\a.cpp.
    if (path.starts_with('"')) {
        while (path.starts_with('"'))
            path.remove_prefix(1);
        while (path.ends_with('"'))
            path.remove_suffix(1);
    }
    return path;
}

bool findDspTarget(TextLineReader& lines) {
    // Leaves the reader just past the "# Begin Target" line; false means the lines ran out first.
    for (std::string_view line; lines.next(line);)
        if (line.starts_with("# Begin Target"))
            return true;
    return false;
}

void readDspGroups(TextLineReader& lines, const FileInfo& dsp, ListedFolder& out,
                   ListingLimit& limit) {
    std::vector<ListedFolder*> groups{&out}; // open groups, innermost last
    size_t unkept = 0;                       // open groups past the depth bound or the limit
    bool sourceNext = false;                 // the next line that is not blank may name a file
    for (std::string_view line; lines.next(line);) {
        if (trimmed(line).empty())
            continue;
        // A SOURCE= line counts only when the non-blank line before it began a source file.
        const bool mayNameFile = sourceNext;
        sourceNext = line.starts_with(kBeginSourceFile);
        if (line.starts_with(kSource)) {
            const std::string_view path = dspSourcePath(line);
            if (mayNameFile && !path.empty() && limit.take())
                groups.back()->addFile(resolveListedPath(path, dsp), ProjectFileType::Unknown);
        } else if (line.starts_with(kBeginGroup)) {
            // Once one group is skipped, every group nested in it is skipped too, and their files
            // go to the innermost kept group.
            if (unkept == 0 && groups.size() < kMaxDspGroupDepth && limit.take())
                groups.push_back(&groups.back()->addFolder(StringX(dspGroupName(line))));
            else
                ++unkept;
        } else if (line.starts_with(kEndGroup)) {
            if (unkept != 0)
                --unkept;
            else if (groups.size() == 1)
                return; // the end of the group this reader was given
            else
                groups.pop_back();
        }
    }
}
