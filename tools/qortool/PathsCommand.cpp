// qortool paths: how FileInfo splits paths, and which files a folder holds.
//
//   qortool paths data/examples 'C:\p\a.cpp'
//   data/examples/hello.cpp<TAB>data/examples/<TAB>hello<TAB>cpp
//   C:\\p\\a.cpp<TAB>C:\\p\\<TAB>a<TAB>cpp
#include "Command.h"
#include "core/FieldEscape.h"

#include "core/FileInfo.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Writes one record of four tab-separated escaped fields, full path, folder, base name and
// extension, as FileInfo splits them; a backslash prints doubled, so 'C:\p\' appears as 'C:\\p\\'.
void printPath(const StringX& path, std::string& out) {
    FileInfo info(path.view());
    appendEscaped(out, info.GetFullPath());
    out += '\t';
    appendEscaped(out, info.GetFolder());
    out += '\t';
    appendEscaped(out, info.GetBaseName());
    out += '\t';
    appendEscaped(out, info.GetExtension());
    out += '\n';
}

// A folder argument expands to every file ListFilesRecursive finds; any other argument, existing
// or not, is split as given. All records collect in one buffer that reaches stdout in a single
// write.
int runPaths(std::span<char*> args) {
    if (args.empty())
        return usageError("paths", "expected at least one PATH");
    std::string out;
    for (const char* arg : args) {
        StringX path(arg);
        if (FileInfo::IsDirectory(path)) {
            std::vector<StringX> files;
            FileInfo::ListFilesRecursive(path, files);
            for (const StringX& file : files)
                printPath(file, out);
        } else {
            printPath(path, out);
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}

const CommandRegistration paths{
    "paths", "PATH...", "split paths into folder, base name and extension; list folders", runPaths};

} // namespace
