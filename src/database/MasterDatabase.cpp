/*
 * Keeps the master database running on an event loop. A hidden window receives timer ticks and the
 * watcher's change reports and passes them to handleMessage. create sets up the window, the
 * macros, the project file database and the watcher; shutDown saves caches and tears the database
 * down before the window. Queued items, reparse entries and a pending active path start the parse
 * timer only while suspendCount_ is zero. Project loaders are registered by extension and found
 * case-insensitively.
 */
#include "database/MasterDatabase.h"

#include "core/EventLog.h"
#include "core/FileInfo.h"
#include "cpp/parser/MacroFileLoader.h"
#include "database/IdeTextSource.h"
#include "options/AppProperties.h"
#include "platform/EventLoop.h"
#include "platform/MessageBox.h"
#include "platform/WindowFunctions.h"
#include "symbols/ProjectFolder.h"
#include "symbols/index/ProjectFileDatabase.h"

// The hidden window whose timers drive the slices and which receives the
// watcher's change reports.
class MasterDatabase::HiddenWindow : public platform::Window {
public:
    HiddenWindow(platform::EventLoop& loop, MasterDatabase& master)
        : Window(loop, "QorMasterDatabaseBackgroundParser"), master_(master) {}
    // Every message goes to the master, which dispatches it by message id and timer id.
    void HandleMessage(platform::Message& message) override { master_.handleMessage(message); }

private:
    MasterDatabase& master_;
};

MasterDatabase::MasterDatabase(AppProperties& properties, platform::EventLoop& loop,
                               const FrontEndTable& frontEnds, Options options)
    : properties_(properties), loop_(loop), frontEnds_(frontEnds), options_(options) {
    // The known project extensions start out with empty loaders. Until setProjectLoader fills one
    // in, projectLoaderFor returns a pointer to an empty function for that extension rather than
    // null.
    for (const char* extension : {"dsp", "dsw", "sln", "vcproj", "qorlib"})
        projectLoaders_.emplace_back(extension, nullptr);
}

MasterDatabase::~MasterDatabase() {
    // The cached files are deleted before the watcher stops.
    dropCachedFiles();
    watcher_.Stop();
}

platform::WindowHandle MasterDatabase::window() const {
    // 0 stands for no window, which is the case before create and after shutDown.
    return window_ ? window_->handle() : 0;
}

bool MasterDatabase::create() {
    // Calling create again after it succeeded does nothing.
    if (created_)
        return true;
    window_ = std::make_unique<HiddenWindow>(loop_, *this);
    // On failure created_ stays false and nothing else is set up, so create can be tried again.
    if (window_->handle() == 0) {
        window_.reset();
        return false;
    }
    // The macros are built first because the database is constructed with the address of macros_.
    buildMacroDatabase();
    database_ = std::make_unique<ProjectFileDatabase>(frontEnds_, &macros_);
    // The text source is null until setIde is called; setIde installs a new one later.
    database_->setTextSource(textSource_.get());
    if (options_.watchFolders)
        watcher_.Start(window_->handle(), kChangeReportMessage);
    created_ = true;
    return true;
}

void MasterDatabase::buildMacroDatabase() {
    // The program's macros first, so that they win over the user's of the
    // same name. A file that is missing is simply skipped.
    std::vector<StringX> files;
    if (!properties_.GetModuleFolder().empty())
        files.push_back(properties_.GetModuleFolder().toStringX() + "QorMacrosCPP.h");
    if (!properties_.GetUserFolder().empty())
        files.push_back(properties_.GetUserMacrosPath());
    // A throw from one file stops the remaining files from loading and shows a single message. The
    // macros loaded so far are kept and still sorted.
    try {
        for (const StringX& file : files)
            loadMacroFile(file, macros_);
    } catch (...) {
        platform::MessageBox(window(), "There was a problem loading the macros", "Qorvane",
                             platform::MB_OK);
    }
    macros_.sort();
}

bool MasterDatabase::shutDown() {
    watcher_.Stop();
    saveSolutionCache();
    saveLibraryCaches();
    stopParseTimer();
    // The timer is stopped and the database deleted while the window still exists; the window goes
    // last.
    database_.reset();
    window_.reset(); // kills its timers and frees the reports still queued
    parseTimer_ = 0;
    changeTimer_ = 0;
    created_ = false;
    return true;
}

void MasterDatabase::setIde(Ide* ide) {
    // The database switches to the new source before the old one is destroyed, so it never holds a
    // freed source.
    std::unique_ptr<IdeTextSource> source = ide ? std::make_unique<IdeTextSource>(*ide) : nullptr;
    if (database_)
        database_->setTextSource(source.get());
    ide_ = ide;
    textSource_ = std::move(source); // the old source goes after the database let go of it
}

// ---- the queue and the timers ----

