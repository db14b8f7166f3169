// DirectoryWatcher: tells a window which watched folders changed on disk.
//
// The owner starts it with a window and a message number, then hands it
// folders. Whenever a file directly in a watched folder is written, created,
// moved in or touched, the window receives the message with wParam 0 and a heap
// StringX holding the folder's path as it was given to AddDir (the receiver
// takes it with `takeParam<StringX>()`). Folders only, never file names.
//
//   DirectoryWatcher watcher;
//   watcher.Start(window.handle(), platform::kUserMessage);
//   watcher.AddDir("/src/app/");
//   ...
//   watcher.Stop();                       // every worker has ended on return
//
// Each worker thread watches up to 63 folders; more folders start more
// workers. A folder that cannot be watched (missing, no access, not a folder)
// is silently left out. A folder added twice is watched, and reported, twice.
// Start, AddDir, RemoveAllDirs and Stop belong to the owner's thread.
#pragma once

#include "core/StringX.h"
#include "platform/watcher/DirectoryWatcher_Thread.h"

#include <memory>
#include <vector>

class DirectoryWatcher {
public:
    DirectoryWatcher() = default;
    ~DirectoryWatcher();
    DirectoryWatcher(const DirectoryWatcher&) = delete;
    DirectoryWatcher& operator=(const DirectoryWatcher&) = delete;

    void Start(platform::WindowHandle window, uint32_t messageNumber);
    void AddDir(const StringX& path);
    // Afterwards one worker remains, watching nothing.
    void RemoveAllDirs();
    void Stop();

    size_t ThreadCount() const { return threads_.size(); }
    const DirectoryWatcher_Thread& Thread(size_t index) const { return *threads_.at(index); }

private:
    DirectoryWatcher_Thread* startThread();
    static void endThread(std::unique_ptr<DirectoryWatcher_Thread> thread);

    std::vector<std::unique_ptr<DirectoryWatcher_Thread>> threads_;
    platform::WindowHandle window_ = 0;
    uint32_t messageNumber_ = 0;
};
