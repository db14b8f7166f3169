#include "platform/watcher/DirectoryWatcher_Thread.h"

#include "core/EventLog.h"
#include "platform/WindowFunctions.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>
#include <system_error>

namespace {

// What changes a file's last-write time (or replaces the file) directly in the
// folder. Deletions are left out: they change no file's time, and the receiver
// only re-reads files it knows. IN_ONLYDIR refuses paths that are not folders.
constexpr uint32_t kWatchMask =
    IN_CLOSE_WRITE | IN_CREATE | IN_MOVED_TO | IN_ATTRIB | IN_ONLYDIR | IN_EXCL_UNLINK;

std::atomic<int> runningThreads{0};

} // namespace

DirectoryWatcher_Thread::DirectoryWatcher_Thread(platform::WindowHandle window,
                                                 uint32_t messageNumber)
    : window_(window), messageNumber_(messageNumber) {
    wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wakeFd_ < 0)
        throw std::system_error(errno, std::generic_category(), "eventfd");
}

DirectoryWatcher_Thread::~DirectoryWatcher_Thread() {
    if (thread_.joinable()) {
        Post(std::make_unique<Event_ShutdownThread>());
        Join();
    }
    close(wakeFd_);
}

void DirectoryWatcher_Thread::Start() {
    thread_ = std::thread(&DirectoryWatcher_Thread::run, this);
}

void DirectoryWatcher_Thread::Join() {
    if (thread_.joinable())
        thread_.join();
}

void DirectoryWatcher_Thread::Post(std::unique_ptr<Event> event) {
    {
        std::lock_guard lock(lock_);
        if (event->type() == Event::AddDir) {
            ++reserved_;
        } else if (event->type() == Event::RemoveAllDirs) {
            // Folders still queued would be dropped again at once: drop them
            // now, so that the room they held is free for the next AddDir
            // before this thread has caught up.
            std::erase_if(queue_, [](const std::unique_ptr<Event>& queued) {
                return queued->type() == Event::AddDir;
            });
            reserved_ = 0;
            ++pendingResets_;
        }
        queue_.push_back(std::move(event));
    }
    uint64_t one = 1;
    ssize_t written = write(wakeFd_, &one, sizeof one);
    (void)written; // fails only when the counter is full, i.e. already signalled
}

int DirectoryWatcher_Thread::HandleCount() const {
    std::lock_guard lock(lock_);
    return handleCount_;
}

bool DirectoryWatcher_Thread::HasRoom() const {
    std::lock_guard lock(lock_);
    // Behind a queued RemoveAllDirs only the wake-up handle stays in use.
    const int inUse = pendingResets_ > 0 ? 1 : std::max(handleCount_, 1);
    return inUse + reserved_ < handleLimit_;
}

int DirectoryWatcher_Thread::RunningThreads() {
    return runningThreads.load();
}

void DirectoryWatcher_Thread::run() {
    ++runningThreads;
    pthread_setname_np(pthread_self(), "qor-watcher");
    {
        std::lock_guard lock(lock_);
        handleCount_ = 1;
    }
    handled_.notify_all();
    for (;;) {
        pollfd fds[2] = {{wakeFd_, POLLIN, 0}, {inotifyFd_, POLLIN, 0}};
        nfds_t count = inotifyFd_ >= 0 ? 2 : 1;
        if (poll(fds, count, -1) < 0) {
            if (errno != EINTR)
                logWaitFailure(errno);
            continue;
        }
        // The wake-up first, as the lowest handle wins a wait: a folder set
        // emptied by RemoveAllDirs reports nothing that was still unread.
        const unsigned generation = inotifyGeneration_;
        if (fds[0].revents) {
            uint64_t signalled;
            ssize_t got = read(wakeFd_, &signalled, sizeof signalled);
            (void)got;
            if (!handleEvents())
                break;
        }
        if (count == 2 && fds[1].revents && generation == inotifyGeneration_)
            readChanges();
    }
    if (inotifyFd_ >= 0)
        close(inotifyFd_);
    inotifyFd_ = -1;
    folders_.clear();
    --runningThreads;
}