void MasterDatabase::startParseTimer() {
    // A nonzero parseTimer_ means the timer is running. Without a window no timer can be set.
    if (parseTimer_ == 0 && window_)
        parseTimer_ = platform::SetTimer(window_->handle(), kParseTimer, kSlicePeriodMs);
}

void MasterDatabase::stopParseTimer() {
    // Killing the timer also drops a tick that is due but not delivered yet.
    if (parseTimer_ != 0 && window_)
        platform::KillTimer(window_->handle(), kParseTimer);
    // The handle is cleared even when there is no window to kill the timer on.
    parseTimer_ = 0;
}

void MasterDatabase::enqueue(std::unique_ptr<ItemToParse> item, bool atFront) {
    if (!item)
        return;
    if (atFront)
        items_.push_front(std::move(item));
    else
        items_.push_back(std::move(item));
    // totalQueued_ counts items and reparse entries together.
    ++totalQueued_;
    // While suspended, items pile up; the last resume() starts the timer.
    if (suspendCount_ == 0)
        startParseTimer();
}

void MasterDatabase::enqueueAll(std::vector<std::unique_ptr<ItemToParse>> items, bool atFront) {
    for (auto& item : items)
        enqueue(std::move(item), atFront);
}

void MasterDatabase::suspend() {
    if (suspendCount_ == 0)
        stopParseTimer();
    ++suspendCount_;
}

void MasterDatabase::resume() {
    // An unmatched resume() is ignored, so the count never goes below zero.
    if (suspendCount_ == 0)
        return;
    --suspendCount_;
    // A file to make active counts as work too: it waits for a slice.
    if (suspendCount_ == 0 &&
        (!items_.empty() || !reparseQueue_.empty() || !pendingActivePath_.empty()))
        startParseTimer();
}

void MasterDatabase::queueReparseAll(const std::vector<ProjectFile*>& files, bool force) {
    for (ProjectFile* file : files) {
        // The id is recorded so that a slice can tell whether the file has since left the
        // database.
        reparseQueue_.push_back({file, file->id(), force});
        ++totalQueued_;
    }
    if (suspendCount_ == 0)
        startParseTimer();
}

void MasterDatabase::reparseAllWorkspaceFiles(bool force) {
    if (database_)
        queueReparseAll(database_->workspaceView().files(), force);
}

void MasterDatabase::reparseAllLibraryFiles(bool force) {
    if (database_)
        queueReparseAll(database_->libraryView().files(), force);
}

void MasterDatabase::setActiveFilePath(std::string_view path) {
    pendingActivePath_.assign(path);
    if (suspendCount_ == 0)
        startParseTimer();
}

void MasterDatabase::handleMessage(platform::Message& message) {
    // Timer 1 runs a slice, timer 2 collects change reports, and the change-report message hands
    // its heap string to onChangeReport.
    if (message.id() == platform::kTimerMessage && message.wParam() == kParseTimer)
        runSlice();
    else if (message.id() == platform::kTimerMessage && message.wParam() == kChangeTimer)
        onChangeTimer();
    else if (message.id() == kChangeReportMessage)
        onChangeReport(message.takeParam<StringX>());
}

// ---- for the loaders ----

void MasterDatabase::watchDirectory(std::string_view folder) {
    if (folder.empty())
        return;
    std::string key(folder);
    // Ending every key with a separator makes "/a" and "/a/" the same entry; a trailing backslash
    // is accepted as it is.
    if (key.back() != '/' && key.back() != '\\')
        key += '/';
    // The folder is recorded even before create or with watching off. It reaches the watcher only
    // when it is new and the watcher is running.
    if (watchedDirs_.insert(key).second && created_ && options_.watchFolders)
        watcher_.AddDir(StringX(key));
}

ProjectFile* MasterDatabase::addLooseProjectFile(const FileInfo& info) {
    // Requires database_, that is, a call after create.
    ProjectFile* file = database_->addLooseFile(
        std::make_unique<ProjectFile>(info.GetFullPath(), ProjectFileType::NotParsed));
    watchDirectory(info.GetFolder());
    return file;
}

void MasterDatabase::setProjectLoader(std::string_view extension, ProjectLoader loader) {
    for (auto& entry : projectLoaders_) {
        // An existing extension keeps its place and gets the new loader; a new extension is
        // appended.
        if (compareNoCase(entry.first, extension) == 0) {
            entry.second = std::move(loader);
            return;
        }
    }
    projectLoaders_.emplace_back(extension, std::move(loader));
}

const MasterDatabase::ProjectLoader*
MasterDatabase::projectLoaderFor(std::string_view extension) const {
    // The first entry that matches without case wins.
    for (const auto& entry : projectLoaders_)
        if (compareNoCase(entry.first, extension) == 0)
            return &entry.second;
    return nullptr;
}
