#include "codegen/MethodBodyCommands.h"

#include "codegen/MissingBodies.h"
#include "ide/Ide.h"
#include "symbols/index/ProjectFileDatabase.h"

void GenerateMethodBodies(ProjectFileDatabase& db, Ide& ide, const CodeGenOptions& options,
                          std::string_view fileName) {
    ide.PrepareForGenerateBodies();
    ProjectFile* file = db.findFileByPath(fileName);
    if (!file)
        return;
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
