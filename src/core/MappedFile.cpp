#include "core/MappedFile.h"

#include "core/FileError.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sched.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

// The leased mappings of the process, for the SIGIO handler. A handler may
// run on any thread at any moment, so the table is fixed in size and each
// slot is claimed through its state with atomic operations only:
//
//   Free ──register──> Active ──lease notice (handler)──> Copied
//     ^                  │                                  │
//     └──── unregister ──┴──────────────────────────────────┘
//
// A slot is Busy while one party (the handler, or the owner registering or
// unregistering it) works on it; the handler skips a Busy slot, and the owner
// waits for the handler to leave one.
namespace {

enum SlotState : int { kFree, kActive, kBusy, kCopied };

struct LeaseSlot {
    std::atomic<int> state{kFree};
    std::atomic<int> fd{-1};
    void* address = nullptr;
    size_t size = 0;
};

constexpr int kSlots = 64;
LeaseSlot gSlots[kSlots];
struct sigaction gPreviousAction;

// Moves a private copy of the slot's bytes over its file mapping, then gives
// the lease up. Only async-signal-safe calls: mmap, memcpy, mprotect, mremap,
// fcntl. Should the copy fail, the lease is kept; the kernel then breaks it
// after the system's lease break time, which is no worse than no lease.
void copyOverMapping(LeaseSlot& slot) {
    void* copy =
        ::mmap(nullptr, slot.size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (copy == MAP_FAILED)
        return;
    std::memcpy(copy, slot.address, slot.size);
    ::mprotect(copy, slot.size, PROT_READ);
    if (::mremap(copy, slot.size, slot.size, MREMAP_MAYMOVE | MREMAP_FIXED, slot.address) ==
        MAP_FAILED) {
        ::munmap(copy, slot.size);
        return;
    }
    ::fcntl(slot.fd, F_SETLEASE, F_UNLCK);
}

// Answers the notice for an Active slot; false when the slot was not Active.
bool answerNotice(LeaseSlot& slot) {
    int expected = kActive;
    if (!slot.state.compare_exchange_strong(expected, kBusy, std::memory_order_acquire))
        return false;
    copyOverMapping(slot);
    slot.state.store(kCopied, std::memory_order_release);
    return true;
}

void onLeaseNotice(int signal, siginfo_t* info, void* context) {
    const int savedErrno = errno;
    bool ours = false;
    for (LeaseSlot& slot : gSlots)
        if (slot.fd.load(std::memory_order_relaxed) == info->si_fd)
            ours |= answerNotice(slot);
    errno = savedErrno;
    if (ours)
        return;
    if (gPreviousAction.sa_flags & SA_SIGINFO) {
        if (gPreviousAction.sa_sigaction)
            gPreviousAction.sa_sigaction(signal, info, context);
    } else if (gPreviousAction.sa_handler != SIG_DFL && gPreviousAction.sa_handler != SIG_IGN) {
        gPreviousAction.sa_handler(signal);
    }
}

bool installHandler() {
    static std::once_flag once;
    static bool installed = false;
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_sigaction = onLeaseNotice;
        action.sa_flags = SA_SIGINFO | SA_RESTART;
        sigemptyset(&action.sa_mask);
        installed = ::sigaction(SIGIO, &action, &gPreviousAction) == 0;
    });
    return installed;
}

int claimSlot() {
    for (int i = 0; i < kSlots; ++i) {
        int expected = kFree;
        if (gSlots[i].state.compare_exchange_strong(expected, kBusy, std::memory_order_acquire))
            return i;
    }
    return -1;
}

// Takes the slot back from whoever holds it (waiting while the handler
// copies) and leaves it Busy for the caller.
void reclaimSlot(LeaseSlot& slot) {
    for (;;) {
        int state = slot.state.load(std::memory_order_acquire);
        if (state != kBusy && slot.state.compare_exchange_weak(state, kBusy))
            return;
        sched_yield();
    }
}

MappedFile::Identity identityOf(const struct stat& st) {
    return {uint64_t(st.st_dev), uint64_t(st.st_ino), uint64_t(st.st_size),
            int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

} // namespace

bool MappedFile::identify(const StringX& path, Identity& out) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return false;
    out = identityOf(st);
    return true;
}

