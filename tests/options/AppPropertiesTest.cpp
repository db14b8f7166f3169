/*
 * Tests AppProperties. It finds the module folder, derives the user folder and every file path
 * from it, and creates the user folder with a default macros file. It also copies missing shipped
 * library files into the global libraries folder and saves the global and solution options at
 * Shutdown. The fixture points QOR_HOME, the registry folder, HOME and the XDG variables into one
 * scratch folder, so every expected path can be built from it. When the module folder is
 * read-only, the user data moves to the XDG data folder and the event log to the XDG state folder.
 * The registry tests show that the logging switch and the init states accept only number values.
 */
#include "options/AppProperties.h"
#include "common/LogCapture.h"
#include "core/EventLog.h"
#include "platform/registry/RegistryStore.h"
#include "registry/ScratchFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The text Init writes into a newly created user folder, with CR LF line ends. It is compared byte
// for byte, which is why readFile reads in binary mode.
const std::string kUserMacros =
    "//-----------------------------------------------------------------"
    "------------\r\n"
    "// This file is available for user-defined macros.\r\n"
    "// Add macros using the standard C++ #define syntax.\r\n"
    "//-----------------------------------------------------------------"
    "------------\r\n";

// Binary mode keeps CR LF exactly as written.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every test runs with its own module folder, registry and home.
class AppPropertiesTest : public ::testing::Test {
protected:
    ScratchFolder scratch;
    // Members are initialised in declaration order, so scratch exists before home is built from
    // it, and home is set before qorHome exports it.
    std::string home = scratch / "module";
    ScopedEnv qorHome{"QOR_HOME", home};
    ScopedEnv registryDir{"QOR_REGISTRY_DIR", scratch / "registry"};
    ScopedEnv userHome{"HOME", scratch.path()};
    // A null value removes the variable for the test's lifetime, as the XDG fallback test shows
    // for XDG_STATE_HOME.
    ScopedEnv xdg{"XDG_CONFIG_HOME", nullptr};
    ScopedEnv xdgData{"XDG_DATA_HOME", scratch / "xdg-data"};
    ScopedEnv xdgState{"XDG_STATE_HOME", scratch / "xdg-state"};

    // By default Init sees a module folder that exists and is writable.
    void SetUp() override { fs::create_directories(home); }

    // The module folder as an installation leaves it: shipped library files
    // and no write permission for anyone.
    void installReadOnly() {
        // Two library files plus one file without the library extension, so the copy can be shown
        // to take library files only.
        fs::create_directories(home + "/libraries");
        std::ofstream(home + "/libraries/CrtLibrary.qorlib") << "<shipped crt/>";
        std::ofstream(home + "/libraries/PosixLibrary.qorlib") << "<shipped posix/>";
        std::ofstream(home + "/libraries/notes.txt") << "not a library";
        // Only the write bits are removed. Read and execute stay, so Init can still list the
        // folder and copy the shipped files.
        for (const char* folder : {"/libraries", ""})
            fs::permissions(home + folder,
                            fs::perms::owner_write | fs::perms::group_write |
                                fs::perms::others_write,
                            fs::perm_options::remove);
    }
    // Write permission is restored on the module folder first and then on libraries, so the
    // scratch tree can be deleted, since removing entries needs write permission on the folder
    // holding them. The existence check covers tests that never make libraries.
    void TearDown() override {
        for (const char* folder : {"", "/libraries"})
            if (fs::exists(home + folder))
                fs::permissions(home + folder, fs::perms::owner_write, fs::perm_options::add);
    }

    // A store on the folder that QOR_REGISTRY_DIR names, so the test reads and writes the same
    // values that AppProperties sees.
    RegistryStore registry() const { return RegistryStore(StringX(scratch / "registry")); }
    // An ASSERT inside this void helper returns only from the helper; the calling test carries on
    // after a failed write.
    void setRegistryValue(std::string_view name, const RegistryValue& value) {
        ASSERT_TRUE(registry().writeValue(RegistryRoot::CurrentUser, AppProperties::RegistryKey,
                                          name, value));
    }
};

