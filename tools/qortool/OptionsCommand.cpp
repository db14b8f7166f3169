// qortool options FILE [--save OUT]: loads a global options file (older
// versions are upgraded in memory), prints one record per field and, when
// asked, saves the options in the current format.
//
//   implementationExtensions<TAB>c<TAB>cpp<TAB>cxx<TAB>cc
//   memberSortMode<TAB>Alpha
//   postSeparator<TAB>\x0d\x0a
#include "Command.h"
#include "core/FieldEscape.h"

#include "options/GlobalOptions.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Writes one record: the name, then each value after its own tab, escaped, so an empty list gives
// the bare name and a newline.
void addRecord(std::string& out, std::string_view name, const std::vector<StringX>& values) {
    out += name;
    for (const StringX& value : values) {
        out += '\t';
        appendEscaped(out, value.view());
    }
    out += '\n';
}

// Always exactly one tab and one field, even when the value is empty, so a reader still finds the
// field.
void addRecord(std::string& out, std::string_view name, std::string_view value) {
    out += name;
    out += '\t';
    appendEscaped(out, value);
    out += '\n';
}

std::string_view flag(bool value) {
    return value ? "true" : "false";
}

// Builds the whole report in memory, one line per option in a fixed order; enum settings go out as
// the names GlobalOptions gives them, booleans as true or false, and wrapColumn as a decimal
// number.
std::string describe(const GlobalOptions& options) {
    std::string out;
    addRecord(out, "implementationExtensions", options.GetImplementationExtensions());
    addRecord(out, "headerExtensions", options.GetHeaderExtensions());
    addRecord(out, "csharpExtensions", options.GetCSharpExtensions());
    addRecord(out, "associatedExtensions", options.GetAssociatedExtensions());
    addRecord(out, "globalLibraries", options.GetGlobalLibraries());
    addRecord(out, "memberSortMode",
              GlobalOptions::MemberSortModeName(options.GetMemberSortMode()));
    addRecord(out, "showClassesInFolders", flag(options.GetShowClassesInFolders()));
    addRecord(out, "methodDisplayStyle",
              GlobalOptions::MethodDisplayStyleName(options.GetMethodDisplayStyle()));
    addRecord(out, "autoHidePanel", flag(options.GetAutoHidePanel()));
    const CodeGenOptions& codeGen = options.GetCodeGen();
    addRecord(out, "preSeparator", codeGen.preSeparator.view());
    addRecord(out, "postSeparator", codeGen.postSeparator.view());
    addRecord(out, "parameterLayout", GlobalOptions::ParameterLayoutName(codeGen.parameterLayout));
    addRecord(out, "leadingSpace", flag(codeGen.leadingSpace));
    addRecord(out, "wrapColumn", std::to_string(codeGen.wrapColumn));
    addRecord(out, "generateToDo", flag(codeGen.generateToDo));
    return out;
}

int runOptions(std::span<char*> args) {
    const char* input = nullptr;
    const char* output = nullptr;
    for (size_t i = 0; i < args.size(); ++i) {
        // --save may come before or after FILE; a second --save, or a final one with no OUT after
        // it, is a usage error.
        if (std::strcmp(args[i], "--save") == 0) {
            if (i + 1 >= args.size() || output)
                return usageError("options", "--save needs one OUT file");
            output = args[++i];
        } else if (args[i][0] == '-' && args[i][1] != '\0') {
            return usageError("options", std::string("unknown option ") + args[i]);
        } else if (input) {
            return usageError("options", "expected one FILE");
        } else {
            input = args[i];
        }
    }
    if (!input)
        return usageError("options", "expected one FILE");

    GlobalOptions options;
    // loadGlobalOptions has already explained the failure on stderr.
    if (!loadGlobalOptions(input, options))
        return 1;
    // The records are written before any save, so they reach stdout even when the save then fails
    // and the exit status is 1.
    std::string text = describe(options);
    std::fwrite(text.data(), 1, text.size(), stdout);
    if (output && !options.Save(StringX(output))) {
        std::fprintf(stderr, "qortool: cannot write '%s'\n", output);
        return 1;
    }
    return 0;
}

const CommandRegistration optionsCommand{"options", "FILE [--save OUT]",
                                         "print (and re-save) a global options file", runOptions};

} // namespace

// Has external linkage, unlike the helpers above; on failure it prints the reason Load filled in
// and returns false.
bool loadGlobalOptions(const char* path, GlobalOptions& options) {
    std::string why;
    if (options.Load(StringX(path), &why))
        return true;
    std::fprintf(stderr, "qortool: '%s' is not a usable global options file: %s\n", path,
                 why.c_str());
    return false;
}