std::shared_ptr<const MappedFile> MappedFile::open(const StringX& path, const Options& options,
                                                   int* error) {
    if (error)
        *error = 0;
    // Non-blocking: opening a FIFO must not wait for a writer.
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (error)
            *error = errno;
        return nullptr;
    }
    std::shared_ptr<MappedFile> file(new MappedFile());
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0;
    int failure = ok ? 0 : errno;
    if (ok && !S_ISREG(st.st_mode)) {
        ok = false;
        failure = kNotRegularFile;
    }
    if (ok) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        ok = (options.mapInPlace && file->mapWithLease(fd, options.randomAccess)) ||
             file->readWhole(fd);
        if (!ok)
            failure = errno ? errno : EIO;
    }
    if (file->leaseSlot_ < 0)
        ::close(fd); // a leased mapping keeps its descriptor: closing it ends the lease
    if (!ok) {
        if (error)
            *error = failure;
        return nullptr;
    }
    return file;
}

bool MappedFile::mapWithLease(int fd, bool randomAccess) {
    if (!installHandler())
        return false;
    const int slot = claimSlot();
    if (slot < 0)
        return false;
    LeaseSlot& s = gSlots[slot];
    auto giveBack = [&] {
        ::fcntl(fd, F_SETLEASE, F_UNLCK);
        s.state.store(kFree, std::memory_order_release);
        return false;
    };
    if (::fcntl(fd, F_SETSIG, SIGIO) != 0 || ::fcntl(fd, F_SETLEASE, F_RDLCK) != 0)
        return giveBack();
    // Under the lease the file can neither shrink nor change: its size now
    // is the size of what is mapped.
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return giveBack();
    identity_ = identityOf(st);
    size_ = size_t(st.st_size);
    if (size_ == 0) {
        giveBack();
        return true;
    }
    void* at = ::mmap(nullptr, size_, PROT_READ, MAP_SHARED, fd, 0);
    if (at == MAP_FAILED) {
        size_ = 0;
        return giveBack();
    }
    if (randomAccess)
        ::madvise(at, size_, MADV_RANDOM);
    data_ = static_cast<const char*>(at);
    s.address = at;
    s.size = size_;
    s.fd.store(fd, std::memory_order_relaxed);
    s.state.store(kActive, std::memory_order_release);
    leaseSlot_ = slot;
    // A notice that came before the slot was Active found nobody to answer
    // it; the lease then shows the pending break.
    if (::fcntl(fd, F_GETLEASE) != F_RDLCK)
        answerNotice(s);
    return true;
}

bool MappedFile::readWhole(int fd) {
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return false;
    identity_ = identityOf(st);
    // Read up to the size seen now; a file that shrinks meanwhile yields
    // what it still holds, and the reader's checks judge it.
    const size_t expected = size_t(st.st_size);
    copy_.reset();
    if (expected != 0)
        copy_ = std::make_unique_for_overwrite<char[]>(expected);
    size_t done = 0;
    while (done < expected) {
        const ssize_t n = ::read(fd, copy_.get() + done, expected - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        done += size_t(n);
    }
    data_ = done ? copy_.get() : nullptr;
    size_ = done;
    return true;
}

bool MappedFile::mappedInPlace() const {
    return leaseSlot_ >= 0 && gSlots[leaseSlot_].state.load(std::memory_order_acquire) == kActive;
}

void MappedFile::dropPages(const char* from, const char* to) const {
    if (!mappedInPlace() || !data_ || from < data_ || to > data_ + size_)
        return;
    const uintptr_t page = uintptr_t(::sysconf(_SC_PAGESIZE));
    const uintptr_t first = (uintptr_t(from) + page - 1) / page * page;
    const uintptr_t last = uintptr_t(to) / page * page;
    if (first < last)
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

MappedFile::~MappedFile() {
    if (leaseSlot_ < 0)
        return;
    LeaseSlot& s = gSlots[leaseSlot_];
    reclaimSlot(s);
    ::munmap(const_cast<char*>(data_), size_);
    ::close(s.fd.exchange(-1)); // ends the lease
    s.address = nullptr;
    s.size = 0;
    s.state.store(kFree, std::memory_order_release);
}
