/*
 * Carries out session script steps on a borrowed MasterDatabase and prints what they ask for
 * through one RecordWriter. run dispatches each step: queueing steps wrap a path in a FileToParse
 * tagged with a folder kind, `changed` posts a change report to the database's window and pumps
 * the event loop, `tick` advances the manual clock, and `print` walks the workspace and library
 * views. Observer and event-log output go through PrintingObserver and PrintingLogStream, each
 * gated by its own switch, so observe and captureLog come before the steps and releaseLog after
 * them. The free functions read and check the script text before any step runs.
 */
#include "SessionRunner.h"

#include "core/CharInputStream.h"
#include "core/EventLog.h"
#include "core/FieldEscape.h"
#include "database/MasterDatabase.h"
#include "database/loaders/LibraryEnumerator.h"
#include "database/loaders/QorSolutionLoader.h"
#include "options/AppProperties.h"
#include "platform/EventLoop.h"
#include "platform/WindowFunctions.h"
#include "symbols/ProjectFolder.h"
#include "symbols/index/ProjectFileDatabase.h"
#include "xml/XmlParser.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

// Prints what the database tells its observer while switched on, and passes
// it on.
class SessionRunner::PrintingObserver : public MasterDatabaseObserver {
public:
    // next may be null. Each callback prints first and then forwards, so the printed record
    // precedes anything the next observer does.
    PrintingObserver(RecordWriter& out, MasterDatabaseObserver* next) : out_(out), next_(next) {}
    void beforeChange() override {
        if (on)
            out_.write("before");
        if (next_)
            next_->beforeChange();
    }
    void afterChange(bool changed) override {
        if (on)
            out_.write("after", changed ? 1LL : 0LL);
        if (next_)
            next_->afterChange(changed);
    }
    void onParserStatus(int parsing, int queued) override {
        if (on)
            out_.write("status", static_cast<long long>(parsing), static_cast<long long>(queued));
        if (next_)
            next_->onParserStatus(parsing, queued);
    }
    void localFilesChanged(ProjectFile* file) override {
        if (on)
            out_.write("local", file->info().GetFullPath().view());
        if (next_)
            next_->localFilesChanged(file);
    }

    // Public so run can flip it for `observer on|off`; observe carries its value over when it
    // replaces the observer.
    bool on = false;

private:
    RecordWriter& out_;
    MasterDatabaseObserver* next_;
};

namespace {

// Takes the event log's finished lines, "**EventLog - [Level, date, time]: text",
// and prints them as log records while switched on.
class PrintingLogStream : public LogStream {
public:
    // on_ refers to the runner's logOn_, so a `log` step switches printing without touching the
    // stream.
    PrintingLogStream(RecordWriter& out, const bool& on) : out_(out), on_(on) {}
    LogStream& Write(std::string_view text) override {
        if (!on_)
            return *this;
        constexpr std::string_view kPrefix = "**EventLog - [";
        // For "**EventLog - [Info, d, t]: parsed a.cpp\r\n" the level is "Info", between the
        // prefix and the first ", ", and the message is "parsed a.cpp" once the trailing CR and LF
        // are stripped. Lines lacking the prefix or either separator print nothing.
        const size_t levelEnd = text.find(", ");
        const size_t textStart = text.find("]: ");
        if (!text.starts_with(kPrefix) || levelEnd == std::string_view::npos ||
            textStart == std::string_view::npos)
            return *this; // the log's own start and end lines
        std::string_view message = text.substr(textStart + 3);
        while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
            message.remove_suffix(1);
        out_.write("log", text.substr(kPrefix.size(), levelEnd - kPrefix.size()), message);
        return *this;
    }
    LogStream& Write(const TextBuffer& buffer) override { return Write(buffer.view()); }

private:
    RecordWriter& out_;
    const bool& on_;
};

} // namespace

SessionRunner::SessionRunner(RecordWriter& out, AppProperties& properties, MasterDatabase& master,
                             platform::ManualClock& clock, platform::EventLoop& loop)
    : out_(out), properties_(properties), master_(master), clock_(clock), loop_(loop) {}

