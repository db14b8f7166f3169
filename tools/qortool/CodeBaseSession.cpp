#include "CodeBaseSession.h"
#include "MacroOption.h"

#include "core/CommandLinePath.h"
#include "core/FileInfo.h"
#include "options/AppProperties.h"
#include "options/GlobalOptions.h"

#include <cstdio>
#include <string>
#include <vector>

CodeBaseSession& CodeBaseSession::create(std::string_view command) {
    // Never freed (see the header); a plain pointer keeps the list, so no
    // destructor runs at exit either.
    static auto* sessions = new std::vector<CodeBaseSession*>;
    sessions->push_back(new CodeBaseSession(command));
    return *sessions->back();
}

int CodeBaseSession::parseArgs(std::span<char*> args, const CodeBase::ExtraOption& extra,
                               std::string_view noPath) {
    auto withMacros = [this, &extra](std::span<char*> a, size_t i) -> int {
        if (std::string_view(a[i]) != "--macros")
            return extra ? extra(a, i) : 0;
        if (i + 1 >= a.size())
            return -1;
        macroPath_ = commandLinePath(a[i + 1]);
        return 2;
    };
    std::string error;
    if (!cb_.parseArgs(args, withMacros, error))
        return usageError(command_, error);
    if (cb_.paths.empty())
        return usageError(command_, noPath);
    return 0;
}

bool CodeBaseSession::loadMacros() {
    if (!macroPath_.empty())
        return loadMacroOption(macroPath_.c_str(), macros_);
    const StringX folder = AppProperties::FindModuleFolder();
    if (folder.empty())
        return true;
    // Missing, it is skipped, as the master database skips it.
    const StringX shipped = folder + AppProperties::MacrosFileName;
    return !FileInfo::IsFile(shipped.view()) || loadMacroOption(shipped.c_str(), macros_);
}

bool CodeBaseSession::load(bool progress) {
    if (!loadMacros())
        return false;
    GlobalOptions defaults;
    defaults.SetDefaults();
    std::string error;
    if (!cb_.load(db_, defaults.GetCppExtensions(), defaults.GetCSharpExtensions(), progress,
                  error)) {
        std::fprintf(stderr, "qortool: %s\n", error.c_str());
        return false;
    }
    // Like a peer indexer's warning: the rest of the code base is complete,
    // so the command goes on and its status stays 0.
    for (const auto& [path, reason] : cb_.unreadable)
        cannotRead(path.view(), reason);
    return true;
}
