// What "DumpToInfoPanel" writes for a row, by kind of symbol:
//
//   typedef                          File, Project, Path, Alias
//   function, body, declaration,
//   delegate                         File ("shapes.h  -  /src/shapes.h"), Project,
//                                    Returns, Attributes ("public, virtual, const")
//   variable, constant, property,
//   event                            File, Project, Path, Type
//   any other kind, and a file row   File, Project, Path
//
// Types are shown as written ("geo::Shape*"). The project of a file is the
// logical path of the first folder of the database's folder list that lists
// the file ("App\Source Files"); "Editor Files" counts only when no other
// folder lists it; empty when no folder does.
#pragma once

#include "core/StringX.h"

#include <string>

class IInfoPanel;
class LocalSymbol;
class LocalSymbol_FuncBase;
class ProjectFile;
class ProjectFileDatabase;

void dumpSymbolRows(IInfoPanel& panel, const ProjectFileDatabase& db, const ProjectFile& file,
                    const LocalSymbol& symbol);
void dumpFileRows(IInfoPanel& panel, const ProjectFileDatabase& db, const ProjectFile& file);

StringX projectOfFile(const ProjectFileDatabase& db, const ProjectFile& file);
// The access word, then "abstract" (else "virtual"), "static", "const",
// "friend", "volatile", "event", "operator", "property", "sealed",
// "override", "new" as they apply, separated by ", ".
std::string functionAttributes(const LocalSymbol_FuncBase& function);
