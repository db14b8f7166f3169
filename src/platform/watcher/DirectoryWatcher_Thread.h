// DirectoryWatcher_Thread: one worker thread of the directory watcher and the
// folders it watches (at most 63: one wait handle of 64 is its wake-up).
//
// The user-interface thread talks to the worker only through its event queue:
// `Post` appends an event under the lock and signals the wake-up. The worker
// sleeps in poll(2) on the wake-up and on its inotify descriptor, so it costs
// nothing while nothing changes.
//
// For every watched folder in which a file's content or times changed (a file
// written and closed, created, moved in, or its attributes set), the worker
// posts the notification message with the folder's path as a heap StringX.
// Changes inside subfolders and to subfolders themselves are not reported.
// While the notice for a folder is still waiting in the receiver's queue,
// further changes there add nothing: the unread notice already stands for
// them, so a build that writes thousands of files yields a handful of notices
// and the receiver's queue holds at most one per watched folder.
#pragma once

#include "core/StringX.h"
#include "platform/Message.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class DirectoryWatcher_Thread {
public:
    class Event {
    public:
        enum Type { ShutdownThread = 0, AddDir = 1, RemoveAllDirs = 3 };
        explicit Event(Type type) : type_(type) {}
        virtual ~Event() = default;
        Type type() const { return type_; }

    private:
        Type type_;
    };
    class Event_ShutdownThread : public Event {
    public:
        Event_ShutdownThread() : Event(ShutdownThread) {}
    };
    class Event_AddDir : public Event {
    public:
        explicit Event_AddDir(StringX path) : Event(AddDir), path_(std::move(path)) {}
        const StringX& path() const { return path_; }

    private:
        StringX path_;
    };
    class Event_RemoveAllDirs : public Event {
    public:
        Event_RemoveAllDirs() : Event(RemoveAllDirs) {}
    };

    static constexpr int kHandleLimit = 64;

    // Throws std::system_error when the wake-up cannot be created.
    DirectoryWatcher_Thread(platform::WindowHandle window, uint32_t messageNumber);
    // Ends the thread first if it still runs.
    ~DirectoryWatcher_Thread();
    DirectoryWatcher_Thread(const DirectoryWatcher_Thread&) = delete;
    DirectoryWatcher_Thread& operator=(const DirectoryWatcher_Thread&) = delete;

    // Starts the thread function; throws std::system_error when it cannot.
    void Start();
    void Post(std::unique_ptr<Event> event);
    // Waits without limit until the thread function has returned.
    void Join();

    // Wait handles in use: the wake-up plus one per watched folder.
    int HandleCount() const;
    // Whether one more folder fits. Additions still queued count as taken, so
    // that folders added in quick succession never overfill a thread.
    bool HasRoom() const;

    // Waits until the worker has handled every event posted so far, for at
    // most `timeoutMs`; returns whether it has. From then on the folders it
    // accepted are watched.
    bool WaitUntilHandled(int timeoutMs) const;

    // Thread functions running in the process (for tests and leak checks).
    static int RunningThreads();

private:
    struct Folder {
        StringX path;
        int watch; // inotify watch descriptor; -1 once the folder is gone
        std::shared_ptr<std::atomic<bool>> unread;
        bool changed = false;
    };

    void run();
    bool handleEvents();
    void addDir(const StringX& path);
    void removeAllDirs();
    void readChanges();
    void postNotice(Folder& folder);
    void logWaitFailure(int error);

    std::thread thread_;
    const platform::WindowHandle window_;
    const uint32_t messageNumber_;

    mutable std::mutex lock_; // guards queue_, handleCount_, reserved_ and pendingResets_
    mutable std::condition_variable handled_;
    int wakeFd_ = -1;
    std::deque<std::unique_ptr<Event>> queue_;
    int handleCount_ = 0;
    int reserved_ = 0;      // AddDir events queued and not yet handled
    int pendingResets_ = 0; // RemoveAllDirs events queued and not yet handled
    const int handleLimit_ = kHandleLimit;

    // Touched by the worker only.
    int inotifyFd_ = -1;
    unsigned inotifyGeneration_ = 0;
    std::vector<Folder> folders_;
};