// Folder paths end in "/", and the user folder is "Users/<name>/" under the module folder.
// GlobalLibraries is created but Keybindings is only named. Until Shutdown no options file exists,
// and the defaults list four global libraries.
TEST_F(AppPropertiesTest, InitInAFreshFolder) {
    AppProperties props;
    EXPECT_FALSE(props.IsLoaded());
    ASSERT_TRUE(props.Init());
    EXPECT_TRUE(props.IsLoaded());

    const std::string module = home + "/";
    const std::string user = module + "Users/" + props.GetUserName().str() + "/";
    EXPECT_FALSE(props.GetUserName().empty());
    EXPECT_EQ(props.GetModuleFolder().view(), module);
    EXPECT_EQ(props.GetUserFolder().view(), user);
    EXPECT_EQ(props.GetGlobalLibrariesFolder().view(), module + "GlobalLibraries/");
    EXPECT_EQ(props.GetKeybindingsFolder().view(), module + "Keybindings/");
    EXPECT_EQ(props.GetGlobalOptionsPath().str(), user + "QorGlobalOptions.cfg");
    EXPECT_EQ(props.GetUserMacrosPath().str(), user + "UserMacrosCPP.h");
    EXPECT_EQ(props.GetMainModulePath().str(), module + "QorCtrl.dll");
    EXPECT_EQ(props.GetEventLogPath().str(), module + "QorCtrl.log");
    EXPECT_EQ(props.GetHelpFilePath().str(), module + "help/index.html");
    EXPECT_EQ(props.GetShippedLibrariesFolder().str(), module + "libraries/");
    // With a writable module folder the XDG data folder is not even created.
    EXPECT_FALSE(props.UsesXdgFolders());
    EXPECT_FALSE(fs::exists(scratch / "xdg-data"));

    EXPECT_TRUE(fs::is_directory(module + "GlobalLibraries"));
    EXPECT_FALSE(fs::exists(module + "Keybindings"));
    EXPECT_EQ(readFile(user + "UserMacrosCPP.h"), kUserMacros);
    // No options file yet: the defaults are in place.
    EXPECT_EQ(props.GetGlobalOptions().GetGlobalLibraries().size(), 4u);
    EXPECT_FALSE(fs::exists(user + "QorGlobalOptions.cfg"));
}

TEST_F(AppPropertiesTest, ExistingUserFolderKeepsItsFiles) {
    {
        // Shutdown saves the options, which the second instance reads back, and marks the instance
        // as not loaded. The macros file is overwritten afterwards so the second Init can be seen
        // to keep it.
        AppProperties first;
        ASSERT_TRUE(first.Init());
        first.GetGlobalOptions().SetAutoHidePanel(true);
        first.Shutdown();
        EXPECT_FALSE(first.IsLoaded());
        std::ofstream(first.GetUserMacrosPath().str()) << "#define MINE 1\n";
    }
    AppProperties second;
    ASSERT_TRUE(second.Init());
    EXPECT_EQ(readFile(second.GetUserMacrosPath().str()), "#define MINE 1\n");
    EXPECT_TRUE(second.GetGlobalOptions().GetAutoHidePanel());

    // A macros file removed while its folder stays is not written again...
    fs::remove(second.GetUserMacrosPath().str());
    // Init writes the macros file only when it creates the user folder. A file deleted from an
    // existing folder stays missing.
    AppProperties third;
    ASSERT_TRUE(third.Init());
    EXPECT_FALSE(fs::exists(third.GetUserMacrosPath().str()));
    // ...but a removed user folder comes back with a fresh one.
    fs::remove_all(third.GetUserFolder().c_str());
    // A recreated user folder also starts with default options, so the saved auto-hide setting is
    // gone.
    AppProperties fourth;
    ASSERT_TRUE(fourth.Init());
    EXPECT_EQ(readFile(fourth.GetUserMacrosPath().str()), kUserMacros);
    EXPECT_FALSE(fourth.GetGlobalOptions().GetAutoHidePanel());
}

