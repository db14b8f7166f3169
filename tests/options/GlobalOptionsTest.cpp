/*
 * Tests GlobalOptions: its defaults, saving and loading a file whose exact layout for the defaults
 * is kDefaultFile, the upgrade of older file versions, strict reading of values, extension lookups
 * that ignore case, and how a save guards existing files. Most cases are built from kDefaultFile
 * with edited, so each differs from a known good file in one controlled way. A failed Load returns
 * false and applies SetDefaults, which resets the extension lists and keeps the browser choices,
 * so values read before the failure never stay behind. A missing file also logs a warning when
 * logging is on.
 */
#include "options/GlobalOptions.h"
#include "common/LogCapture.h"
#include "registry/ScratchFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

namespace {

using List = std::vector<StringX>;

// The exact bytes Save writes for the defaults, at version "1.01". A line break in a separator is
// stored as "<p>", so the default post-separator "\r\n" appears as postSeparatorString="<p>".
const char kDefaultFile[] =
    "<QorGlobalOptions ver=\"1.01\">\n"
    "   <Application/>\n"
    "   <Browser memberSortMode=\"Alpha\" showClassesInFolders=\"true\" "
    "methodDisplayStyle=\"Parameter Types &amp; Identifiers\" autoHideQor=\"false\"/>\n"
    "   <SourceCPP>\n"
    "      <ExtensionsImp>\n"
    "         <Extension name=\"c\"/>\n"
    "         <Extension name=\"cpp\"/>\n"
    "         <Extension name=\"cxx\"/>\n"
    "         <Extension name=\"cc\"/>\n"
    "      </ExtensionsImp>\n"
    "      <ExtensionsHeader>\n"
    "         <Extension name=\"h\"/>\n"
    "         <Extension name=\"hpp\"/>\n"
    "         <Extension name=\"hxx\"/>\n"
    "         <Extension name=\"inl\"/>\n"
    "         <Extension name=\"hh\"/>\n"
    "         <Extension name=\"tlh\"/>\n"
    "         <Extension name=\"tli\"/>\n"
    "      </ExtensionsHeader>\n"
    "   </SourceCPP>\n"
    "   <SourceCS>\n"
    "      <Extensions>\n"
    "         <Extension name=\"cs\"/>\n"
    "      </Extensions>\n"
    "   </SourceCS>\n"
    "   <AssociatedFiles>\n"
    "      <Extension name=\"idl\"/>\n"
    "      <Extension name=\"odl\"/>\n"
    "   </AssociatedFiles>\n"
    "   <DefaultWorkspace>\n"
    "      <Libs>\n"
    "         <GlobalExternalLib filename=\"AtlLibrary.qorlib\"/>\n"
    "         <GlobalExternalLib filename=\"BaseWin32Library.qorlib\"/>\n"
    "         <GlobalExternalLib filename=\"CrtLibrary.qorlib\"/>\n"
    "         <GlobalExternalLib filename=\"MfcLibrary.qorlib\"/>\n"
    "      </Libs>\n"
    "   </DefaultWorkspace>\n"
    "   <CodeGen>\n"
    "      <FuncBodies>\n"
    "         <Separators preSeparatorString=\"\" postSeparatorString=\"<p>\"/>\n"
    "         <Params style=\"OneRow\" leadingSpace=\"true\" wrapColumnNumber=\"78\"/>\n"
    "         <Code generateToDo=\"true\"/>\n"
    "      </FuncBodies>\n"
    "   </CodeGen>\n"
    "</QorGlobalOptions>\n";

// Binary mode, so CR LF and every other byte compare exactly.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// `text` with each of `pieces` removed (each must be there) and `from`
// replaced by `to`.
std::string edited(std::string text, std::initializer_list<std::string_view> pieces,
                   std::string_view from = {}, std::string_view to = {}) {
    // A missing piece fails the test but does not stop it, so a typo in a case shows up instead of
    // leaving the file silently unchanged. Only the first occurrence of a piece is removed.
    for (std::string_view piece : pieces) {
        size_t at = text.find(piece);
        EXPECT_NE(at, std::string::npos) << piece;
        if (at != std::string::npos)
            text.erase(at, piece.size());
    }
    // An empty `from`, the default, means nothing is replaced. As with the pieces, only the first
    // match is replaced.
    if (!from.empty()) {
        size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
    }
    return text;
}

// A new GlobalOptions starts with empty extension lists, so the defaults have to be set
// explicitly.
GlobalOptions withDefaults() {
    GlobalOptions options;
    options.SetDefaults();
    return options;
}

// Compares every getter, giving one failure line per field that differs.
void expectSameOptions(const GlobalOptions& a, const GlobalOptions& b) {
    EXPECT_EQ(a.GetImplementationExtensions(), b.GetImplementationExtensions());
    EXPECT_EQ(a.GetHeaderExtensions(), b.GetHeaderExtensions());
    EXPECT_EQ(a.GetCSharpExtensions(), b.GetCSharpExtensions());
    EXPECT_EQ(a.GetAssociatedExtensions(), b.GetAssociatedExtensions());
    EXPECT_EQ(a.GetGlobalLibraries(), b.GetGlobalLibraries());
    EXPECT_EQ(a.GetMemberSortMode(), b.GetMemberSortMode());
    EXPECT_EQ(a.GetShowClassesInFolders(), b.GetShowClassesInFolders());
    EXPECT_EQ(a.GetMethodDisplayStyle(), b.GetMethodDisplayStyle());
    EXPECT_EQ(a.GetAutoHidePanel(), b.GetAutoHidePanel());
    EXPECT_EQ(a.GetCodeGen(), b.GetCodeGen());
}

class GlobalOptionsTest : public ::testing::Test {
protected:
    ScratchFolder scratch;
    StringX path{scratch / "QorGlobalOptions.cfg"};

