/*
 * Finds the module folder and places the user folder, global libraries, keybindings and log under
 * it, or under the XDG folders when it is not writable. The path getters join those folders with
 * fixed file names, so they give usable paths only after Init has succeeded. Init also installs
 * shipped library files, writes the user macros file once and loads the global options; Shutdown
 * saves global options only after that. The registry switches are static, and each call opens a
 * new store in the default folder. startEventLog reads the logging switch and sends the event log
 * either to a file plus the debug stream or to a null stream.
 */
#include "options/AppProperties.h"

#include "core/EventLog.h"
#include "core/FileInfo.h"
#include "core/LogStream.h"
#include "platform/registry/AtomicFile.h"
#include "platform/registry/RegistryStore.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <link.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// UserNameOrDefault cuts longer names to this many bytes.
constexpr size_t kMaxUserName = 1024;

} // namespace

StringX AppProperties::FindModuleFolder() {
    // Any non-empty QOR_HOME wins; the folder is not checked to exist.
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
    // A return of 0 means the address lies in no loaded object; the empty result then makes Init
    // fail.
    if (::dladdr1(reinterpret_cast<void*>(&AppProperties::FindModuleFolder), &info,
                  reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0)
        return StringX();
    const char* file = (map && map->l_name && *map->l_name) ? map->l_name : "/proc/self/exe";
    char resolved[PATH_MAX];
    // realpath follows symbolic links, so a linked program finds the folder of its real file.
    if (!::realpath(file, resolved))
        return StringX();
    std::string_view path(resolved);
    // The resolved path is absolute and keeps everything through its last slash:
    // "/opt/q/lib/libq.so" gives "/opt/q/lib/".
    return StringX(path.substr(0, path.rfind('/') + 1));
}

namespace {

StringX currentUserName() {
    // sysconf returns -1 when there is no fixed limit; 16384 bytes are used then.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A failed lookup and a user with no entry (found left null) both give "Default".
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return AppProperties::UserNameOrDefault(nullptr);
    return AppProperties::UserNameOrDefault(found->pw_name);
}

bool isFolder(const StringX& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Creates `folder` (and its parents); true only when it did not exist before.
bool createdNow(const StringX& folder, mode_t mode) {
    // An existing folder gives false without calling createFolders, and so does a failed creation;
    // Init writes the user macros only on true.
    return !isFolder(folder) && createFolders(folder, mode);
}

// $NAME/qorvane/ when NAME holds an absolute path (a relative one is invalid
// by the XDG rules), else $HOME/<fallback>/qorvane/.
StringX xdgFolder(const char* name, const char* fallback) {
    // Only an absolute value counts: XDG_DATA_HOME=data is ignored and $HOME/.local/share/qorvane/
    // is used.
    if (const char* value = std::getenv(name); value && *value == '/')
        return StringX(value) + "/qorvane/";
    const char* home = std::getenv("HOME");
    // Without HOME the folder is relative to the working folder.
    return StringX(home && *home ? home : ".") + "/" + fallback + "/qorvane/";
}

// Copies each shipped library file that `target` lacks; a user's own copy
// (or a file the user put there under that name) stays as it is.
void installShippedLibraries(const StringX& shipped, const StringX& target) {
    namespace fs = std::filesystem;
    std::error_code error;
    // The error-code overload does not throw; a missing shipped folder just gives no entries.
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped.str(), error)) {
        const fs::path& file = entry.path();
        // Only regular files ending in ".qorlib" are copied.
        if (file.extension() != ".qorlib" || !entry.is_regular_file(error))
            continue;
        const fs::path copy = fs::path(target.str()) / file.filename();
        // A target whose existence cannot be checked is skipped as well, so it is never written
        // over.
        if (fs::exists(copy, error) || error)
            continue;
        if (!fs::copy_file(file, copy, error))
            QOR_LOG(LogLevel::Warning,
                    "Could not copy the library file " + file.string() + ": " + error.message());
    }
}

void writeUserMacros(const StringX& path) {
    // "//" and 77 dashes make a 79-character rule, ended with CRLF like the other lines.
    const std::string rule = "//" + std::string(77, '-') + "\r\n";
    std::string text = rule;
    text += "// This file is available for user-defined macros.\r\n";
    text += "// Add macros using the standard C++ #define syntax.\r\n";
    text += rule;
    writeFileAtomically(path, text, 0666);
}

StringX ideInitStateName(int version) {
    // Version 7 gives "IdeInitStateVc7".
    return StringX("IdeInitStateVc" + std::to_string(version));
}

RegistryStore userRegistry() {
    return RegistryStore(RegistryStore::defaultFolder());
}

} // namespace

// solutionOptions_ gets a reference to globalOptions_, which is declared before it and so is built
// first; swapping the two members would hand it an unbuilt object.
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

bool AppProperties::IsFolderWritable(const StringX& folder) {
    // access fails on a read-only mount even for the superuser.
    if (::access(folder.c_str(), W_OK) != 0)
        return false; // also a read-only file system, for everyone
    // For other users the access answer decides.
    if (::geteuid() != 0)
        return true;
    struct stat status;
    // The superuser passes access on any writable mount, so the mode bits decide: a folder
    // installed as 0555 gives false, and the XDG folders are used.
    return ::stat(folder.c_str(), &status) == 0 && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH));
}

