// qortool cache write [--macros FILE] OUT FILE...: parses each FILE (".cs" as
// C#, anything else as C++) and saves them all to the symbol cache file OUT.
//
// qortool cache dump CACHE: prints each catalogued entry in catalogue order,
//
//   =	path	fileType	totalLines	codeLines	YYYY-MM-DD hh:mm:ss	classes
//   scopes
//
// followed by the entry's symbols in the listing of SymbolListing.h. A cache
// that cannot be read ends with a message on stderr and exit status 1, after
// the entries read before the fault; a file that is not a cache file of this
// version is refused with exit status 1.
#include "Command.h"
#include "MacroOption.h"
#include "core/FieldEscape.h"
#include "symbols/model/SymbolListing.h"

#include "core/CharInputStream.h"
#include "cpp/MacroDatabase.h"
#include "symbols/LocalDatabaseIterator.h"
#include "symbols/ProjectFile.h"
#include "symbols/ProjectFileDatabaseArchiver.h"
#include "symbols/frontends/StandardFrontEnds.h"
#include "symbols/model/LocalSymbolContainer.h"

#include <cstdio>
#include <ctime>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

int runWrite(std::span<char*> args) {
    const char* macroPath = nullptr;
    std::vector<const char*> paths;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view a = args[i];
        if (a == "--macros") {
            if (i + 1 >= args.size())
                return usageError("cache", "--macros needs a FILE");
            macroPath = args[++i];
        } else if (a.starts_with("--")) {
            return usageError("cache", "unknown option " + std::string(a));
        } else {
            paths.push_back(args[i]);
        }
    }
    if (paths.size() < 2)
        return usageError("cache", "OUT and FILE needed");

    MacroDatabase macros;
    if (!loadMacroOption(macroPath, macros))
        return 1;

    int status = 0;
    std::vector<std::unique_ptr<ProjectFile>> files;
    for (size_t i = 1; i < paths.size(); ++i) {
        std::string_view path = paths[i];
        int type = path.ends_with(".cs") ? ProjectFileType::CSharp : ProjectFileType::Cpp;
        auto file = std::make_unique<ProjectFile>(path, type);
        LocalSymbolContainer symbols(false);
        FileCharInputStream text{StringX(paths[i])};
        if (!text.isOpen() || !file->parse(symbols, standardFrontEnds(), &macros)) {
            status = cannotRead(paths[i], text.error());
            continue;
        }
        files.push_back(std::move(file));
    }
    std::vector<ProjectFile*> list;
    for (const auto& f : files)
        list.push_back(f.get());
    if (!ProjectFileDatabaseArchiver().save(StringX(paths[0]), list)) {
        std::fprintf(stderr, "qortool: cannot write %s\n", paths[0]);
        return 1;
    }
    return status;
}

std::string formatTime(int64_t time) {
    std::time_t t = static_cast<std::time_t>(time);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// The entry's full symbols in table order, with parents resolved so that
// the listing can show parent indexes.
LocalSymbolContainer readAllSymbols(const LocalSymbolDatabase& db) {
    LocalSymbolContainer symbols(false);
    std::unordered_map<int32_t, LocalSymbol*> byOffset;
    LocalDatabaseIterator_Full it(db);
    for (it.first(); !it.isDone(); it.next()) {
        std::unique_ptr<LocalSymbol> s = it.currentSymbol();
        if (!s)
            continue;
        int32_t offset = s->recordOffset;
        byOffset.emplace(offset, symbols.add(std::move(s)));
    }
    for (const auto& s : symbols) {
        auto parent = byOffset.find(s->parentOffset);
        if (s->parentOffset != -1 && parent != byOffset.end())
            s->parent = parent->second;
    }
    return symbols;
}

int runDump(std::span<char*> args) {
    if (args.size() != 1)
        return usageError("cache", "dump needs exactly one CACHE");
    int error = 0;
    switch (ProjectFileDatabaseArchiver::identify(StringX(args[0]), &error)) {
    case CacheFileKind::Cache:
        break;
    case CacheFileKind::OtherVersion:
        std::fprintf(stderr, "qortool: %s is a symbol cache file of another version\n", args[0]);
        return 1;
    case CacheFileKind::NotACache:
        std::fprintf(stderr, "qortool: %s is not a symbol cache file\n", args[0]);
        return 1;
    case CacheFileKind::Unreadable:
        return cannotRead(args[0], error);
    }
    std::vector<std::unique_ptr<ProjectFile>> files;
    bool ok = ProjectFileDatabaseArchiver().load(
        StringX(args[0]), [](std::string_view) { return false; }, files);
    std::string out;
    for (const auto& f : files) {
        out += "=\t";
        appendEscaped(out, f->info().GetFullPath().view());
        out += '\t' + std::to_string(f->fileType) + '\t' + std::to_string(f->totalLines) + '\t' +
               std::to_string(f->codeLines) + '\t' + formatTime(f->modTime) + '\t' +
               std::to_string(f->classOffsets().size()) + '\t' + std::to_string(f->scopeCount()) +
               '\n';
        appendSymbolLines(out, readAllSymbols(f->symbols()));
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    if (std::fflush(stdout) != 0)
        return 1;
    if (!ok) {
        std::fprintf(stderr, "qortool: cannot read the cache %s\n", args[0]);
        return 1;
    }
    return 0;
}

int runCache(std::span<char*> args) {
    if (args.empty())
        return usageError("cache", "write or dump expected");
    std::string_view verb = args[0];
    if (verb == "write")
        return runWrite(args.subspan(1));
    if (verb == "dump")
        return runDump(args.subspan(1));
    return usageError("cache", "unknown verb " + std::string(verb));
}

const CommandRegistration cache{"cache", "write [--macros FILE] OUT FILE... | dump CACHE",
                                "write or print a symbol cache file", runCache};

} // namespace
