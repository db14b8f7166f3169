/*
 * Spreads folders over worker threads. AddDir hands each folder to the first worker with room and
 * starts a new worker when none has room. RemoveAllDirs and Stop end workers by posting a shutdown
 * event and joining. Start stores the window and message number, and every worker started later
 * receives them.
 */
#include "platform/watcher/DirectoryWatcher.h"

#include "core/EventLog.h"

#include <system_error>

DirectoryWatcher::~DirectoryWatcher() {
    Stop();
}

void DirectoryWatcher::Start(platform::WindowHandle window, uint32_t messageNumber) {
    window_ = window;
    messageNumber_ = messageNumber;
    startThread();
}

DirectoryWatcher_Thread* DirectoryWatcher::startThread() {
    try {
        auto thread = std::make_unique<DirectoryWatcher_Thread>(window_, messageNumber_);
        thread->Start();
        threads_.push_back(std::move(thread));
        return threads_.back().get();
    } catch (const std::system_error& e) {
        // Out of threads or descriptors: the folders meant for this worker stay
        // unwatched, which costs freshness, never data.
        QOR_LOG(LogLevel::Error,
                std::string("DirectoryWatcher: cannot start a worker: ") + e.what());
        return nullptr;
    }
}

void DirectoryWatcher::AddDir(const StringX& path) {
    for (auto& thread : threads_) {
        if (thread->HasRoom()) {
            thread->Post(std::make_unique<DirectoryWatcher_Thread::Event_AddDir>(path));
            return;
        }
    }
    // When no worker can be started, the folder is dropped after the error has been logged.
    if (DirectoryWatcher_Thread* thread = startThread())
        thread->Post(std::make_unique<DirectoryWatcher_Thread::Event_AddDir>(path));
}

void DirectoryWatcher::RemoveAllDirs() {
    if (threads_.empty())
        return;
    // The first worker keeps running and only forgets its folders. Every other worker is ended and
    // joined before this returns.
    threads_.front()->Post(std::make_unique<DirectoryWatcher_Thread::Event_RemoveAllDirs>());
    while (threads_.size() > 1) {
        endThread(std::move(threads_.back()));
        threads_.pop_back();
    }
}

void DirectoryWatcher::Stop() {
    for (auto& thread : threads_)
        endThread(std::move(thread));
    threads_.clear();
    // Clearing these makes the destructor's own call to Stop find nothing left to end.
    window_ = 0;
    messageNumber_ = 0;
}

// Blocks until the worker's thread function returns. The worker object is destroyed when this
// returns.
void DirectoryWatcher::endThread(std::unique_ptr<DirectoryWatcher_Thread> thread) {
    thread->Post(std::make_unique<DirectoryWatcher_Thread::Event_ShutdownThread>());
    thread->Join();
}
