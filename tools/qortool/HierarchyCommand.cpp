// qortool hierarchy PATH...: the class hierarchy of the code base from its
// root, depth first, two blanks of indent per level:
//
//   Base	N	1
//     Derived	N	1
//
// Fields: name, scope (escaped), 1 when the class was found defined else 0.
#include "Command.h"
#include "core/FieldEscape.h"

#include "symbols/frontends/StandardFrontEnds.h"
#include "symbols/index/CodeBase.h"
#include "symbols/index/ProjectFileDatabase.h"

#include <algorithm>
#include <cstdio>
#include <string>

bool loadCodeBase(ProjectFileDatabase& db, CodeBase& cb, bool progress);

namespace {

// `path` holds the references above this one: a class that names itself
// among its own ancestors is not followed again.
void print(std::string& out, const ClassReference& ref, int depth,
           std::vector<const ClassReference*>& path) {
    for (const ClassReference* c : ref.derived) {
        if (std::find(path.begin(), path.end(), c) != path.end())
            continue;
        out.append(size_t(depth) * 2, ' ');
        appendEscaped(out, c->name);
        out += "\t";
        appendEscaped(out, c->scope);
        out += c->defined ? "\t1\n" : "\t0\n";
        path.push_back(c);
        print(out, *c, depth + 1, path);
        path.pop_back();
    }
}

int runHierarchy(std::span<char*> args) {
    CodeBase cb;
    cb.allowCache = false;
    std::string error;
    if (!cb.parseArgs(args, {}, error))
        return usageError("hierarchy", error);
    if (cb.paths.empty())
        return usageError("hierarchy", "PATH missing");
    ProjectFileDatabase db(standardFrontEnds());
    if (!loadCodeBase(db, cb, false))
        return 1;
    db.buildHierarchy();
    std::string out;
    std::vector<const ClassReference*> path;
    print(out, db.indexes().classes.root(), 0, path);
    std::fwrite(out.data(), 1, out.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

const CommandRegistration registration{"hierarchy", "PATH...",
                                       "print the class hierarchy of source trees", runHierarchy};

} // namespace
