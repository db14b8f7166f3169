// SessionRunner: runs the steps of a `qortool session` script on a master
// database and prints what they ask for. `qortool session` runs them on a
// database of its own, `qortool panel` on the panel's.
//
//   SessionRunner runner(out, properties, master, clock, loop);
//   runner.observe(nullptr);        // the database's observer prints while "observer on"
//   runner.captureLog();            // log lines print while "log on"
//   for (const SessionStep& step : steps)
//       runner.run(step);
//   runner.releaseLog();
#pragma once

#include "RecordWriter.h"
#include "SessionScript.h"

#include "database/MasterDatabaseObserver.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AppProperties;
class MasterDatabase;
class ProjectFolder;

namespace platform {
class EventLoop;
class ManualClock;
} // namespace platform

class SessionRunner {
public:
    // All are borrowed and outlive the runner.
    SessionRunner(RecordWriter& out, AppProperties& properties, MasterDatabase& master,
                  platform::ManualClock& clock, platform::EventLoop& loop);
    ~SessionRunner();

    // Makes the runner the database's observer: it prints what it hears while
    // "observer on" and passes everything on to `next` (may be null).
    void observe(MasterDatabaseObserver* next);
    // Takes over the event log: its lines print while "log on", and it is
    // off until then. releaseLog gives it back, switched on and empty.
    void captureLog();
    void releaseLog();

    void run(const SessionStep& step);
    // Some input named by the script could not be read.
    bool failed() const { return failed_; }

private:
    class PrintingObserver;

    void queueDatagram(const std::string& path);
    void printLibraries();
    void queue(const std::string& path, int folderKind);
    void print();
    void printFolder(const ProjectFolder& folder, long long depth);

    RecordWriter& out_;
    AppProperties& properties_;
    MasterDatabase& master_;
    platform::ManualClock& clock_;
    platform::EventLoop& loop_;
    std::unique_ptr<PrintingObserver> observer_;
    bool logOn_ = false;
    bool failed_ = false;
};

// Tells stderr of a script line that cannot be taken or carried out:
// error<TAB>LINE<TAB>REASON, the reason escaped.
void reportScriptError(int line, std::string_view reason);
// Reports every error of a checked script; true when there was one.
bool reportScriptErrors(const std::vector<SessionScriptError>& errors);

// The whole of the named file, or of standard input for "-": 0, or the
// system's error number when the script cannot be read.
int readScriptText(const std::string& name, std::string& text);
// The process's working folder ("/" when it cannot be read).
std::string workingFolder();