// Only the user data leaves the module folder. The module folder itself and the help file stay
// under home, while the user folder, options, libraries and keybindings sit in the XDG data folder
// and the log in the XDG state folder.
TEST_F(AppPropertiesTest, ReadOnlyModuleFolderSendsTheUserFoldersToXdg) {
    installReadOnly();
    const std::string data = scratch / "xdg-data/qorvane/";
    {
        AppProperties props;
        ASSERT_TRUE(props.Init());
        EXPECT_TRUE(props.UsesXdgFolders());
        EXPECT_EQ(props.GetModuleFolder().view(), home + "/");
        EXPECT_EQ(props.GetUserFolder().view(), data);
        EXPECT_EQ(props.GetGlobalOptionsPath().str(), data + "QorGlobalOptions.cfg");
        EXPECT_EQ(props.GetGlobalLibrariesFolder().view(), data + "GlobalLibraries/");
        EXPECT_EQ(props.GetKeybindingsFolder().view(), data + "Keybindings/");
        EXPECT_EQ(props.GetEventLogPath().str(), scratch / "xdg-state/qorvane/QorCtrl.log");
        EXPECT_EQ(props.GetHelpFilePath().str(), home + "/help/index.html");
        EXPECT_EQ(readFile(data + "UserMacrosCPP.h"), kUserMacros);
        // Masking with perms::all drops bits that are not permissions. The data folder must be rwx
        // for its owner and closed to everyone else.
        EXPECT_EQ(fs::status(data).permissions() & fs::perms::all, fs::perms::owner_all);
        // The shipped library files are copied, nothing else.
        EXPECT_EQ(readFile(data + "GlobalLibraries/CrtLibrary.qorlib"), "<shipped crt/>");
        EXPECT_EQ(readFile(data + "GlobalLibraries/PosixLibrary.qorlib"), "<shipped posix/>");
        EXPECT_FALSE(fs::exists(data + "GlobalLibraries/notes.txt"));
        props.GetGlobalOptions().SetAutoHidePanel(true);
        props.Shutdown();
    }
    // The libraries folder is the only entry left in home: no user folder, GlobalLibraries or log
    // was written there.
    EXPECT_EQ(std::distance(fs::directory_iterator(home), fs::directory_iterator()), 1)
        << "nothing is written into the program folder";
    EXPECT_TRUE(fs::exists(data + "QorGlobalOptions.cfg"));

    // The next start finds the options; the user's changes to the library
    // files stay, and a removed one comes back.
    std::ofstream(data + "GlobalLibraries/CrtLibrary.qorlib") << "<mine/>";
    fs::remove(data + "GlobalLibraries/PosixLibrary.qorlib");
    std::ofstream(data + "UserMacrosCPP.h") << "#define MINE 1\n";
    // Shipped files are copied only where a file is missing. The edited CrtLibrary stays, the
    // deleted PosixLibrary comes back, and the macros file is not rewritten.
    AppProperties again;
    ASSERT_TRUE(again.Init());
    EXPECT_TRUE(again.GetGlobalOptions().GetAutoHidePanel());
    EXPECT_EQ(readFile(data + "GlobalLibraries/CrtLibrary.qorlib"), "<mine/>");
    EXPECT_EQ(readFile(data + "GlobalLibraries/PosixLibrary.qorlib"), "<shipped posix/>");
    EXPECT_EQ(readFile(data + "UserMacrosCPP.h"), "#define MINE 1\n");
}

// The copy also runs for a writable module folder. An existing copy, here MfcLibrary, is never
// overwritten.
TEST_F(AppPropertiesTest, ShippedLibrariesAreInstalledInAWritableModuleFolderToo) {
    fs::create_directories(home + "/libraries");
    fs::create_directories(home + "/GlobalLibraries");
    std::ofstream(home + "/libraries/CrtLibrary.qorlib") << "<shipped crt/>";
    std::ofstream(home + "/libraries/MfcLibrary.qorlib") << "<shipped mfc/>";
    std::ofstream(home + "/GlobalLibraries/MfcLibrary.qorlib") << "<mine/>";
    AppProperties props;
    ASSERT_TRUE(props.Init());
    EXPECT_EQ(readFile(home + "/GlobalLibraries/CrtLibrary.qorlib"), "<shipped crt/>");
    EXPECT_EQ(readFile(home + "/GlobalLibraries/MfcLibrary.qorlib"), "<mine/>");
}

