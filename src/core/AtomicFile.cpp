#include "core/AtomicFile.h"

#include "core/FileError.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view kTemporaryMark = ".qortmp-";

// The folder part of `path` ("." when it has none) and the name after it.
std::string folderOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return ".";
    if (slash == 0)
        return "/";
    return std::string(path.substr(0, slash));
}

std::string_view nameOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The process id in a temporary's name "NAME.qortmp-PID-N", or 0 when
// `entry` is no temporary of `name`.
pid_t temporaryOwner(std::string_view entry, std::string_view name) {
    if (entry.size() <= name.size() + kTemporaryMark.size() || !entry.starts_with(name) ||
        entry.substr(name.size(), kTemporaryMark.size()) != kTemporaryMark)
        return 0;
    std::string_view rest = entry.substr(name.size() + kTemporaryMark.size());
    pid_t pid = 0;
    size_t i = 0;
    for (; i < rest.size() && rest[i] >= '0' && rest[i] <= '9' && pid < 100000000; ++i)
        pid = pid * 10 + (rest[i] - '0');
    return i > 0 && i < rest.size() && rest[i] == '-' ? pid : 0;
}

// Removes the temporaries of `name` in `folder` whose process is gone: what
// a save killed half-way left behind. A process id now used by another
// process keeps its file (it cannot be told from a live save).
void removeStaleTemporaries(const std::string& folder, std::string_view name) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const pid_t self = ::getpid();
    while (const dirent* entry = ::readdir(dir)) {
        const pid_t owner = temporaryOwner(entry->d_name, name);
        if (owner > 0 && owner != self && ::kill(owner, 0) != 0 && errno == ESRCH)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Up to `limit` leading bytes of the regular file at `path`; false when it
// cannot be read.
bool readHead(const std::string& path, size_t limit, std::string& head) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    head.resize(limit);
    size_t done = 0;
    bool ok = true;
    while (done < limit) {
        const ssize_t n = ::read(fd, head.data() + done, limit - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ok = false;
        if (n <= 0)
            break;
        done += size_t(n);
    }
    const int readError = errno;
    ::close(fd);
    head.resize(done);
    errno = readError;
    return ok;
}

} // namespace

AtomicFileWriter::AtomicFileWriter(const StringX& path, AtomicWriteOptions options)
    : path_(path), options_(std::move(options)) {}

AtomicFileWriter::~AtomicFileWriter() {
    discard();
}

bool AtomicFileWriter::fail(std::string reason) {
    discard();
    error_ = std::move(reason);
    return false;
}

void AtomicFileWriter::discard() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    temporary_.clear();
}

std::string AtomicFileWriter::checkTarget(const StringX& path, const AtomicWriteOptions& options) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return errno == ENOENT ? std::string() : fileErrorText(errno);
    if (!S_ISREG(info.st_mode))
        return fileErrorText(kNotRegularFile);
    if (info.st_size == 0 || !options.isKind)
        return {};
    std::string head;
    if (!readHead(path.str(), kHeadSize, head))
        return fileErrorText(errno);
    if (options.isKind(head))
        return {};
    return "a file that is not a " +
           std::string(options.kind.empty() ? std::string_view("file of this kind") : options.kind);
}

bool AtomicFileWriter::open() {
    discard();
    error_.clear();
    if (path_.empty())
        return fail("no file name");
    target_ = path_;
    // A symbolic link stays a link: the file it points to is replaced.
    struct stat info;
    if (::lstat(target_.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        char resolved[PATH_MAX];
        if (!::realpath(target_.c_str(), resolved))
            return fail(fileErrorText(errno));
        target_ = StringX(resolved);
    }
    if (std::string refused = checkTarget(target_, options_); !refused.empty())
        return fail(std::move(refused));
    mode_t mode = options_.mode;
    bool exactMode = options_.exactMode;
    // An existing file keeps its permissions unless they are prescribed.
    if (!exactMode && ::stat(target_.c_str(), &info) == 0) {
        mode = info.st_mode & 07777;
        exactMode = true;
    }
    const std::string folder = folderOf(target_.view());
    const std::string_view name = nameOf(target_.view());
    removeStaleTemporaries(folder, name);

    static std::atomic<unsigned> counter{0};
    const std::string prefix =
        target_.str() + std::string(kTemporaryMark) + std::to_string(::getpid()) + "-";
    for (int attempt = 0; fd_ < 0 && attempt < 100; ++attempt) {
        temporary_ = StringX(prefix + std::to_string(counter.fetch_add(1)));
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd_ < 0 && errno != EEXIST) {
            temporary_.clear(); // nothing was created
            return fail(fileErrorText(errno));
        }
    }
    if (fd_ < 0) {
        temporary_.clear();
        return fail(fileErrorText(EEXIST));
    }
    if (exactMode && ::fchmod(fd_, mode) != 0)
        return fail(fileErrorText(errno));
    return true;
}

bool AtomicFileWriter::write(std::string_view bytes) {
    if (fd_ < 0)
        return fail("not open");
    return writeAll(fd_, bytes) || fail(fileErrorText(errno));
}

bool AtomicFileWriter::commit() {
    if (fd_ < 0)
        return fail("not open");
    if (::fsync(fd_) != 0)
        return fail(fileErrorText(errno));
    if (options_.readAtRandom)
        ::posix_fadvise(fd_, 0, 0, POSIX_FADV_DONTNEED);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        return fail(fileErrorText(errno));
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        return fail(fileErrorText(errno));
    temporary_.clear();
    // The rename itself must reach the disk too, or a crash could bring back
    // the old file after the caller was told the new one is there.
    const int folder = ::open(folderOf(target_.view()).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

bool writeFileAtomically(const StringX& path, std::string_view bytes,
                         const AtomicWriteOptions& options, std::string* error) {
    AtomicFileWriter file(path, options);
    const bool ok = file.open() && file.write(bytes) && file.commit();
    if (!ok && error)
        *error = file.error();
    return ok;
}

bool createFolders(const StringX& folder, mode_t mode) {
    const std::string& path = folder.str();
    if (path.empty())
        return false;
    for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        std::string part = path.substr(0, end);
        struct stat info;
        // An existing folder can answer EACCES or EROFS instead of EEXIST,
        // so a failed mkdir only counts when nothing is there.
        if (!part.empty() && ::mkdir(part.c_str(), mode) != 0 &&
            (::stat(part.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)))
            return false;
        if (end == std::string::npos)
            break;
    }
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
