/*
 * Finds the compiler folder and include folders, either from two environment variables or by
 * running the system C++ compiler with -v and parsing the search list in its output.
 * findCompilerFolders drives the run, parseIncludeSearchList turns the printed list into a
 * ";"-joined string, and installationPrefix derives the compiler folder from the program found.
 */
#include "ide/CompilerFolders.h"

#include "core/RunProgram.h"
#include "core/Trim.h"

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

constexpr int kCompilerTimeoutMs = 10000;
constexpr std::string_view kListStart = "#include <...> search starts here:";
constexpr std::string_view kListEnd = "End of search list.";

std::optional<StringX> environmentValue(const char* name) {
    const char* value = std::getenv(name);
    if (!value)
        return std::nullopt;
    return StringX(value);
}

// The installation prefix of the compiler at `program`: the folder above its
// `bin`, or its own folder when that is not called so.
StringX installationPrefix(const StringX& program) {
    char resolved[PATH_MAX];
    // The program's link is resolved first, so the prefix comes from the real file's folder; if
    // resolving fails, the path is used as given.
    std::filesystem::path path(::realpath(program.c_str(), resolved) ? resolved : program.c_str());
    std::filesystem::path folder = path.parent_path();
    // For "/usr/bin/c++" the folder is "/usr/bin", whose name is bin, so the prefix is "/usr".
    if (folder.filename() == "bin" && folder.has_parent_path())
        folder = folder.parent_path();
    return StringX(folder.string());
}

} // namespace

StringX parseIncludeSearchList(std::string_view output) {
    size_t start = output.find(kListStart);
    if (start == std::string_view::npos)
        return StringX();
    output.remove_prefix(start + kListStart.size());
    StringX joined;
    bool ended = false;
    while (!output.empty()) {
        size_t eol = output.find('\n');
        std::string_view line = trimmed(output.substr(0, eol), " \t\r");
        output.remove_prefix(eol == std::string_view::npos ? output.size() : eol + 1);
        if (line == kListEnd) {
            ended = true;
            break;
        }
        // clang marks folders of frameworks; they hold no plain headers.
        if (line.empty() || line.ends_with("(framework directory)"))
            continue;
        // Normalising and dropping trailing slashes turns "/usr/lib/gcc/../../include/" into
        // "/usr/include"; a lone "/" is kept.
        std::string folder = std::filesystem::path(line).lexically_normal().string();
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        if (!joined.empty())
            joined += ';';
        joined += std::string_view(folder);
    }
    // Output that lists folders but never reaches the end marker counts as no list.
    return ended ? joined : StringX();
}

bool findCompilerFolders(CompilerFolders& out) {
    out = CompilerFolders();
    std::optional<StringX> compilerFolder = environmentValue("QOR_COMPILER_FOLDER");
    std::optional<StringX> includeFolders = environmentValue("QOR_INCLUDE_FOLDERS");
    // With both variables set, no compiler is run.
    if (compilerFolder && includeFolders) {
        out.compilerFolder = *compilerFolder;
        out.includeFolders = *includeFolders;
        return true;
    }
    StringX program =
        findProgramOnPath(compilerFolder ? compilerFolder->str() + "/bin/c++" : std::string("c++"));
    StringX list;
    if (!program.empty()) {
        // The C locale keeps the marker lines in the wording the parser looks for.
        ProgramRun run = runProgram({program.str(), "-xc++", "-E", "-v", "/dev/null"},
                                    {{"LC_ALL", "C"}, {"LANG", "C"}}, kCompilerTimeoutMs);
        if (run.exited)
            list = parseIncludeSearchList(run.output);
    }
    const bool answered = !list.empty();
    out.compilerFolder =
        compilerFolder ? *compilerFolder : (answered ? installationPrefix(program) : StringX());
    out.includeFolders = includeFolders ? *includeFolders : list;
    return answered;
}