// An absolute variable is used with the product folder appended. A relative one is ignored, like
// an unset one, and the fallbacks are HOME/.local/share and HOME/.local/state.
TEST_F(AppPropertiesTest, XdgFoldersFollowTheRulesOfTheVariables) {
    EXPECT_EQ(AppProperties::XdgDataFolder().str(), scratch / "xdg-data/qorvane/");
    EXPECT_EQ(AppProperties::XdgStateFolder().str(), scratch / "xdg-state/qorvane/");
    ScopedEnv relativeData("XDG_DATA_HOME", "relative/data");
    ScopedEnv noState("XDG_STATE_HOME", nullptr);
    EXPECT_EQ(AppProperties::XdgDataFolder().str(), scratch / ".local/share/qorvane/");
    EXPECT_EQ(AppProperties::XdgStateFolder().str(), scratch / ".local/state/qorvane/");
}

// Shutdown writes the global options to their own path and the solution options to the path set on
// them. The solution file is read back through a SolutionOptions built on the global options.
TEST_F(AppPropertiesTest, ShutdownSavesBothOptionFiles) {
    AppProperties props;
    ASSERT_TRUE(props.Init());
    StringX solutionFile(scratch / "App.qorsln");
    props.GetSolutionOptions().SetPath(solutionFile);
    props.GetSolutionOptions().SetLibraries({"Mine.qorlib"});
    props.Shutdown();
    EXPECT_TRUE(fs::exists(props.GetGlobalOptionsPath().str()));
    SolutionOptions reread(props.GetGlobalOptions());
    ASSERT_TRUE(reread.loadFromFile(solutionFile));
    EXPECT_EQ(reread.GetLibraries(), std::vector<StringX>{"Mine.qorlib"});
}

// Without Init the paths are empty. The working folder is switched to scratch so that a save to a
// bare relative name would land there and be seen. It is restored before the check.
TEST_F(AppPropertiesTest, ShutdownWithoutInitWritesNoOptionsFile) {
    const fs::path before = fs::current_path();
    fs::current_path(scratch.path());
    {
        AppProperties props;
        props.Shutdown();
    }
    fs::current_path(before);
    EXPECT_FALSE(fs::exists(scratch / "QorGlobalOptions.cfg"));
}

