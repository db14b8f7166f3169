// Where everything of the product lives on disk, the per-user switches kept
// in the registry, and the two option objects.
//
// The module folder (the program folder) is $QOR_HOME when set, else the
// folder of the loaded module (shared library or program) that holds this
// code; it always ends with "/". What the product ships lies in it:
//
//   QorMacrosCPP.h                      the program's macros
//   libraries/                          the library files the product ships
//   help/                               the help pages
//
// The user's folders lie in the module folder too while the user may write
// there (a build, a copy of the program in the user's own folders):
//
//   GlobalLibraries/                    library files (created by Init)
//   Keybindings/                        keyboard schemes
//   Users/<user name>/                  the user's folder (created by Init)
//       QorGlobalOptions.cfg            global options
//       UserMacrosCPP.h                 the user's macros (written once, when
//                                       the user folder is created)
//   QorCtrl.log                         log file
//
// An installed program's folder is read-only; the user's folders then live
// in the XDG data folder and the log in the XDG state folder:
//
//   $XDG_DATA_HOME/qorvane/             the user's folder (~/.local/share/qorvane)
//       QorGlobalOptions.cfg, UserMacrosCPP.h
//       GlobalLibraries/, Keybindings/
//   $XDG_STATE_HOME/qorvane/QorCtrl.log (~/.local/state/qorvane)
//
// Either way Init copies every shipped library file the global libraries
// folder lacks into it (a user's own copy is never replaced).
//
//   AppProperties props;
//   props.Init();                       // false: the module was not found
//   startEventLog(props);               // the main control's log start-up
//   ... props.GetGlobalOptions() ...
//   props.Shutdown();                   // saves the options
#pragma once

#include "core/StringX.h"
#include "options/GlobalOptions.h"
#include "options/SolutionOptions.h"

#include <cstdint>
#include <string_view>

class AppProperties {
public:
    // The user settings key under the current user's registry root.
    static constexpr std::string_view RegistryKey = "Software\\Halvarn Technologies\\Qorvane\\3.0";

    AppProperties();
    AppProperties(const AppProperties&) = delete;
    AppProperties& operator=(const AppProperties&) = delete;

    // Whether Init copies the shipped library files into the global-libraries
    // folder where it lacks them (the programs), or leaves that folder as it
    // is (a script of `qortool session` sees exactly the library files there).
    enum class ShippedLibraries { Install, Leave };

    // Finds the folders, creates the global libraries and user folders and
    // loads the global options. False (with nothing set) when the module
    // folder cannot be found.
    bool Init(ShippedLibraries shipped = ShippedLibraries::Install);
    // Saves the global options and, when it has a path, the solution
    // options; the object is no longer loaded afterwards.
    void Shutdown();
    bool IsLoaded() const { return loaded_; }

    const CompactStringX& GetModuleFolder() const { return moduleFolder_; }
    const CompactStringX& GetUserFolder() const { return userFolder_; }
    const CompactStringX& GetGlobalLibrariesFolder() const { return globalLibrariesFolder_; }
    const CompactStringX& GetKeybindingsFolder() const { return keybindingsFolder_; }
    const StringX& GetUserName() const { return userName_; }
    // True when the user's folders live in the XDG folders because the
    // module folder is read-only.
    bool UsesXdgFolders() const { return usesXdgFolders_; }
    // The library files the product ships (module folder + "libraries/").
    StringX GetShippedLibrariesFolder() const;
    // The help pages (module folder + "help/").
    StringX GetHelpFolder() const;

    StringX GetGlobalOptionsPath() const;
    StringX GetUserMacrosPath() const;
    StringX GetMainModulePath() const;
    StringX GetEventLogPath() const;
    StringX GetHelpFilePath() const;

    GlobalOptions& GetGlobalOptions() { return globalOptions_; }
    const GlobalOptions& GetGlobalOptions() const { return globalOptions_; }
    SolutionOptions& GetSolutionOptions() { return solutionOptions_; }
    const SolutionOptions& GetSolutionOptions() const { return solutionOptions_; }

    // The registry switches, in the store RegistryStore::defaultFolder() names.
    static bool EnsureRegistryKey();
    // On only when "EnableLogging" is a number equal to 1.
    static bool IsLoggingEnabled();
    // "IdeInitStateVc<version>": its number, or 0 when missing or not a number.
    static uint32_t GetIdeInitState(int version);
    static bool SetIdeInitState(int version, uint32_t value);
    // Removes the first-run values of Visual C++ 5 and 6.
    static void ClearIdeInitStates();

    // $QOR_HOME with a trailing "/", else the folder of the loaded module
    // that holds this code; empty when neither can be found.
    static StringX FindModuleFolder();
    // Whether the user may create files in `folder`. The permission bits
    // decide for the superuser too, so that a read-only installation stays
    // untouched whoever runs it.
    static bool IsFolderWritable(const StringX& folder);
    // $XDG_DATA_HOME/qorvane/ and $XDG_STATE_HOME/qorvane/ (the variable
    // when it is an absolute path, else below $HOME as the XDG rules say).
    static StringX XdgDataFolder();
    static StringX XdgStateFolder();
    // `name` when it is a usable user name, else "Default".
    static StringX UserNameOrDefault(const char* name);

private:
    bool loaded_ = false;
    CompactStringX moduleFolder_;
    CompactStringX userFolder_;
    CompactStringX globalLibrariesFolder_;
    CompactStringX keybindingsFolder_;
    CompactStringX logFolder_;
    bool usesXdgFolders_ = false;
    StringX userName_;
    GlobalOptions globalOptions_;
    SolutionOptions solutionOptions_;
};

// The main control's share of the event log's start-up: with logging
// switched on in the registry, the log goes to "QorCtrl.log" (in the module
// folder, or the XDG state folder, created when missing) and to standard
// error; otherwise it is switched off.
void startEventLog(const AppProperties& properties);
