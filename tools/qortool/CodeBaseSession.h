// What the commands that index source trees share (index, find, hierarchy,
// associated, report): their arguments, the macros the C++ files are read
// with, and the database.
//
//   CodeBaseSession& session = CodeBaseSession::create("find");
//   if (int status = session.parseArgs(args, extra))   // --macros FILE, --cache FILE, PATH...
//       return status;                                 // 2 after a usage message
//   if (!session.load(false))
//       return 1;                                      // after a message on stderr
//   session.db().indexes() ...
//
// The macros are those of the --macros file, else those of the macro file
// the product ships, "QorMacrosCPP.h" in the program folder (the folder of
// qortool, or $QOR_HOME), as the master database reads it; without either,
// none. Every path a user gives is taken through commandLinePath.
#pragma once

#include "Command.h"

#include "cpp/MacroDatabase.h"
#include "symbols/frontends/StandardFrontEnds.h"
#include "symbols/index/CodeBase.h"
#include "symbols/index/ProjectFileDatabase.h"

#include <string_view>

class CodeBaseSession {
public:
    // A session that lives until the process ends. Freeing a database of
    // half a million records piece by piece takes longer than the query it
    // served, and the system takes the memory back at once; the session
    // stays reachable, so leak checkers do not count it. `command` names the
    // command in usage messages.
    static CodeBaseSession& create(std::string_view command);

    CodeBaseSession(const CodeBaseSession&) = delete;
    CodeBaseSession& operator=(const CodeBaseSession&) = delete;

    // Reads the arguments: --macros FILE and those of CodeBase::parseArgs
    // (`extra` for the command's own). 0, or 2 after a usage message (also
    // when no PATH is given, with the message `noPath`).
    int parseArgs(std::span<char*> args, const CodeBase::ExtraOption& extra = {},
                  std::string_view noPath = "PATH missing");
    // Reads the macros, then adds, parses and indexes the files. False after
    // a message on stderr. A progress bar runs when `progress` is set and
    // stderr is a terminal.
    bool load(bool progress);

    CodeBase& codeBase() { return cb_; }
    ProjectFileDatabase& db() { return db_; }

private:
    explicit CodeBaseSession(std::string_view command) : command_(command) {}
    bool loadMacros();

    std::string_view command_;
    StringX macroPath_; // from --macros; empty for the shipped file
    MacroDatabase macros_;
    CodeBase cb_;
    ProjectFileDatabase db_{standardFrontEnds(), &macros_};
};
