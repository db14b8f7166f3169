/*
 * Buffers a POSIX file descriptor behind BinStream: one 64 KB buffer holds either pending writes
 * (writeEnd_) or read-ahead (readAt_ to readEnd_, starting at file offset readBase_). Each read
 * first flushes pending writes, and each write first moves the descriptor back over unread
 * read-ahead. The descriptor's offset plus that buffered state therefore gives the logical
 * position. close() and the destructor flush but swallow write errors, which only flush() reports.
 */
#include "symbols/BinStream.h"

#include "core/FileError.h"
#include "core/StreamException.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

FileBinStream::~FileBinStream() {
    close();
}

bool FileBinStream::open() {
    // Closing first lets open() be called again on the same object, flushing any earlier file.
    close();
    int flags = O_CLOEXEC;
    switch (mode_) {
    case kCreate:
        flags |= O_WRONLY | O_CREAT | O_TRUNC;
        break;
    case kRead:
        flags |= O_RDONLY;
        break;
    default:
        flags |= O_RDWR;
        break;
    }
    // Non-blocking, so that a FIFO at the path never stalls the open; only a
    // regular file is read.
    flags |= O_NONBLOCK;
    do {
        fd_ = ::open(path_.c_str(), flags, 0666);
    } while (fd_ < 0 && errno == EINTR);
    // errno is captured before fstat or close can overwrite it.
    error_ = fd_ < 0 ? errno : 0;
    struct stat status {};
    if (fd_ >= 0 && mode_ != kCreate && (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode))) {
        // When fstat itself fails, status stays zeroed, so the error becomes kNotRegularFile.
        error_ = S_ISDIR(status.st_mode) ? EISDIR : kNotRegularFile;
        ::close(fd_);
        fd_ = -1;
    }
    isOpen_ = fd_ >= 0;
    // The buffer is allocated once and kept across close and reopen.
    if (isOpen_ && !buffer_)
        buffer_ = std::make_unique<char[]>(kBufferSize);
    writeEnd_ = readAt_ = readEnd_ = 0;
    return isOpen_;
}

void FileBinStream::flushWrites() {
    const char* p = buffer_.get();
    size_t left = writeEnd_;
    // Cleared before writing, so after a failed write the unwritten rest is dropped rather than
    // retried by close().
    writeEnd_ = 0;
    while (left > 0) {
        ssize_t n = ::write(fd_, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw StreamOverrunException();
        p += n;
        left -= static_cast<size_t>(n);
    }
}

// Gives back the bytes read ahead, so the file position is ours again.
void FileBinStream::dropReads() {
    // Example: after a 65536-byte read-ahead with readAt_ at 10, the descriptor moves back 65526
    // bytes to the logical position.
    if (readAt_ < readEnd_ && ::lseek(fd_, -static_cast<off_t>(readEnd_ - readAt_), SEEK_CUR) < 0) {
        readAt_ = readEnd_ = 0;
        throw StreamOverrunException();
    }
    readAt_ = readEnd_ = 0;
}

void FileBinStream::flush() {
    if (!isOpen_)
        return;
    flushWrites();
    // EINVAL, which fsync returns for files that cannot be synchronised, is not treated as a
    // failure.
    if (::fsync(fd_) != 0 && errno != EINVAL)
        throw StreamOverrunException();
}

void FileBinStream::close() {
    if (!isOpen_)
        return;
    try {
        flushWrites();
    } catch (const StreamException&) {
        // Reported by flush() to callers that need to know.
    }
    ::close(fd_);
    fd_ = -1;
    isOpen_ = false;
    readAt_ = readEnd_ = 0;
}

void FileBinStream::seek(int32_t position) {
    if (!isOpen_ || position < 0)
        throw StreamOverrunException();
    // Entries are read in file order, so the target is often already in the
    // read-ahead: then only the cursor moves.
    if (writeEnd_ == 0 && position >= readBase_ &&
        position < readBase_ + static_cast<int64_t>(readEnd_)) {
        // Example: with readBase_ 0 and readEnd_ 65536, seek(100) only sets readAt_ to 100, with
        // no system call.
        readAt_ = static_cast<size_t>(position - readBase_);
        return;
    }
    // Otherwise pending writes go out at the old position before the descriptor moves.
    flushWrites();
    readAt_ = readEnd_ = 0;
    if (::lseek(fd_, position, SEEK_SET) != position)
        throw StreamOverrunException();
}

int32_t FileBinStream::getPosition() {
    if (!isOpen_)
        throw StreamOverrunException();
    off_t at = ::lseek(fd_, 0, SEEK_CUR);
    if (at < 0)
        throw StreamOverrunException();
    // The logical position is the descriptor's offset, plus bytes still buffered for writing,
    // minus read-ahead not yet consumed.
    at += static_cast<off_t>(writeEnd_);
    at -= static_cast<off_t>(readEnd_ - readAt_);
    if (at > std::numeric_limits<int32_t>::max())
        throw StreamOverrunException();
    return static_cast<int32_t>(at);
}

void FileBinStream::write(const void* bytes, int32_t count) {
    if (!isOpen_ || count < 0)
        throw StreamOverrunException();
    // The unread read-ahead is given back first, so the buffered bytes land at the logical
    // position.
    dropReads();
    const char* p = static_cast<const char*>(bytes);
    size_t left = static_cast<size_t>(count);
    while (left > 0) {
        if (writeEnd_ == kBufferSize)
            flushWrites();
        size_t n = std::min(left, kBufferSize - writeEnd_);
        std::memcpy(buffer_.get() + writeEnd_, p, n);
        writeEnd_ += n;
        p += n;
        left -= n;
    }
}

void FileBinStream::read(void* bytes, int32_t count) {
    if (!isOpen_ || count < 0)
        throw StreamOverrunException();
    // Pending writes go out first, so the read sees them and starts from the right offset.
    flushWrites();
    char* p = static_cast<char*>(bytes);
    size_t left = static_cast<size_t>(count);
    while (left > 0) {
        if (readAt_ == readEnd_) {
            readAt_ = readEnd_ = 0;
            off_t base = ::lseek(fd_, 0, SEEK_CUR);
            if (base < 0)
                throw StreamOverrunException();
            // readBase_ records the offset of buffer_[0] for the fast path in seek.
            readBase_ = base;
            ssize_t n = ::read(fd_, buffer_.get(), kBufferSize);
            // On EINTR the loop retries with the buffer still empty.
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) // an error, or the end of the file before `count` bytes
                throw StreamOverrunException();
            readAt_ = 0;
            readEnd_ = static_cast<size_t>(n);
        }
        size_t n = std::min(left, readEnd_ - readAt_);
        std::memcpy(p, buffer_.get() + readAt_, n);
        readAt_ += n;
        p += n;
        left -= n;
    }
}
