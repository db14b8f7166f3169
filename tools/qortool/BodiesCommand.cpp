// qortool bodies [--options FILE] [--stub NAME] FILE [PATH...]: the empty
// function bodies the editor would receive for FILE.
//
// The database is built from FILE and the PATHs as `qortool index` builds it
// (folders walked, files kept by the default extensions), the code-generation
// settings come from the global options file given with --options (the
// defaults without it), and "generate method bodies" runs on FILE; with
// --stub NAME, "Paste Function Body Stub" runs instead on the first symbol of
// the all-symbols index whose scope and name joined by "::" are NAME
// (Db::Table::Find, Db::Table). The inserted texts are printed one after
// another exactly as inserted, with no escaping or framing, ready to paste
// into a source file. Nothing inserted is no error.
#include "CodeBaseSession.h"

#include "codegen/MethodBodyCommands.h"
#include "core/CommandLinePath.h"
#include "ide/Ide.h"
#include "options/GlobalOptions.h"
#include "symbols/model/EncodedText.h"

#include <cstdio>
#include <string>

namespace {

// The adapter of this command: what it is asked to insert goes to stdout.
class PrintingIde : public Ide {
public:
    bool MayContinueSlice(uint32_t) override { return true; }
    bool InsertText(const StringX& text) override {
        return std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    }
};

// The stored symbol whose scope and name joined by "::" are `name`: the
// first in the order of the all-symbols index.
std::unique_ptr<LocalSymbol> findByQualifiedName(const ProjectFileDatabase& db,
                                                 std::string_view name) {
    StringX qualified;
    for (const GlobalIndexEntry& e : db.indexes().allSymbols.page().names().entries()) {
        const ProjectFile* file = db.fileById(e.fileId);
        if (!file)
            continue;
        RecordKey k = RecordKey::read(file->symbols().symbolTable(), e.recordOffset);
        if (!name.ends_with(k.name))
            continue;
        qualified.clear();
        if (!k.scope.empty()) {
            EncodedText::appendScopeDisplay(qualified, k.scope, "::");
            qualified += "::";
        }
        qualified += k.name;
        if (qualified.view() == name)
            return file->symbols().readSymbol(e.recordOffset);
    }
    return nullptr;
}

int runBodies(std::span<char*> args) {
    CodeBaseSession& session = CodeBaseSession::create("bodies");
    session.codeBase().allowCache = false;
    session.codeBase().allowLibrary = false;
    const char* optionsPath = nullptr;
    const char* stubName = nullptr;
    auto extra = [&](std::span<char*> a, size_t i) -> int {
        const std::string_view option = a[i];
        if (option != "--options" && option != "--stub")
            return 0;
        if (i + 1 >= a.size())
            return -1;
        (option == "--options" ? optionsPath : stubName) = a[i + 1];
        return 2;
    };
    // Paths come out absolute and clean, so that FILE is found among the
    // files a walk of its folder gives.
    if (int status = session.parseArgs(args, extra, "FILE missing"))
        return status;
    const StringX fileName = session.codeBase().paths.front();
    if (FileInfo::IsDirectory(fileName)) {
        std::fprintf(stderr, "qortool: '%s' is a folder, not a source file\n", fileName.c_str());
        return 1;
    }

    GlobalOptions options;
    options.SetDefaults();
    if (optionsPath && !loadGlobalOptions(commandLinePath(optionsPath).c_str(), options))
        return 1;
    if (!session.load(false))
        return 1;
    ProjectFileDatabase& db = session.db();

    PrintingIde ide;
    if (stubName) {
        std::unique_ptr<LocalSymbol> symbol = findByQualifiedName(db, stubName);
        if (symbol)
            PasteFunctionBodyStub(db, ide, options.GetCodeGen(), *symbol);
        else
            std::fprintf(stderr, "qortool: no symbol named '%s'\n", stubName);
    } else {
        GenerateMethodBodies(db, ide, options.GetCodeGen(), fileName.view());
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "qortool: cannot write the output\n");
        return 1;
    }
    return 0;
}

const CommandRegistration registration{"bodies", "[--options FILE] [--stub NAME] [-j N] FILE [PATH...]",
                                       "print the function bodies missing for a file's "
                                       "declarations, ready to paste",
                                       runBodies};

} // namespace