bool DirectoryWatcher_Thread::WaitUntilHandled(int timeoutMs) const {
    std::unique_lock lock(lock_);
    return handled_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [&] { return queue_.empty() && handleCount_ > 0; });
}

bool DirectoryWatcher_Thread::handleEvents() {
    struct Notify {
        std::condition_variable& handled;
        ~Notify() { handled.notify_all(); }
    } notify{handled_};
    std::lock_guard lock(lock_);
    while (!queue_.empty()) {
        std::unique_ptr<Event> event = std::move(queue_.front());
        queue_.pop_front();
        switch (event->type()) {
        case Event::ShutdownThread:
            // Whatever is still queued dies with the thread object.
            return false;
        case Event::AddDir:
            --reserved_;
            addDir(static_cast<const Event_AddDir&>(*event).path());
            break;
        case Event::RemoveAllDirs:
            --pendingResets_;
            removeAllDirs();
            break;
        }
    }
    return true;
}

void DirectoryWatcher_Thread::addDir(const StringX& path) {
    if (handleCount_ >= handleLimit_)
        return;
    if (inotifyFd_ < 0) {
        inotifyFd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ++inotifyGeneration_;
        if (inotifyFd_ < 0)
            return;
    }
    int watch = inotify_add_watch(inotifyFd_, path.c_str(), kWatchMask);
    if (watch < 0)
        return;
    folders_.push_back({path, watch, std::make_shared<std::atomic<bool>>(false)});
    ++handleCount_;
}

void DirectoryWatcher_Thread::removeAllDirs() {
    // Closing the descriptor drops every watch and every change not yet read.
    if (inotifyFd_ >= 0)
        close(inotifyFd_);
    inotifyFd_ = -1;
    ++inotifyGeneration_;
    folders_.clear();
    handleCount_ = 1;
}

void DirectoryWatcher_Thread::readChanges() {
    // One read per round, so that a stream of changes that never pauses still
    // gets its notices out and the wake-up is still heard.
    alignas(inotify_event) char buffer[64 * 1024];
    ssize_t length = read(inotifyFd_, buffer, sizeof buffer);
    if (length < 0) {
        if (errno != EAGAIN && errno != EINTR)
            logWaitFailure(errno);
        return;
    }
    // Notices go out in the order the folders first changed within the read.
    std::vector<Folder*> changed;
    bool overflow = false;
    for (ssize_t offset = 0; offset < length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
        offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        if (event->mask & IN_Q_OVERFLOW) {
            // Changes were lost: any folder may have changed.
            overflow = true;
            continue;
        }
        for (Folder& folder : folders_) {
            if (folder.watch != event->wd)
                continue;
            if (event->mask & IN_IGNORED) {
                folder.watch = -1; // the folder itself went away
            } else if (!(event->mask & IN_ISDIR) && !folder.changed) {
                folder.changed = true;
                changed.push_back(&folder);
            }
        }
    }
    if (overflow)
        for (Folder& folder : folders_)
            if (folder.watch >= 0 && !folder.changed) {
                folder.changed = true;
                changed.push_back(&folder);
            }
    for (Folder* folder : changed) {
        folder->changed = false;
        postNotice(*folder);
    }
}

void DirectoryWatcher_Thread::postNotice(Folder& folder) {
    if (folder.unread->exchange(true))
        return; // the notice still waiting covers this change too
    platform::Message message(messageNumber_, 0, std::make_unique<StringX>(folder.path));
    message.setQueueMark(folder.unread);
    // A failed post frees the path and clears the mark with the message.
    if (!platform::PostMessage(window_, std::move(message)))
        QOR_LOG(LogLevel::Warning, "Directory watcher failed to post to notification window");
}

void DirectoryWatcher_Thread::logWaitFailure(int error) {
    QOR_LOG(LogLevel::Error, "DirectoryWatcher_Thread: Wait for MultipleObjects Failed.  Code:" +
                                 std::to_string(error));
    // Back off, so that a failure that persists does not spin the thread and flood the log.
    poll(nullptr, 0, 100);
}
