// qortool associated FILE PATH...: the files associated with FILE in the
// code base below PATH (and FILE itself), in order, one path per line: the
// files that implement a class FILE mentions, then FILE's header or source
// partner (same title, same folder).
#include "CodeBaseSession.h"

#include "core/FieldEscape.h"

#include <cstdio>
#include <string>

namespace {

int runAssociated(std::span<char*> args) {
    CodeBaseSession& session = CodeBaseSession::create("associated");
    session.codeBase().allowCache = false;
    if (int status = session.parseArgs(args))
        return status;
    if (session.codeBase().paths.size() < 2)
        return usageError("associated", "FILE and PATH needed");
    const StringX target = session.codeBase().paths.front();
    if (!session.load(false))
        return 1;
    ProjectFileDatabase& db = session.db();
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

const CommandRegistration registration{"associated", "[--macros FILE] [-j N] FILE PATH...",
                                       "list the files associated with a file", runAssociated};

} // namespace
