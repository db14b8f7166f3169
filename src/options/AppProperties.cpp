#include "options/AppProperties.h"

#include "core/AtomicFile.h"
#include "core/EventLog.h"
#include "core/LogStream.h"
#include "platform/registry/RegistryStore.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <link.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr size_t kMaxUserName = 1024;

} // namespace

StringX AppProperties::FindModuleFolder() {
    if (const char* home = std::getenv("QOR_HOME"); home && *home) {
        StringX folder(home);
        if (folder.back() != '/')
            folder += '/';
        return folder;
    }
    // The link map names the shared object that holds this code; the main
    // program has an empty name there, and its file is /proc/self/exe (its
    // argv[0] may be a bare name found through PATH).
    Dl_info info{};
    link_map* map = nullptr;
    if (::dladdr1(reinterpret_cast<void*>(&AppProperties::FindModuleFolder), &info,
                  reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0)
        return StringX();
    const char* file = (map && map->l_name && *map->l_name) ? map->l_name : "/proc/self/exe";
    char resolved[PATH_MAX];
    if (!::realpath(file, resolved))
        return StringX();
    std::string_view path(resolved);
    return StringX(path.substr(0, path.rfind('/') + 1));
}

namespace {

StringX currentUserName() {
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return AppProperties::UserNameOrDefault(nullptr);
    return AppProperties::UserNameOrDefault(found->pw_name);
}

// Creates `folder`; true only when it did not exist before.
bool createdNow(const StringX& folder) {
    return ::mkdir(folder.c_str(), 0777) == 0;
}

void writeUserMacros(const StringX& path) {
    const std::string rule = "//" + std::string(77, '-') + "\r\n";
    std::string text = rule;
    text += "// This file is available for user-defined macros.\r\n";
    text += "// Add macros using the standard C++ #define syntax.\r\n";
    text += rule;
    writeFileAtomically(path, text);
}

StringX ideInitStateName(int version) {
    return StringX("IdeInitStateVc" + std::to_string(version));
}

RegistryStore userRegistry() {
    return RegistryStore(RegistryStore::defaultFolder());
}

} // namespace

AppProperties::AppProperties() : solutionOptions_(globalOptions_) {}

StringX AppProperties::UserNameOrDefault(const char* name) {
    if (!name || !*name)
        return StringX("Default");
    std::string_view text(name);
    // A name that is not a single path component cannot name a folder.
    if (text == "." || text == ".." || text.find('/') != std::string_view::npos)
        return StringX("Default");
    return StringX(text.substr(0, kMaxUserName));
}

bool AppProperties::Init() {
    StringX moduleFolder = FindModuleFolder();
    if (moduleFolder.empty()) {
        QOR_LOG(LogLevel::Error, "Couldn't find QorCtrl module");
        return false;
    }
    moduleFolder_ = moduleFolder.view();
    globalLibrariesFolder_ = (moduleFolder + "GlobalLibraries/").view();
    ::mkdir(globalLibrariesFolder_.c_str(), 0777);
    keybindingsFolder_ = (moduleFolder + "Keybindings/").view();
    userName_ = currentUserName();

    StringX users = moduleFolder + "Users/";
    ::mkdir(users.c_str(), 0777);
    StringX userFolder = users + userName_ + "/";
    userFolder_ = userFolder.view();
    if (createdNow(userFolder))
        writeUserMacros(GetUserMacrosPath());

    globalOptions_.Load(GetGlobalOptionsPath());
    loaded_ = true;
    return true;
}

void AppProperties::Shutdown() {
    // Without Init the folders are empty and the options file would land in
    // whatever folder the process happens to run in.
    if (loaded_)
        globalOptions_.Save(GetGlobalOptionsPath());
    if (!solutionOptions_.GetPath().empty())
        solutionOptions_.Save();
    loaded_ = false;
}

StringX AppProperties::GetGlobalOptionsPath() const {
    return userFolder_.toStringX() + "QorGlobalOptions.cfg";
}

StringX AppProperties::GetUserMacrosPath() const {
    return userFolder_.toStringX() + "UserMacrosCPP.h";
}

StringX AppProperties::GetShippedMacrosPath() const {
    return moduleFolder_.toStringX() + MacrosFileName;
}

StringX AppProperties::GetMainModulePath() const {
    return moduleFolder_.toStringX() + "QorCtrl.dll";
}

StringX AppProperties::GetEventLogPath() const {
    return moduleFolder_.toStringX() + "QorCtrl.log";
}

StringX AppProperties::GetHelpFilePath() const {
    return moduleFolder_.toStringX() + "Qor.chm";
}

bool AppProperties::EnsureRegistryKey() {
    return userRegistry().createKey(RegistryRoot::CurrentUser, RegistryKey);
}

bool AppProperties::IsLoggingEnabled() {
    return userRegistry().readNumber(RegistryRoot::CurrentUser, RegistryKey, "EnableLogging") == 1u;
}

uint32_t AppProperties::GetIdeInitState(int version) {
    return userRegistry()
        .readNumber(RegistryRoot::CurrentUser, RegistryKey, ideInitStateName(version))
        .value_or(0);
}

bool AppProperties::SetIdeInitState(int version, uint32_t value) {
    return userRegistry().writeValue(RegistryRoot::CurrentUser, RegistryKey,
                                     ideInitStateName(version), RegistryValue::makeNumber(value));
}

void AppProperties::ClearIdeInitStates() {
    RegistryStore registry = userRegistry();
    for (int version : {5, 6})
        registry.deleteValue(RegistryRoot::CurrentUser, RegistryKey, ideInitStateName(version));
}

void startEventLog(const AppProperties& properties) {
    EventLog& log = EventLog::Instance();
    if (AppProperties::IsLoggingEnabled()) {
        log.Shutdown();
        auto multi = std::make_unique<MultiLogStream>();
        // Without a module folder the file would land in the working folder.
        if (!properties.GetModuleFolder().empty())
            multi->AddStream(
                std::make_unique<TextFileLogStream>(properties.GetEventLogPath(), true));
        multi->AddStream(std::make_unique<DebugLogStream>());
        log.Init(std::move(multi), 0, false);
        log.SetEnabled(true);
    } else {
        log.Init(std::make_unique<NullLogStream>(), 0, false);
        log.SetEnabled(false);
    }
}
