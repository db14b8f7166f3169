// qortool watch FOLDER...: shows the directory watcher at work.
//
// Prints one line per change notice, "SECONDS<TAB>FOLDER", the seconds since
// watching began with three decimals and the folder as given, flushed at
// once. SIGINT or SIGTERM end it with status 0. With --stats a summary goes to
// stderr at the end.
#include "Command.h"
#include "core/FieldEscape.h"

#include "platform/EventLoop.h"
#include "platform/Window.h"
#include "platform/watcher/DirectoryWatcher.h"

#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kReadyTimeoutMs = 60000;

int runWatch(std::span<char*> args) {
    bool stats = false;
    std::vector<std::string> folders;
    for (const char* arg : args) {
        std::string_view a = arg;
        if (a == "--stats")
            stats = true;
        else if (a.size() > 1 && a[0] == '-')
            return usageError("watch", "unknown option '" + std::string(a) + "'");
        else
            folders.emplace_back(a);
    }
    if (folders.empty())
        return usageError("watch", "no folder given");
    for (const std::string& folder : folders) {
        struct stat info;
        if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            std::fprintf(stderr, "qortool: cannot watch '%s': not a folder\n", folder.c_str());
            return 1;
        }
    }

    // Blocked before any worker starts, so that the signals reach only the
    // signalfd the loop waits on and end the loop like any other event.
    sigset_t ending, previous;
    sigemptyset(&ending);
    sigaddset(&ending, SIGINT);
    sigaddset(&ending, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &ending, &previous);
    int signals = signalfd(-1, &ending, SFD_NONBLOCK | SFD_CLOEXEC);
    if (signals < 0) {
        std::perror("qortool: signalfd");
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        return 1;
    }

    int status;
    size_t notices = 0;
    size_t highWater;
    {
        platform::EventLoop loop;
        const auto start = std::chrono::steady_clock::now();
        std::string line;
        platform::CallbackWindow window(loop, [&](platform::Message& m) {
            std::unique_ptr<StringX> path = m.takeParam<StringX>();
            if (m.id() != platform::kUserMessage || !path)
                return;
            std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%.3f\t", elapsed.count());
            line = seconds;
            appendEscaped(line, path->view());
            line += '\n';
            std::fwrite(line.data(), 1, line.size(), stdout);
            std::fflush(stdout);
            ++notices;
        });
        loop.AddFdWatch(signals, POLLIN, [&](short) {
            signalfd_siginfo info;
            while (read(signals, &info, sizeof info) == sizeof info) {
            }
            loop.Quit(0);
        });

        DirectoryWatcher watcher;
        watcher.Start(window.handle(), platform::kUserMessage);
        for (const std::string& folder : folders)
            watcher.AddDir(folder);
        for (size_t i = 0; i < watcher.ThreadCount(); ++i)
            watcher.Thread(i).WaitUntilHandled(kReadyTimeoutMs);
        std::fprintf(stderr, "qortool: watching %zu folder%s\n", folders.size(),
                     folders.size() == 1 ? "" : "s");

        status = loop.Run();
        watcher.Stop();
        highWater = loop.QueueHighWater();
    }
    if (stats)
        std::fprintf(stderr,
                     "qortool: notices %zu, queue high-water %zu, watcher threads running %d\n",
                     notices, highWater, DirectoryWatcher_Thread::RunningThreads());
    close(signals);
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return status;
}

const CommandRegistration watch{"watch", "[--stats] FOLDER...",
                                "print a line for each change notice of the folders", runWatch};

} // namespace
