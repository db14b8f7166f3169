// Which declared functions still lack a body, and the bodies to paste for them.
//
//   std::vector<StringX> bodies = CollectMissingBodies(db, *header, options);
//   // one body per declaration of the header and its associated files that
//   // no function body in the database defines, in the order found
//
//   StringX stub = FunctionBodyStub(db, *symbol, options);
//   // a function's body, or a class's missing member bodies one after another
//
// A declaration counts as defined when the strict definition lookup
// (SymbolResolver::findBody) finds a body of the same name, scope and
// parameter types; a body that matches only in name and scope does not count.
#pragma once

#include "core/StringX.h"

#include <vector>

class LocalSymbol;
class ProjectFile;
class ProjectFileDatabase;
struct CodeGenOptions;

// The associated files of `file` (all of them, in their order), then `file`
// itself: in each, in table order, every function declaration that is not
// pure and has no definition. A function declared more than once gets one body.
std::vector<StringX> CollectMissingBodies(ProjectFileDatabase& db, ProjectFile& file,
                                          const CodeGenOptions& options);

// For a function (declaration or definition), its body; for a class-like
// type, the bodies of its member declarations without definition, pure ones
// included, in declaration order; empty for anything else, and for a symbol
// not read from a file of `db`.
StringX FunctionBodyStub(const ProjectFileDatabase& db, const LocalSymbol& symbol,
                         const CodeGenOptions& options);