// Detaches only if observe installed one, so the database is not left pointing at the destroyed
// PrintingObserver.
SessionRunner::~SessionRunner() {
    if (observer_)
        master_.setObserver(nullptr);
}

// The on/off state survives the replacement, so calling observe again mid-script neither silences
// nor starts printing; the first call starts off because there is no earlier observer.
void SessionRunner::observe(MasterDatabaseObserver* next) {
    const bool on = observer_ && observer_->on;
    observer_ = std::make_unique<PrintingObserver>(out_, next);
    observer_->on = on;
    master_.setObserver(observer_.get());
}

// The log is enabled to match logOn_, so it stays off unless a `log on` step has already run.
void SessionRunner::captureLog() {
    EventLog::Instance().Init(std::make_unique<PrintingLogStream>(out_, logOn_), 0, false);
    EventLog::Instance().SetEnabled(logOn_);
}

void SessionRunner::releaseLog() {
    // The stream refers to this runner's out_ and logOn_, so it is dropped here before the runner
    // goes away; the log is then left enabled.
    EventLog::Instance().Init(nullptr, 0, false);
    EventLog::Instance().SetEnabled(true);
}

void SessionRunner::run(const SessionStep& step) {
    switch (step.kind) {
    case SessionStep::Load:
        // What an IDE adapter does when a workspace or solution opens.
        master_.reset();
        queue(step.path, FileToParse::NoFolder);
        QorSolutionLoader(properties_, master_).loadSolution(step.path);
        break;
    case SessionStep::Datagram:
        queueDatagram(step.path);
        break;
    case SessionStep::Libraries:
        printLibraries();
        break;
    case SessionStep::Queue:
        queue(step.path, FileToParse::NoFolder);
        break;
    case SessionStep::Add:
        queue(step.path, FileToParse::ManuallyAddedFiles);
        break;
    case SessionStep::Open:
        queue(step.path, FileToParse::EditorFiles);
        break;
    case SessionStep::Close:
        if (ProjectFile* file = master_.database()->findFileByPath(step.path))
            master_.removeEditorFile(file);
        break;
    case SessionStep::Active:
        master_.setActiveFilePath(step.path);
        break;
    case SessionStep::Next: {
        ProjectFile* file = master_.nextAssociatedFile(step.path);
        out_.write("next", file ? file->info().GetFullPath().view() : std::string_view("-"));
        break;
    }
    case SessionStep::Changed:
        // As the watcher's thread posts it: the folder with its separator.
        platform::PostMessage(
            master_.window(), MasterDatabase::kChangeReportMessage, 0,
            std::make_unique<StringX>(step.path.back() == '/' ? step.path : step.path + "/"));
        // Pumping at once delivers the report within this step, so its effects and observer
        // records come before the next script line.
        loop_.ProcessPending();
        break;
    case SessionStep::Tick:
        // Only the manual clock moves; the reader has already limited step.ms to one day.
        clock_.advance(step.ms);
        break;
    case SessionStep::Observer:
        // Before observe has been called there is no observer, and the switch is ignored.
        if (observer_)
            observer_->on = step.on;
        break;
    case SessionStep::Log:
        logOn_ = step.on;
        // logOn_ gates printing in PrintingLogStream, while SetEnabled decides whether the log
        // produces lines at all.
        EventLog::Instance().SetEnabled(step.on);
        break;
    case SessionStep::RemoveManual:
        master_.removeManuallyAddedFiles();
        break;
    case SessionStep::Process:
        master_.processAllNow();
        break;
    case SessionStep::Suspend:
        master_.suspend();
        break;
    case SessionStep::Resume:
        master_.resume();
        break;
    case SessionStep::Reset:
        master_.reset();
        break;
    case SessionStep::Save:
        master_.saveSolutionCache();
        master_.saveLibraryCaches();
        break;
    case SessionStep::ReparseAll:
        master_.reparseAllWorkspaceFiles(true);
        break;
    case SessionStep::Print:
        print();
        break;
    }
}

