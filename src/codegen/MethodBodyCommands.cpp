/*
 * Turns the bodies that MissingBodies.h produces into text inserted through the IDE adapter. The
 * forms that take a database, an adapter and settings do the work. The MasterDatabase forms get
 * those three from the master: its database, its adapter and the code-generation settings of the
 * global options. They return quietly while either pointer is null.
 */
#include "codegen/MethodBodyCommands.h"

#include "codegen/MissingBodies.h"
#include "database/MasterDatabase.h"
#include "ide/Ide.h"
#include "options/AppProperties.h"
#include "symbols/index/ProjectFileDatabase.h"

void GenerateMethodBodies(ProjectFileDatabase& db, Ide& ide, const CodeGenOptions& options,
                          std::string_view fileName) {
    // This runs before the file lookup, so the file and its declarations are read from the updated
    // database. It runs even when the file then turns out to be unknown.
    ide.PrepareForGenerateBodies();
    ProjectFile* file = db.findFileByPath(fileName);
    if (!file)
        return;
    // Each body is inserted separately, and the editor is focused again before each one.
    for (const StringX& body : CollectMissingBodies(db, *file, options)) {
        ide.FocusEditor();
        ide.InsertText(body);
    }
}

void PasteFunctionBodyStub(const ProjectFileDatabase& db, Ide& ide, const CodeGenOptions& options,
                           const LocalSymbol& symbol) {
    const StringX text = FunctionBodyStub(db, symbol, options);
    if (text.empty())
        return;
    ide.FocusEditor();
    ide.InsertText(text);
}

void GenerateMethodBodies(MasterDatabase& master, std::string_view fileName) {
    Ide* ide = master.ide();
    ProjectFileDatabase* db = master.database();
    if (!ide || !db)
        return;
    GenerateMethodBodies(*db, *ide, master.appProperties().GetGlobalOptions().GetCodeGen(),
                         fileName);
}

void PasteFunctionBodyStub(MasterDatabase& master, const LocalSymbol& symbol) {
    Ide* ide = master.ide();
    const ProjectFileDatabase* db = master.database();
    if (!ide || !db)
        return;
    PasteFunctionBodyStub(*db, *ide, master.appProperties().GetGlobalOptions().GetCodeGen(),
                          symbol);
}