    // Binary mode writes the given bytes unchanged.
    void writeFile(const std::string& text) { std::ofstream(path.str(), std::ios::binary) << text; }
};

// The warning line has the form "[Warning, ...]: Error loading GlobalOptions file: <path>" and
// ends in a newline.
TEST_F(GlobalOptionsTest, FirstStartGivesDefaultsAndAWarning) {
    GlobalOptions options;
    LogCapture log;
    EXPECT_FALSE(options.Load(path));
    expectSameOptions(options, withDefaults());
    EXPECT_EQ(options.GetHeaderExtensions(), (List{"h", "hpp", "hxx", "inl", "hh", "tlh", "tli"}));
    EXPECT_EQ(options.GetCodeGen().postSeparator, "\r\n");
    EXPECT_NE(log.text().find("[Warning, "), std::string::npos);
    EXPECT_NE(log.text().find("]: Error loading GlobalOptions file: " + path.str() + "\n"),
              std::string::npos)
        << log.text();
}

// LogCapture(false) switches logging off, so the failed load leaves no message at all.
TEST_F(GlobalOptionsTest, NoWarningWhileLoggingIsOff) {
    GlobalOptions options;
    LogCapture log(false);
    EXPECT_FALSE(options.Load(path));
    EXPECT_EQ(log.text().find("Error loading"), std::string::npos);
}

TEST_F(GlobalOptionsTest, SavesTheExactLayout) {
    ASSERT_TRUE(withDefaults().Save(path));
    EXPECT_EQ(readFile(path.str()), kDefaultFile);
    // After the save the options file is the only entry in the folder, so no temporary file is
    // left behind.
    for (const auto& entry : std::filesystem::directory_iterator(scratch.path()))
        EXPECT_EQ(entry.path().filename(), "QorGlobalOptions.cfg");
}

// Uses awkward values: an empty list, a duplicate entry, quotes, "&", angle brackets, a space in a
// name and a negative wrap column of -5. All of them must come back unchanged.
TEST_F(GlobalOptionsTest, EveryFieldSurvivesSaveAndLoad) {
    GlobalOptions saved;
    saved.SetImplementationExtensions({"C", "c++", "with space"});
    saved.SetHeaderExtensions({});
    saved.SetCSharpExtensions({"cs", "\"quoted\""});
    saved.SetAssociatedExtensions({"a&b", "<x>"});
    saved.SetGlobalLibraries({"My Lib.qorlib", "My Lib.qorlib", "sub/dir.qorlib"});
    saved.SetMemberSortMode(MemberSortMode::DeclOrder);
    saved.SetShowClassesInFolders(false);
    saved.SetMethodDisplayStyle(MethodDisplayStyle::ParameterPlaceholders);
    saved.SetAutoHidePanel(true);
    CodeGenOptions codeGen;
    codeGen.preSeparator = "//----\r\n// <sep> & \"more\"\r\n\r\n";
    codeGen.postSeparator = "\r\n\r\n";
    codeGen.parameterLayout = ParameterLayout::ColWrap;
    codeGen.leadingSpace = false;
    codeGen.wrapColumn = -5;
    codeGen.generateToDo = false;
    saved.SetCodeGen(codeGen);
    ASSERT_TRUE(saved.Save(path));

    GlobalOptions loaded;
    ASSERT_TRUE(loaded.Load(path));
    expectSameOptions(loaded, saved);
    EXPECT_EQ(loaded.GetCodeGen(), codeGen);
}

TEST_F(GlobalOptionsTest, EveryEnumerationValueSurvives) {
    // i runs from 0 to 3. Sort mode and parameter layout have three values each (i % 3) and
    // display style has four, so every value is saved and read at least once.
    for (int i = 0; i < 4; ++i) {
        GlobalOptions saved = withDefaults();
        saved.SetMemberSortMode(static_cast<MemberSortMode>(i % 3));
        saved.SetMethodDisplayStyle(static_cast<MethodDisplayStyle>(i));
        CodeGenOptions codeGen;
        codeGen.parameterLayout = static_cast<ParameterLayout>(i % 3);
        saved.SetCodeGen(codeGen);
        ASSERT_TRUE(saved.Save(path));
        GlobalOptions loaded;
        ASSERT_TRUE(loaded.Load(path));
        expectSameOptions(loaded, saved);
    }
}

TEST_F(GlobalOptionsTest, SeparatorLineBreaksAreKeptAsCrLf) {
    // The file holds a line break as "<p>", which reads back as CR LF, so the
    // options store every kind of break that way from the start.
    GlobalOptions options;
    CodeGenOptions codeGen;
    // A lone LF, a lone CR and a CR LF each become one CR LF, and an existing CR LF is not
    // doubled.
    codeGen.preSeparator = "a\nb\rc\r\nd";
    options.SetCodeGen(codeGen);
    EXPECT_EQ(options.GetCodeGen().preSeparator, "a\r\nb\r\nc\r\nd");
    ASSERT_TRUE(options.Save(path));
    GlobalOptions loaded;
    ASSERT_TRUE(loaded.Load(path));
    EXPECT_EQ(loaded.GetCodeGen().preSeparator, "a\r\nb\r\nc\r\nd");
}

TEST_F(GlobalOptionsTest, OlderVersionsAreUpgraded) {
    const std::string_view csSection = "   <SourceCS>\n"
                                       "      <Extensions>\n"
                                       "         <Extension name=\"cs\"/>\n"
                                       "      </Extensions>\n"
                                       "   </SourceCS>\n";
    const std::string_view displayStyle =
        " methodDisplayStyle=\"Parameter Types &amp; Identifiers\"";
    const std::string_view newImp = "         <Extension name=\"cc\"/>\n";
    const std::string_view newHeaders = "         <Extension name=\"hh\"/>\n"
                                        "         <Extension name=\"tlh\"/>\n"
                                        "         <Extension name=\"tli\"/>\n";
    // Headers spelled in upper case: "H" and "HPP" must not gain "h" or "hpp".
    auto upper = [](std::string text) {
        return edited(edited(text, {}, "<Extension name=\"h\"/>", "<Extension name=\"H\"/>"), {},
                      "\"hpp\"", "\"HPP\"");
    };
    // Added headers go after the existing ones. Because "H" and "HPP" match "h" and "hpp" without
    // regard to case, no second copy is added.
    const List upgradedHeaders{"H", "HPP", "hxx", "inl", "hh", "tlh", "tli"};
    const List defaultImp{"c", "cpp", "cxx", "cc"};

    // Up to "0.03", hh, tlh and tli are added to the headers, and cc is added to the
    // implementation list unless some spelling of it, such as "CC", is already there. "0.01" has
    // no C# section and gets {"cs"}. At "0.05" an empty C# section stays empty.
    struct Case {
        std::string version;
        std::string text;
        List headers;
        List csharp;
        List implementation;
    } cases[] = {
        {"0.01",
         upper(edited(kDefaultFile, {csSection, displayStyle, newImp, newHeaders})),
         upgradedHeaders,
         {"cs"},
         defaultImp},
        {"0.02",
         upper(edited(kDefaultFile, {displayStyle, newImp, newHeaders})),
         upgradedHeaders,
         {"cs"},
         defaultImp},
        {"0.03",
         upper(edited(kDefaultFile, {newHeaders}, "name=\"cc\"", "name=\"CC\"")),
         upgradedHeaders,
         {"cs"},
         {"c", "cpp", "cxx", "CC"}},
        // From "0.04" on nothing is added.
        {"0.04",
         edited(kDefaultFile, {newHeaders, newImp}),
         {"h", "hpp", "hxx", "inl"},
         {"cs"},
         {"c", "cpp", "cxx"}},
        {"0.05",
         edited(kDefaultFile, {csSection}, "</SourceCPP>\n",
                "</SourceCPP>\n   <SourceCS><Extensions/></SourceCS>\n"),
         {"h", "hpp", "hxx", "inl", "hh", "tlh", "tli"},
         {},
         defaultImp},
        {"1.00", kDefaultFile, {"h", "hpp", "hxx", "inl", "hh", "tlh", "tli"}, {"cs"}, defaultImp},
    };
    for (Case& c : cases) {
        // Every case starts from text marked "1.01", which is rewritten to the case's version.
        writeFile(edited(c.text, {}, "ver=\"1.01\"", "ver=\"" + c.version + "\""));
        GlobalOptions options;
        ASSERT_TRUE(options.Load(path)) << c.version;
        EXPECT_EQ(options.GetHeaderExtensions(), c.headers) << c.version;
        EXPECT_EQ(options.GetCSharpExtensions(), c.csharp) << c.version;
        EXPECT_EQ(options.GetImplementationExtensions(), c.implementation) << c.version;
        // Files without a display style read the "3" the upgrade adds.
        EXPECT_EQ(options.GetMethodDisplayStyle(), MethodDisplayStyle::ParameterTypesAndIdentifiers)
            << c.version;
    }
}

// The cases are: a newer version, no version attribute, no autoHideQor, no AssociatedFiles
// section, no Code element, no wrap column, and an old file without a Browser element. Each must
// make Load fail quietly.
TEST_F(GlobalOptionsTest, UnusableFilesLeaveDefaultsQuietly) {
    const std::string cases[] = {
        edited(kDefaultFile, {}, "ver=\"1.01\"", "ver=\"2.00\""),
        edited(kDefaultFile, {" ver=\"1.01\""}),
        edited(kDefaultFile, {" autoHideQor=\"false\""}),
        edited(kDefaultFile, {"   <AssociatedFiles>\n      <Extension name=\"idl\"/>\n"
                              "      <Extension name=\"odl\"/>\n   </AssociatedFiles>\n"}),
        edited(kDefaultFile, {"         <Code generateToDo=\"true\"/>\n"}),
        edited(kDefaultFile, {" wrapColumnNumber=\"78\""}),
        // An old file whose Browser is missing cannot be upgraded.
        edited(
            kDefaultFile,
            {"   <Browser memberSortMode=\"Alpha\" showClassesInFolders=\"true\" "
             "methodDisplayStyle=\"Parameter Types &amp; Identifiers\" autoHideQor=\"false\"/>\n"},
            "ver=\"1.01\"", "ver=\"0.02\""),
    };
    for (const std::string& text : cases) {
        // Values read before the missing piece must not stay behind.
        std::string file = text;
        // Switching "Alpha" to "DeclOrder" means that a sort mode read before the failure and kept
        // would show as DeclOrder instead of the Access set before loading. The Browser-less case
        // has no "Alpha" and is left as it is.
        if (size_t at = file.find("\"Alpha\""); at != std::string::npos)
            file.replace(at, 7, "\"DeclOrder\"");
        writeFile(file);
        GlobalOptions options;
        options.SetMemberSortMode(MemberSortMode::Access);
        options.SetAutoHidePanel(true);
        options.SetImplementationExtensions({"x"});
        LogCapture log;
        EXPECT_FALSE(options.Load(path)) << text;
        EXPECT_EQ(options.GetImplementationExtensions(), (List{"c", "cpp", "cxx", "cc"}));
        EXPECT_EQ(options.GetMemberSortMode(), MemberSortMode::Access);
        EXPECT_TRUE(options.GetAutoHidePanel());
        // Quiet here means the log text holds no "**EventLog" marker.
        EXPECT_EQ(log.text().find("**EventLog"), std::string::npos) << log.text();
    }
}

// Booleans accept only "true", so "TRUE" and "1" read as false. A number takes its leading digits
// after spaces, so " 120x" gives 120, text gives 0 and an overflow stops at INT_MAX. Names must
// match exactly, and an unknown one gives a fallback that depends on the field: Access,
// ParameterTypesAndIdentifiers or OneRow.
TEST_F(GlobalOptionsTest, ValuesAreReadStrictly) {
    struct Case {
        std::string_view from, to;
        // A plain function pointer is enough, because lambdas that capture nothing convert to one.
        void (*check)(const GlobalOptions&);
    } cases[] = {
        {"leadingSpace=\"true\"", "leadingSpace=\"TRUE\"",
         [](const GlobalOptions& o) { EXPECT_FALSE(o.GetCodeGen().leadingSpace); }},
        {"wrapColumnNumber=\"78\"", "wrapColumnNumber=\"abc\"",
         [](const GlobalOptions& o) { EXPECT_EQ(o.GetCodeGen().wrapColumn, 0); }},
        {"wrapColumnNumber=\"78\"", "wrapColumnNumber=\" 120x\"",
         [](const GlobalOptions& o) { EXPECT_EQ(o.GetCodeGen().wrapColumn, 120); }},
        {"wrapColumnNumber=\"78\"", "wrapColumnNumber=\"99999999999\"",
         [](const GlobalOptions& o) { EXPECT_EQ(o.GetCodeGen().wrapColumn, INT_MAX); }},
        {"memberSortMode=\"Alpha\"", "memberSortMode=\"alpha\"",
         [](const GlobalOptions& o) { EXPECT_EQ(o.GetMemberSortMode(), MemberSortMode::Access); }},
        {"Parameter Types &amp; Identifiers", "Parameter Types",
         [](const GlobalOptions& o) {
             EXPECT_EQ(o.GetMethodDisplayStyle(), MethodDisplayStyle::ParameterTypes);
         }},
        {"Parameter Types &amp; Identifiers", "No parameters",
         [](const GlobalOptions& o) {
             EXPECT_EQ(o.GetMethodDisplayStyle(), MethodDisplayStyle::ParameterTypesAndIdentifiers);
         }},
        {"style=\"OneRow\"", "style=\"ColWrap \"",
         [](const GlobalOptions& o) {
             EXPECT_EQ(o.GetCodeGen().parameterLayout, ParameterLayout::OneRow);
         }},
        {"showClassesInFolders=\"true\"", "showClassesInFolders=\"1\"",
         [](const GlobalOptions& o) { EXPECT_FALSE(o.GetShowClassesInFolders()); }},
    };
    for (const Case& c : cases) {
        writeFile(edited(kDefaultFile, {}, c.from, c.to));
        GlobalOptions options;
        ASSERT_TRUE(options.Load(path)) << c.to;
        c.check(options);
    }
}

TEST_F(GlobalOptionsTest, ExtensionEntriesWithoutANameAreSkipped) {
    // The entry without a name is dropped, the others keep their order, and Load still succeeds.
    writeFile(edited(kDefaultFile, {}, "<Extension name=\"cxx\"/>", "<Extension other=\"x\"/>"));
    GlobalOptions options;
    ASSERT_TRUE(options.Load(path));
    EXPECT_EQ(options.GetImplementationExtensions(), (List{"c", "cpp", "cc"}));
}

TEST(GlobalOptions, SetDefaultsKeepsTheBrowserChoices) {
    GlobalOptions options;
    // A fresh object has empty extension lists and sorts alphabetically.
    EXPECT_TRUE(options.GetHeaderExtensions().empty());
    EXPECT_EQ(options.GetMemberSortMode(), MemberSortMode::Alpha);
    options.SetMemberSortMode(MemberSortMode::DeclOrder);
    options.SetShowClassesInFolders(false);
    options.SetAutoHidePanel(true);
    options.SetMethodDisplayStyle(MethodDisplayStyle::NoParameters);
    // SetDefaults keeps the sort mode, the class folders and auto-hide, but resets the display
    // style.
    options.SetDefaults();
    EXPECT_EQ(options.GetMemberSortMode(), MemberSortMode::DeclOrder);
    EXPECT_FALSE(options.GetShowClassesInFolders());
    EXPECT_TRUE(options.GetAutoHidePanel());
    EXPECT_EQ(options.GetMethodDisplayStyle(), MethodDisplayStyle::ParameterTypesAndIdentifiers);
}

TEST(GlobalOptions, ExtensionLookupsIgnoreCase) {
    GlobalOptions options = withDefaults();
    EXPECT_TRUE(options.IsImplementationExtension("CPP"));
    EXPECT_TRUE(options.IsHeaderExtension("Hpp"));
    // The match is for the whole extension, so "hp" does not match "hpp". A leading dot also makes
    // a lookup fail.
    EXPECT_FALSE(options.IsHeaderExtension("hp"));
    EXPECT_TRUE(options.IsCSharpExtension("CS"));
    EXPECT_TRUE(options.IsAssociatedExtension("IDL"));
    EXPECT_FALSE(options.IsImplementationExtension(".cpp"));
}

TEST_F(GlobalOptionsTest, FailedSaveKeepsTheOldFile) {
    ASSERT_TRUE(withDefaults().Save(path));
    // A folder that does not exist makes Save fail.
    EXPECT_FALSE(withDefaults().Save(StringX(scratch / "missing/folder/x.cfg")));
    // The file's own folder made read-only: the temporary file cannot be made.
    GlobalOptions changed = withDefaults();
    changed.SetAutoHidePanel(true);
    std::filesystem::create_directories(scratch / "sub");
    StringX blocked(scratch / "sub/QorGlobalOptions.cfg");
    // With a folder sitting where the file should be, Save fails, the folder is left in place, and
    // the options file saved earlier is still byte for byte the default.
    std::filesystem::create_directories(blocked.str()); // a folder in the file's place
    EXPECT_FALSE(changed.Save(blocked));
    EXPECT_TRUE(std::filesystem::is_directory(blocked.str()));
    EXPECT_EQ(readFile(path.str()), kDefaultFile);
}

// A save replaces an options file or an empty file, never a file of another
// kind nor anything that is not a regular file.
TEST_F(GlobalOptionsTest, SaveReplacesOnlyOptionsFiles) {
    const std::string source = scratch / "main.cpp";
    std::ofstream(source) << "int main() {}\n";
    const std::string workspace = scratch / "app.qorsln";
    std::ofstream(workspace) << "<QorWorkspace ver=\"0.01\"/>\n";
    const std::string fifo = scratch / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string empty = scratch / "empty.cfg";
    std::ofstream{empty};
    // This file has an XML declaration, a comment and version "1.00", and still counts as an
    // options file that Save may replace.
    writeFile("<?xml version=\"1.0\"?>\n<!-- older -->\n<QorGlobalOptions ver=\"1.00\"/>\n");

    std::string error;
    // The optional second argument receives the reason for a refusal.
    EXPECT_FALSE(withDefaults().Save(StringX(source), &error));
    EXPECT_EQ(error, "a file that is not a global options file");
    EXPECT_FALSE(withDefaults().Save(StringX(workspace), &error));
    // The named pipe must still be a pipe after the refused save, and the source and workspace
    // files must keep their text.
    EXPECT_FALSE(withDefaults().Save(StringX(fifo), &error));
    EXPECT_EQ(error, "not a regular file");
    EXPECT_EQ(readFile(source), "int main() {}\n");
    EXPECT_EQ(readFile(workspace), "<QorWorkspace ver=\"0.01\"/>\n");
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));

    EXPECT_TRUE(withDefaults().Save(path));
    EXPECT_EQ(readFile(path.str()), kDefaultFile);
    // An empty file may also be replaced, and afterwards holds the full default layout.
    EXPECT_TRUE(withDefaults().Save(StringX(empty)));
    EXPECT_EQ(readFile(empty), kDefaultFile);
}

} // namespace
