// qortool associated FILE PATH...: the files associated with FILE in the
// code base below PATH (and FILE itself), in order, one path per line: the
// files that implement a class FILE mentions, then FILE's header or source
// partner (same title, same folder).
#include "Command.h"
#include "core/FieldEscape.h"

#include "symbols/frontends/StandardFrontEnds.h"
#include "symbols/index/CodeBase.h"
#include "symbols/index/ProjectFileDatabase.h"

#include <cstdio>
#include <string>

bool loadCodeBase(ProjectFileDatabase& db, CodeBase& cb, bool progress);

namespace {

int runAssociated(std::span<char*> args) {
    CodeBase cb;
    cb.allowCache = false;
    std::string error;
    if (!cb.parseArgs(args, {}, error))
        return usageError("associated", error);
    if (cb.paths.size() < 2)
        return usageError("associated", "FILE and PATH needed");
    StringX target = cb.paths.front();
    ProjectFileDatabase db(standardFrontEnds());
    if (!loadCodeBase(db, cb, false))
        return 1;
    ProjectFile* file = db.findFileByPath(target);
    if (!file) {
        std::fprintf(stderr, "qortool: cannot read %s\n", target.c_str());
        return 1;
    }
    std::vector<int32_t> ids;
    db.getAssociatedFiles(file, ids, ProjectFileDatabase::kNoLimit);
    std::string out;
    for (int32_t id : ids) {
        appendEscaped(out, db.fileById(id)->info().GetFullPath());
        out += "\n";
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

const CommandRegistration registration{"associated", "FILE PATH...",
                                       "list the files associated with a file", runAssociated};

} // namespace