StringX AppProperties::XdgDataFolder() {
    return xdgFolder("XDG_DATA_HOME", ".local/share");
}

StringX AppProperties::XdgStateFolder() {
    return xdgFolder("XDG_STATE_HOME", ".local/state");
}

bool AppProperties::Init(ShippedLibraries shipped) {
    StringX moduleFolder = FindModuleFolder();
    if (moduleFolder.empty()) {
        QOR_LOG(LogLevel::Error, "Couldn't find QorCtrl module");
        return false;
    }
    moduleFolder_ = moduleFolder.view();
    // The layout is chosen once for each Init, from the module folder alone.
    usesXdgFolders_ = !IsFolderWritable(moduleFolder);
    userName_ = currentUserName();

    StringX userFolder;
    bool userFolderIsNew = false;
    StringX settingsRoot;
    if (usesXdgFolders_) {
        // The XDG folders are the user's own: one folder for everything,
        // private as the XDG rules ask for folders they create.
        userFolder = XdgDataFolder();
        userFolderIsNew = createdNow(userFolder, 0700);
        settingsRoot = userFolder;
        logFolder_ = XdgStateFolder().view();
    } else {
        createFolders(moduleFolder + "Users/", 0777);
        userFolder = moduleFolder + "Users/" + userName_ + "/";
        userFolderIsNew = createdNow(userFolder, 0777);
        settingsRoot = moduleFolder;
        logFolder_ = moduleFolder.view();
    }
    userFolder_ = userFolder.view();
    // Global libraries and keybindings sit under the module folder, or under the XDG user folder.
    globalLibrariesFolder_ = (settingsRoot + "GlobalLibraries/").view();
    // The result is ignored; the keybindings folder is not created here.
    createFolders(globalLibrariesFolder_.toStringX(), usesXdgFolders_ ? 0700 : 0777);
    if (shipped == ShippedLibraries::Install)
        installShippedLibraries(GetShippedLibrariesFolder(), globalLibrariesFolder_.toStringX());
    keybindingsFolder_ = (settingsRoot + "Keybindings/").view();
    // Only on first creation, so a user's edits to the macros file are kept.
    if (userFolderIsNew)
        writeUserMacros(GetUserMacrosPath());

    globalOptions_.Load(GetGlobalOptionsPath());
    // Set only after a full Init, so Shutdown saves global options only in that case.
    loaded_ = true;
    return true;
}

void AppProperties::Shutdown() {
    // Without Init the folders are empty and the options file would land in
    // whatever folder the process happens to run in.
    if (loaded_)
        globalOptions_.Save(GetGlobalOptionsPath());
    // The solution options are saved whenever they have a path, whether or not Init ran.
    if (!solutionOptions_.GetPath().empty())
        solutionOptions_.Save();
    // A second Shutdown therefore does not save the global options again.
    loaded_ = false;
}

// Before Init the folder is empty, so this is a bare file name in the working folder.
StringX AppProperties::GetGlobalOptionsPath() const {
    return userFolder_.toStringX() + "QorGlobalOptions.cfg";
}

StringX AppProperties::GetUserMacrosPath() const {
    return userFolder_.toStringX() + "UserMacrosCPP.h";
}

StringX AppProperties::GetMainModulePath() const {
    return moduleFolder_.toStringX() + "QorCtrl.dll";
}

StringX AppProperties::GetEventLogPath() const {
    return logFolder_.toStringX() + "QorCtrl.log";
}

StringX AppProperties::GetHelpFolder() const {
    return moduleFolder_.toStringX() + "help/";
}

StringX AppProperties::GetHelpFilePath() const {
    return GetHelpFolder() + "index.html";
}

StringX AppProperties::GetShippedLibrariesFolder() const {
    return moduleFolder_.toStringX() + "libraries/";
}

bool AppProperties::EnsureRegistryKey() {
    // Every registry call builds a new store on the default folder; nothing is cached.
    return userRegistry().createKey(RegistryRoot::CurrentUser, RegistryKey);
}

bool AppProperties::IsLoggingEnabled() {
    // A missing value or one that is not a number gives an empty optional, which is not equal to
    // 1.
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
    // Only versions 5 and 6; the results of the deletions are ignored.
    for (int version : {5, 6})
        registry.deleteValue(RegistryRoot::CurrentUser, RegistryKey, ideInitStateName(version));
}

void startEventLog(const AppProperties& properties) {
    EventLog& log = EventLog::Instance();
    // The switch is read from the registry at every call.
    if (AppProperties::IsLoggingEnabled()) {
        log.Shutdown();
        auto multi = std::make_unique<MultiLogStream>();
        // Without a module folder the file would land in the working folder.
        if (!properties.GetModuleFolder().empty()) {
            if (properties.UsesXdgFolders())
                createFolders(FileInfo(properties.GetEventLogPath().view()).GetFolder(), 0700);
            multi->AddStream(
                std::make_unique<TextFileLogStream>(properties.GetEventLogPath(), true));
        }
        multi->AddStream(std::make_unique<DebugLogStream>());
        log.Init(std::move(multi), 0, false);
        log.SetEnabled(true);
    } else {
        log.Init(std::make_unique<NullLogStream>(), 0, false);
        log.SetEnabled(false);
    }
}