void SessionRunner::queueDatagram(const std::string& path) {
    FileCharInputStream in{StringX(path)};
    // An unopenable file and unparsable XML both end up here. failed_ makes the session exit 1,
    // but the later steps still run.
    std::unique_ptr<XmlElement> root = in.isOpen() ? parseXml(in) : nullptr;
    if (!root) {
        std::fprintf(stderr, "qortool: cannot read %s as XML\n", path.c_str());
        failed_ = true;
        return;
    }
    master_.enqueue(std::make_unique<XmlDomToParse>(std::move(root)));
}

void SessionRunner::printLibraries() {
    std::vector<LibraryEnumerator::Entry> entries;
    LibraryEnumerator(properties_).enumerate(entries);
    for (const LibraryEnumerator::Entry& entry : entries)
        out_.write("lib", entry.fileName.view(), entry.displayName.view());
}

// folderKind tags the request: NoFolder for `queue` and `load`, ManuallyAddedFiles for `add`,
// EditorFiles for `open`.
void SessionRunner::queue(const std::string& path, int folderKind) {
    auto item = std::make_unique<FileToParse>(path);
    item->folderKind = folderKind;
    master_.enqueue(std::move(item));
}

// The views' roots never print; their subfolders start at depth 0. An "active" record follows, "-"
// when no file is active.
void SessionRunner::print() {
    ProjectFileDatabase& db = *master_.database();
    out_.write("view", "workspace");
    for (const ProjectFolder* folder : db.workspaceView().root().subfolders())
        printFolder(*folder, 0);
    out_.write("view", "library");
    for (const ProjectFolder* folder : db.libraryView().root().subfolders())
        printFolder(*folder, 0);
    const ProjectFile* active = db.activeFile();
    out_.write("active", active ? active->info().GetFullPath().view() : std::string_view("-"));
}

// Subfolders print before files, and files print one level deeper than their folder. A depth-0
// folder with subfolder X and file f gives D 0, then D 1 for X and X's files at 2, then F 1 for f.
void SessionRunner::printFolder(const ProjectFolder& folder, long long depth) {
    out_.write("D", depth, static_cast<long long>(folder.folderKind()), folder.sortName().view(),
               folder.name().view(), folder.path().view());
    for (const ProjectFolder* sub : folder.subfolders())
        printFolder(*sub, depth + 1);
    for (const ProjectFile* file : folder.files())
        out_.write("F", depth + 1, static_cast<long long>(file->fileType),
                   static_cast<long long>(file->symbols().recordCount()),
                   file->info().GetFullPath().view());
}

// The whole of the named file, or of standard input for "-".
void reportScriptError(int line, std::string_view reason) {
    // Only the reason is escaped, so a tab or newline in it cannot split the three-field line.
    std::fprintf(stderr, "error\t%d\t%s\n", line, escapeField(reason).c_str());
}

bool reportScriptErrors(const std::vector<SessionScriptError>& errors) {
    for (const SessionScriptError& e : errors)
        reportScriptError(e.line, e.reason);
    return !errors.empty();
}

int readScriptText(const std::string& name, std::string& text) {
    // "-" reads standard input, which is left open; any other name is opened read-only and closed
    // below.
    const int fd = name == "-" ? STDIN_FILENO : ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    char buffer[65536];
    ssize_t n;
    // Reads to end of file in 64 KiB chunks and retries reads cut short by a signal. Any other
    // read error ends the loop, and its errno is returned with the text read so far left in
    // `text`.
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0)
            text.append(buffer, static_cast<size_t>(n));
    const int error = n < 0 ? errno : 0;
    if (fd != STDIN_FILENO)
        ::close(fd);
    return error;
}

std::string workingFolder() {
    std::error_code error;
    std::string folder = std::filesystem::current_path(error).string();
    // The "/" fallback still lets relative script paths become absolute.
    return error ? std::string("/") : folder;
}