// Null, empty, "..", and any name with "/" share "Default", so no name can reach outside the Users
// folder. A 2000-character name is cut to 1024 characters.
TEST(AppPropertiesUser, UnreadableNamesShareTheDefaultFolder) {
    struct Case {
        const char* name;
        const char* folder;
    } cases[] = {
        {nullptr, "Default"}, {"", "Default"},    {"..", "Default"},
        {"a/b", "Default"},   {"alice", "alice"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppProperties::UserNameOrDefault(c.name), c.folder);
    EXPECT_EQ(AppProperties::UserNameOrDefault(std::string(2000, 'u').c_str()).size(), 1024u);
}

// Logging is on only for a number value equal to 1. Other numbers, the text "1" and a bytes value
// leave it off, and so does a missing value.
TEST_F(AppPropertiesTest, LoggingIsOnOnlyForTheNumberOne) {
    struct Case {
        RegistryValue value;
        bool on;
    } cases[] = {
        {RegistryValue::makeNumber(1), true},
        {RegistryValue::makeNumber(2), false},
        {RegistryValue::makeNumber(0), false},
        {RegistryValue::makeText("1"), false},
        {RegistryValue::makeBytes(std::string("\x01\x00\x00\x00", 4)), false},
    };
    EXPECT_FALSE(AppProperties::IsLoggingEnabled());
    for (const Case& c : cases) {
        setRegistryValue("EnableLogging", c.value);
        // Printing data and number shows which case failed.
        EXPECT_EQ(AppProperties::IsLoggingEnabled(), c.on) << c.value.data << c.value.number;
    }
}

// Each version has its own value named "IdeInitStateVc" followed by the number, so version 6 reads
// "IdeInitStateVc6". A missing or text value reads as 0.
TEST_F(AppPropertiesTest, IdeInitStatesAreNumbersPerVersion) {
    EXPECT_EQ(AppProperties::GetIdeInitState(6), 0u);
    ASSERT_TRUE(AppProperties::SetIdeInitState(6, 2));
    ASSERT_TRUE(AppProperties::SetIdeInitState(5, 1));
    EXPECT_EQ(AppProperties::GetIdeInitState(6), 2u);
    EXPECT_EQ(AppProperties::GetIdeInitState(5), 1u);
    EXPECT_EQ(registry().readNumber(RegistryRoot::CurrentUser, AppProperties::RegistryKey,
                                    "IdeInitStateVc6"),
              2u);
    setRegistryValue("IdeInitStateVc5", RegistryValue::makeText("1"));
    EXPECT_EQ(AppProperties::GetIdeInitState(5), 0u);

    setRegistryValue("EnableLogging", RegistryValue::makeNumber(1));
    // Only the init state values are removed; EnableLogging survives.
    AppProperties::ClearIdeInitStates();
    EXPECT_EQ(registry().valueNames(RegistryRoot::CurrentUser, AppProperties::RegistryKey),
              std::vector<std::string>{"EnableLogging"});
}

TEST_F(AppPropertiesTest, EnsureRegistryKeyCreatesTheProductKey) {
    EXPECT_FALSE(registry().keyExists(RegistryRoot::CurrentUser, AppProperties::RegistryKey));
    // A second call on an existing key also succeeds.
    EXPECT_TRUE(AppProperties::EnsureRegistryKey());
    EXPECT_TRUE(AppProperties::EnsureRegistryKey());
    EXPECT_TRUE(registry().keyExists(RegistryRoot::CurrentUser, AppProperties::RegistryKey));
}

// EventLog is one instance for the whole process. TearDown puts it back to no file and enabled, so
// the tests that follow start from the same state.
class EventLogStartTest : public AppPropertiesTest {
protected:
    void TearDown() override {
        EventLog::Instance().Init(nullptr, 0, false);
        EventLog::Instance().SetEnabled(true);
    }
};

TEST_F(EventLogStartTest, LogsToTheModuleFolderWhenSwitchedOn) {
    setRegistryValue("EnableLogging", RegistryValue::makeNumber(1));
    AppProperties props;
    ASSERT_TRUE(props.Init());
    startEventLog(props);
    EXPECT_TRUE(EventLog::Instance().IsEnabled());
    QOR_LOG(LogLevel::Error, "something to see");
    // The log is shut down before the file is read, so the test sees everything it wrote.
    EventLog::Instance().Shutdown();
    std::string log = readFile(home + "/QorCtrl.log");
    EXPECT_NE(log.find("----[Event Log Initialised]"), std::string::npos) << log;
    EXPECT_NE(log.find("]: something to see"), std::string::npos) << log;
}

// Like the options, the log moves to the XDG state folder and nothing is written into the
// read-only module folder.
TEST_F(EventLogStartTest, ReadOnlyModuleFolderLogsToTheXdgStateFolder) {
    installReadOnly();
    setRegistryValue("EnableLogging", RegistryValue::makeNumber(1));
    AppProperties props;
    ASSERT_TRUE(props.Init());
    startEventLog(props);
    QOR_LOG(LogLevel::Error, "something to see");
    EventLog::Instance().Shutdown();
    std::string log = readFile(scratch / "xdg-state/qorvane/QorCtrl.log");
    EXPECT_NE(log.find("]: something to see"), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(home + "/QorCtrl.log"));
}

// A text value does not count even when it reads "1"; logging stays off and no log file is made.
TEST_F(EventLogStartTest, TextValueLeavesLoggingOff) {
    setRegistryValue("EnableLogging", RegistryValue::makeText("1"));
    AppProperties props;
    ASSERT_TRUE(props.Init());
    startEventLog(props);
    EXPECT_FALSE(EventLog::Instance().IsEnabled());
    EXPECT_FALSE(fs::exists(home + "/QorCtrl.log"));
}

} // namespace

namespace {

// Without QOR_HOME the module folder is the folder of the running program, with a trailing "/".
TEST(AppPropertiesModule, WithoutQorHomeTheModuleFolderHoldsTheCode) {
    ScopedEnv noHome("QOR_HOME", nullptr);
    // The test program holds the code; its folder is where Init would create
    // the user folders, so only the folder lookup is checked here.
    char exe[4096];
    // readlink does not add a terminating zero, so only the n bytes returned are used.
    ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    std::string expected(exe, static_cast<size_t>(n));
    // Keeps everything up to and including the last "/", for example "/x/bin/tests" becomes
    // "/x/bin/".
    expected.erase(expected.rfind('/') + 1);
    EXPECT_EQ(AppProperties::FindModuleFolder().str(), expected);
}

} // namespace
