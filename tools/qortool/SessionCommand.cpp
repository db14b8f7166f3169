// qortool session SCRIPT: drives one master database with the standalone
// IDE adapter on a manual clock, one script command a line (SessionScript.h;
// SCRIPT "-" reads standard input). The whole script is checked first: a line
// it cannot take is reported as
//
//   error<TAB>LINE<TAB>REASON
//
// on stderr, and the command exits 2 without running anything. Output, one
// record a line with escaped fields:
//
//   next<TAB>PATH | next<TAB>-                           next PATH
//   lib<TAB>fileName<TAB>displayName, a line each        libraries
//   view<TAB>workspace, D..., F..., view<TAB>library,     print
//   D..., F..., active<TAB>PATH | active<TAB>-
//   before | after<TAB>0|1 | status<TAB>P<TAB>Q |          observer on
//   local<TAB>PATH
//   log<TAB>LEVEL<TAB>TEXT                                log on
//
// A folder of a view prints as D<TAB>depth<TAB>kind<TAB>sortName<TAB>name<TAB>path
// (depth 0 below the root), followed by its subfolders and then its files as
// F<TAB>depth<TAB>fileType<TAB>symbolCount<TAB>full path. Change reports come
// only from `changed` lines: the session does not watch the disk itself, so
// its output never depends on the disk's timing.
//
// `load` does what an IDE adapter does when a workspace or solution opens:
// forget the last one, queue the file (its loader reads it) and load the
// solution options, which queue the libraries of the global-libraries folder
// of QOR_HOME. `datagram FILE` queues a solution datagram read from FILE.
// Nothing is installed into QOR_HOME: a script sees the library files it holds.
#include "Command.h"
#include "SessionRunner.h"
#include "SessionScript.h"

#include "database/MasterDatabase.h"
#include "database/loaders/ProjectLoaders.h"
#include "ide/QorIde.h"
#include "options/AppProperties.h"
#include "platform/EventLoop.h"
#include "symbols/frontends/StandardFrontEnds.h"

#include <cstdio>

namespace {

class Session {
public:
    Session()
        : master_(properties_, loop_, standardFrontEnds(), {.watchFolders = false}),
          runner_(out_, properties_, master_, clock_, loop_) {}

    bool start() {
        if (!properties_.Init(AppProperties::ShippedLibraries::Leave))
            properties_.GetGlobalOptions().SetDefaults();
        runner_.captureLog();
        ide_.Init();
        if (!master_.create())
            return false;
        installStandardLoaders(master_);
        master_.setIde(&ide_);
        runner_.observe(nullptr);
        return true;
    }

    void finish() {
        master_.shutDown();
        runner_.releaseLog();
    }

    void run(const SessionStep& step) { runner_.run(step); }
    bool failed() const { return runner_.failed(); }

private:
    RecordWriter out_;
    platform::ManualClock clock_;
    platform::EventLoop loop_{clock_};
    AppProperties properties_;
    QorIde ide_;
    MasterDatabase master_;
    SessionRunner runner_;
};

int runSession(std::span<char*> args) {
    if (args.size() != 1)
        return usageError("session", args.empty() ? "SCRIPT missing" : "one SCRIPT only");
    std::string text;
    if (const int error = readScriptText(args[0], text))
        return cannotRead(args[0], error);
    std::vector<SessionScriptError> errors;
    std::vector<SessionStep> steps = readSessionScript(text, workingFolder(), errors);
    if (reportScriptErrors(errors))
        return 2;
    Session session;
    if (!session.start()) {
        std::fprintf(stderr, "qortool: cannot create the master database\n");
        return 1;
    }
    for (const SessionStep& step : steps)
        session.run(step);
    session.finish();
    return std::fflush(stdout) == 0 && !session.failed() ? 0 : 1;
}

const CommandRegistration registration{
    "session", "SCRIPT", "drive a master database with a script of commands (- reads stdin)",
    runSession};

} // namespace
