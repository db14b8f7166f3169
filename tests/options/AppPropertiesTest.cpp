#include "options/AppProperties.h"
#include "core/EventLog.h"
#include "platform/registry/RegistryStore.h"
#include "registry/ScratchFolder.h"
#include "xml/LogCapture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::string kUserMacros =
    "//-----------------------------------------------------------------"
    "------------\r\n"
    "// This file is available for user-defined macros.\r\n"
    "// Add macros using the standard C++ #define syntax.\r\n"
    "//-----------------------------------------------------------------"
    "------------\r\n";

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
    std::string home = scratch / "module";
    ScopedEnv qorHome{"QOR_HOME", home};
    ScopedEnv registryDir{"QOR_REGISTRY_DIR", scratch / "registry"};
    ScopedEnv userHome{"HOME", scratch.path()};
    ScopedEnv xdg{"XDG_CONFIG_HOME", nullptr};

    void SetUp() override { fs::create_directories(home); }

    RegistryStore registry() const { return RegistryStore(StringX(scratch / "registry")); }
    void setRegistryValue(std::string_view name, const RegistryValue& value) {
        ASSERT_TRUE(registry().writeValue(RegistryRoot::CurrentUser, AppProperties::RegistryKey,
                                          name, value));
    }
};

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
    EXPECT_EQ(props.GetHelpFilePath().str(), module + "Qor.chm");

    EXPECT_TRUE(fs::is_directory(module + "GlobalLibraries"));
    EXPECT_FALSE(fs::exists(module + "Keybindings"));
    EXPECT_EQ(readFile(user + "UserMacrosCPP.h"), kUserMacros);
    // No options file yet: the defaults are in place.
    EXPECT_EQ(props.GetGlobalOptions().GetGlobalLibraries().size(), 4u);
    EXPECT_FALSE(fs::exists(user + "QorGlobalOptions.cfg"));
}

TEST_F(AppPropertiesTest, ExistingUserFolderKeepsItsFiles) {
    {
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
    AppProperties third;
    ASSERT_TRUE(third.Init());
    EXPECT_FALSE(fs::exists(third.GetUserMacrosPath().str()));
    // ...but a removed user folder comes back with a fresh one.
    fs::remove_all(third.GetUserFolder().c_str());
    AppProperties fourth;
    ASSERT_TRUE(fourth.Init());
    EXPECT_EQ(readFile(fourth.GetUserMacrosPath().str()), kUserMacros);
    EXPECT_FALSE(fourth.GetGlobalOptions().GetAutoHidePanel());
}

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
        EXPECT_EQ(AppProperties::IsLoggingEnabled(), c.on) << c.value.data << c.value.number;
    }
}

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
    AppProperties::ClearIdeInitStates();
    EXPECT_EQ(registry().valueNames(RegistryRoot::CurrentUser, AppProperties::RegistryKey),
              std::vector<std::string>{"EnableLogging"});
}

TEST_F(AppPropertiesTest, EnsureRegistryKeyCreatesTheProductKey) {
    EXPECT_FALSE(registry().keyExists(RegistryRoot::CurrentUser, AppProperties::RegistryKey));
    EXPECT_TRUE(AppProperties::EnsureRegistryKey());
    EXPECT_TRUE(AppProperties::EnsureRegistryKey());
    EXPECT_TRUE(registry().keyExists(RegistryRoot::CurrentUser, AppProperties::RegistryKey));
}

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
    EventLog::Instance().Shutdown();
    std::string log = readFile(home + "/QorCtrl.log");
    EXPECT_NE(log.find("----[Event Log Initialised]"), std::string::npos) << log;
    EXPECT_NE(log.find("]: something to see"), std::string::npos) << log;
}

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

TEST(AppPropertiesModule, WithoutQorHomeTheModuleFolderHoldsTheCode) {
    ScopedEnv noHome("QOR_HOME", nullptr);
    // The test program holds the code; its folder is where Init would create
    // the user folders, so only the folder lookup is checked here.
    char exe[4096];
    ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    std::string expected(exe, static_cast<size_t>(n));
    expected.erase(expected.rfind('/') + 1);
    EXPECT_EQ(AppProperties::FindModuleFolder().str(), expected);
}

} // namespace
