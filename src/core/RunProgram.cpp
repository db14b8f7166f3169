/*
 * Runs other programs with posix_spawn. runProgram waits for the child and collects its standard
 * output and error, merged through one pipe, under a deadline and a byte limit; it kills the child
 * on timeout and always reaps it. startProgram starts a program in a session of its own and
 * returns at once, and a detached thread reaps the child later. Both find argv[0] with
 * findProgramOnPath, and both give the child /dev/null as input and default signal handling.
 */
#include "core/RunProgram.h"

#include "core/EventLog.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// A regular file that this process may execute.
bool isExecutableFile(const std::string& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// The caller's environment with `overrides` replacing (or adding) entries.
std::vector<std::string>
environmentWith(const std::vector<std::pair<std::string, std::string>>& overrides) {
    // Each inherited entry whose name has an override is dropped, and then every override is
    // appended. Overriding PATH replaces the inherited PATH rather than adding a second one.
    std::vector<std::string> out;
    for (char** entry = environ; entry && *entry; ++entry) {
        std::string_view text(*entry);
        std::string_view name = text.substr(0, text.find('='));
        bool replaced = false;
        for (const auto& o : overrides)
            replaced = replaced || o.first == name;
        if (!replaced)
            out.emplace_back(text);
    }
    for (const auto& o : overrides)
        out.push_back(o.first + "=" + o.second);
    return out;
}

// The pointers point into `texts`, which must outlive them and must not be resized. The final null
// ends the list, as exec requires.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (std::string& t : texts)
        out.push_back(t.data());
    out.push_back(nullptr);
    return out;
}

// Reads until end of file or the deadline; false when the deadline passed.
bool drain(int fd, std::chrono::steady_clock::time_point deadline, size_t maxBytes,
           std::string& out) {
    // The time left is worked out again on each pass, and less than a millisecond counts as
    // expired. Output past maxBytes is still read and then discarded, so the child never blocks on
    // a full pipe. End of file, a read error or a poll failure other than EINTR all return true.
    char buffer[16384];
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd p{fd, POLLIN, 0};
        int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return ready == 0 ? false : true;
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return true;
        size_t room = out.size() < maxBytes ? maxBytes - out.size() : 0;
        out.append(buffer, std::min(room, static_cast<size_t>(n)));
    }
}

// The child starts with the default signal dispositions and an empty mask,
// whatever the caller blocked for itself.
void initSpawnAttributes(posix_spawnattr_t& attributes, short extraFlags) {
    // posix_spawnattr_setsigdefault with the full set resets every handled signal in the child to
    // its default action.
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | extraFlags);
}

// Waits for a started program on a thread of its own, so that it leaves no
// zombie behind, and logs how it ended when that was a failure.
void collectWhenEnded(pid_t child, std::string program) {
    // The thread owns copies of the pid and the name. If waitpid fails with anything but EINTR, it
    // ends without logging.
    std::thread([child, program = std::move(program)] {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0)
            if (errno != EINTR)
                return;
        if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
            QOR_LOG(LogLevel::Warning,
                    program + " ended with status " + std::to_string(WEXITSTATUS(status)));
        else if (WIFSIGNALED(status))
            QOR_LOG(LogLevel::Warning,
                    program + " ended by signal " + std::to_string(WTERMSIG(status)));
    }).detach();
}

} // namespace

// A name with a slash is checked directly, relative to the current folder. An empty PATH element
// stands for the current folder, and a fixed list is used when PATH is unset.
StringX findProgramOnPath(std::string_view name) {
    if (name.empty())
        return StringX();
    if (name.find('/') != std::string_view::npos)
        return isExecutableFile(std::string(name)) ? StringX(name) : StringX();
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        size_t colon = folders.find(':');
        std::string folder(folders.substr(0, colon));
        if (folder.empty())
            folder = ".";
        std::string candidate = folder + "/" + std::string(name);
        if (isExecutableFile(candidate))
            return StringX(candidate);
        if (colon == std::string_view::npos)
            return StringX();
        folders.remove_prefix(colon + 1);
    }
}

ProgramRun runProgram(const std::vector<std::string>& argv,
                      const std::vector<std::pair<std::string, std::string>>& environment,
                      int timeoutMs, size_t maxOutputBytes) {
    ProgramRun run;
    if (argv.empty())
        return run;
    StringX program = findProgramOnPath(argv[0]);
    if (program.empty())
        return run;
    // Both ends close on exec; the child's copies made by dup2 onto output and error lack the
    // flag, so only those stay open in the child.
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return run;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawnattr_t attributes;
    initSpawnAttributes(attributes, 0);

    std::vector<std::string> args(argv);
    std::vector<std::string> env = environmentWith(environment);
    std::vector<char*> argPointers = pointersTo(args);
    std::vector<char*> envPointers = pointersTo(env);
    pid_t child = -1;
    int spawned = ::posix_spawn(&child, program.c_str(), &actions, &attributes, argPointers.data(),
                                envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(pipeEnds[1]);
    // The parent's write end was already closed, so drain sees end of file once the child, and any
    // program that inherited its output, has closed it.
    if (spawned != 0) {
        ::close(pipeEnds[0]);
        return run;
    }
    run.started = true;

    // One deadline covers both reading the output and waiting for the exit.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    if (!drain(pipeEnds[0], deadline, maxOutputBytes, run.output)) {
        ::kill(child, SIGKILL);
        run.timedOut = true;
    }
    ::close(pipeEnds[0]);
    // A program may close its output and keep running: it gets the rest of
    // the time limit to end.
    int status = 0;
    bool reaped = false;
    // Polls every 2 ms without blocking until the child is reaped, waitpid fails, or the deadline
    // passes.
    while (!run.timedOut) {
        pid_t ended = ::waitpid(child, &status, WNOHANG);
        reaped = ended == child;
        if (reaped || (ended < 0 && errno != EINTR))
            break;
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(child, SIGKILL);
            run.timedOut = true;
            break;
        }
        ::usleep(2000);
    }
    // After SIGKILL a blocking wait reaps the child. reaped stays false, so a timed-out run never
    // reports an exit status.
    if (run.timedOut)
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    // A child ended by a signal leaves exited false.
    if (reaped && WIFEXITED(status)) {
        run.exited = true;
        run.exitStatus = WEXITSTATUS(status);
    }
    return run;
}

ProgramStart startProgram(const std::vector<std::string>& argv) {
    ProgramStart start;
    if (argv.empty() || argv[0].empty()) {
        start.error = ENOENT;
        return start;
    }
    start.program = findProgramOnPath(argv[0]);
    if (start.program.empty()) {
        start.error = ENOENT;
        return start;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Only input is redirected; output and error are inherited from this process.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // A session of its own: the program outlives us and never receives the
    // signals of our terminal.
    posix_spawnattr_t attributes;
    initSpawnAttributes(attributes, POSIX_SPAWN_SETSID);

    std::vector<std::string> args(argv);
    std::vector<char*> argPointers = pointersTo(args);
    pid_t child = -1;
    // The C library reports a failed exec here, not in the child.
    int spawned = ::posix_spawn(&child, start.program.c_str(), &actions, &attributes,
                                argPointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // posix_spawn returns an error number instead of setting errno.
    if (spawned != 0) {
        start.error = spawned;
        return start;
    }
    start.started = true;
    collectWhenEnded(child, start.program.str());
    return start;
}
