// qortool hierarchy PATH...: the class hierarchy of the code base from its
// root, depth first, two blanks of indent per level:
//
//   Base	N	1
//     Derived	N	1
//
// Fields: name, scope (escaped), 1 when the class was found defined else 0.
// A class with several bases is listed under each, its subclasses under the
// first only; one class of an inheritance cycle (A : B, B : A) is listed
// under the root, the others below it, each once.
#include "CodeBaseSession.h"

#include "core/FieldEscape.h"

#include <cstdio>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// Depth first without recursion (inheritance chains can be long). A class
// on the path above is the entry of a cycle and is not listed again there; a
// class met a second time (it has several bases) is listed again without its
// subclasses, which were listed at its first place: nothing is followed twice.
void print(const ClassReference& root) {
    struct Frame {
        const ClassReference* ref;
        size_t next = 0; // in ref->derived
    };
    std::vector<Frame> stack{{&root}};
    std::unordered_set<const ClassReference*> onPath;
    std::unordered_set<const ClassReference*> expanded;
    std::string out;
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.ref->derived.size()) {
            onPath.erase(top.ref);
            stack.pop_back();
            continue;
        }
        const ClassReference* c = top.ref->derived[top.next++];
        if (onPath.count(c))
            continue;
        out.append((stack.size() - 1) * 2, ' ');
        appendEscaped(out, c->name);
        out += "\t";
        appendEscaped(out, c->scope);
        out += c->defined ? "\t1\n" : "\t0\n";
        if (expanded.insert(c).second) {
            onPath.insert(c);
            stack.push_back({c});
        }
        if (out.size() >= (1 << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
}

int runHierarchy(std::span<char*> args) {
    CodeBaseSession& session = CodeBaseSession::create("hierarchy");
    session.codeBase().allowCache = false;
    if (int status = session.parseArgs(args))
        return status;
    if (!session.load(false))
        return 1;
    ProjectFileDatabase& db = session.db();
    db.buildHierarchy();
    print(db.indexes().classes.root());
    return std::fflush(stdout) == 0 ? 0 : 1;
}

const CommandRegistration registration{"hierarchy", "[--macros FILE] [-j N] PATH...",
                                       "print the class hierarchy of source trees", runHierarchy};

} // namespace
