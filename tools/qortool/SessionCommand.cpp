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
#include "SessionScript.h"

#include "core/CharInputStream.h"
#include "core/EventLog.h"
#include "core/FieldEscape.h"
#include "database/MasterDatabase.h"
#include "database/loaders/LibraryEnumerator.h"
#include "database/loaders/ProjectLoaders.h"
#include "database/loaders/QorSolutionLoader.h"
#include "ide/QorIde.h"
#include "options/AppProperties.h"
#include "platform/EventLoop.h"
#include "platform/WindowFunctions.h"
#include "symbols/ProjectFolder.h"
#include "symbols/frontends/StandardFrontEnds.h"
#include "symbols/index/ProjectFileDatabase.h"
#include "xml/XmlParser.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

// Writes records to standard output, a line each, fields escaped.
class RecordWriter {
public:
    template <class... Fields> void write(std::string_view first, const Fields&... rest) {
        std::string line;
        appendEscaped(line, first);
        ((line += '\t', append(line, rest)), ...);
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stdout);
    }

private:
    static void append(std::string& line, std::string_view text) { appendEscaped(line, text); }
    static void append(std::string& line, long long number) { line += std::to_string(number); }
};

class PrintingObserver : public MasterDatabaseObserver {
public:
    explicit PrintingObserver(RecordWriter& out) : out_(out) {}
    void beforeChange() override {
        if (on)
            out_.write("before");
    }
    void afterChange(bool changed) override {
        if (on)
            out_.write("after", changed ? 1LL : 0LL);
    }
    void onParserStatus(int parsing, int queued) override {
        if (on)
            out_.write("status", static_cast<long long>(parsing), static_cast<long long>(queued));
    }
    void localFilesChanged(ProjectFile* file) override {
        if (on)
            out_.write("local", file->info().GetFullPath().view());
    }

    bool on = false;

private:
    RecordWriter& out_;
};

// Takes the event log's finished lines, "**EventLog - [Level, date, time]: text",
// and prints them as log records while switched on.
class PrintingLogStream : public LogStream {
public:
    PrintingLogStream(RecordWriter& out, const bool& on) : out_(out), on_(on) {}
    LogStream& Write(std::string_view text) override {
        if (!on_)
            return *this;
        constexpr std::string_view kPrefix = "**EventLog - [";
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

// The whole of the named file, or of standard input for "-".
// 0, or the system's error number when the script cannot be read.
int readScript(const std::string& name, std::string& text) {
    const int fd = name == "-" ? STDIN_FILENO : ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    char buffer[65536];
    ssize_t n;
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
    return error ? std::string("/") : folder;
}

class Session {
public:
    Session()
        : master_(properties_, loop_, standardFrontEnds(), {.watchFolders = false}),
          observer_(out_) {}

    bool start() {
        if (!properties_.Init(AppProperties::ShippedLibraries::Leave))
            properties_.GetGlobalOptions().SetDefaults();
        EventLog::Instance().Init(std::make_unique<PrintingLogStream>(out_, logOn_), 0, false);
        EventLog::Instance().SetEnabled(false);
        ide_.Init();
        if (!master_.create())
            return false;
        installStandardLoaders(master_);
        master_.setIde(&ide_);
        master_.setObserver(&observer_);
        return true;
    }

    void finish() {
        master_.shutDown();
        EventLog::Instance().Init(nullptr, 0, false);
        EventLog::Instance().SetEnabled(true);
    }

    void run(const SessionStep& step) {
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
            loop_.ProcessPending();
            break;
        case SessionStep::Tick:
            clock_.advance(step.ms);
            break;
        case SessionStep::Observer:
            observer_.on = step.on;
            break;
        case SessionStep::Log:
            logOn_ = step.on;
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

    // Some input named by the script could not be read.
    bool failed() const { return failed_; }

private:
    void queueDatagram(const std::string& path) {
        FileCharInputStream in{StringX(path)};
        std::unique_ptr<XmlElement> root = in.isOpen() ? parseXml(in) : nullptr;
        if (!root) {
            std::fprintf(stderr, "qortool: cannot read %s as XML\n", path.c_str());
            failed_ = true;
            return;
        }
        master_.enqueue(std::make_unique<XmlDomToParse>(std::move(root)));
    }

    void printLibraries() {
        std::vector<LibraryEnumerator::Entry> entries;
        LibraryEnumerator(properties_).enumerate(entries);
        for (const LibraryEnumerator::Entry& entry : entries)
            out_.write("lib", entry.fileName.view(), entry.displayName.view());
    }

    void queue(const std::string& path, int folderKind) {
        auto item = std::make_unique<FileToParse>(path, true, false);
        item->folderKind = folderKind;
        master_.enqueue(std::move(item));
    }

    void print() {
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

    void printFolder(const ProjectFolder& folder, long long depth) {
        out_.write("D", depth, static_cast<long long>(folder.folderKind()),
                   folder.sortName().view(), folder.name().view(), folder.path().view());
        for (const ProjectFolder* sub : folder.subfolders())
            printFolder(*sub, depth + 1);
        for (const ProjectFile* file : folder.files())
            out_.write("F", depth + 1, static_cast<long long>(file->fileType),
                       static_cast<long long>(file->symbols().recordCount()),
                       file->info().GetFullPath().view());
    }

    RecordWriter out_;
    platform::ManualClock clock_;
    platform::EventLoop loop_{clock_};
    AppProperties properties_;
    QorIde ide_;
    MasterDatabase master_;
    PrintingObserver observer_;
    bool logOn_ = false;
    bool failed_ = false;
};

int runSession(std::span<char*> args) {
    if (args.size() != 1)
        return usageError("session", args.empty() ? "SCRIPT missing" : "one SCRIPT only");
    std::string text;
    if (const int error = readScript(args[0], text))
        return cannotRead(args[0], error);
    std::vector<SessionScriptError> errors;
    std::vector<SessionStep> steps = readSessionScript(text, workingFolder(), errors);
    if (!errors.empty()) {
        for (const SessionScriptError& e : errors)
            std::fprintf(stderr, "error\t%d\t%s\n", e.line, escapeField(e.reason).c_str());
        return 2;
    }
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
