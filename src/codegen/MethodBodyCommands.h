// The two commands that paste generated bodies into the editor through the
// IDE adapter: "generate method bodies" for a file, and "Paste Function Body
// Stub" for a symbol of the panel.
//
//   GenerateMethodBodies(master, "/src/table.h");
//   // the master's adapter: PrepareForGenerateBodies, then FocusEditor,
//   // InsertText(first body), FocusEditor, InsertText(...)
//   PasteFunctionBodyStub(master, *symbol);
//
// The master database gives the project file database, the adapter and the
// code-generation settings of its application properties; the forms that
// take these apart serve programs without a master database (qortool).
//
// What is generated is decided in MissingBodies.h; these only talk to the
// adapter. Nothing here fails: what the editor does with the text is the
// adapter's business.
#pragma once

#include <string_view>

class Ide;
class LocalSymbol;
class MasterDatabase;
class ProjectFileDatabase;
struct CodeGenOptions;

// Lets the adapter bring the database up to date (PrepareForGenerateBodies),
// then inserts, one at a time at the caret, a body for every declaration of
// the file named `fileName` and of its associated files that has no
// definition. Nothing when the database does not know the file.
void GenerateMethodBodies(ProjectFileDatabase& db, Ide& ide, const CodeGenOptions& options,
                          std::string_view fileName);

// Inserts, in one piece, the body of a function or the missing member bodies
// of a class (FunctionBodyStub); nothing when there is no text.
void PasteFunctionBodyStub(const ProjectFileDatabase& db, Ide& ide, const CodeGenOptions& options,
                           const LocalSymbol& symbol);

// The same over the master database; nothing while it has no adapter or no
// database (before create, after shutDown).
void GenerateMethodBodies(MasterDatabase& master, std::string_view fileName);
void PasteFunctionBodyStub(MasterDatabase& master, const LocalSymbol& symbol);
