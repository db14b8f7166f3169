#include "core/CharInputStream.h"

#include "core/FileError.h"

#include "core/PathResolve.h"
#include "core/SpareBlock.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Only bytes a read has filled are ever looked at, so a block another stream
// used will do.
CharInputStream::CharInputStream() : buffer_(SpareBlock<BufferSize>::take()) {}

CharInputStream::~CharInputStream() {
    SpareBlock<BufferSize>::give(std::move(buffer_));
}

void CharInputStream::Start() {
    Rewind();
    position_ = 0;
    valid_ = 0;
    valid_ = ReadRaw(buffer_.get(), BufferSize);
}

void CharInputStream::refill() {
    position_ = 0;
    valid_ = 0;
    valid_ = ReadRaw(buffer_.get(), BufferSize);
}

void CharInputStream::compact() {
    uint16_t count = valid_ - position_;
    std::memmove(buffer_.get(), buffer_.get() + position_, count);
    position_ = 0;
    valid_ = count;
    if (count < BufferSize)
        valid_ = count + ReadRaw(buffer_.get() + count, BufferSize - count);
}

size_t CharInputStream::Read(char* destination, size_t maximum) {
    size_t copied = 0;
    while (copied < maximum && position_ < valid_) {
        size_t n = std::min<size_t>(maximum - copied, valid_ - position_);
        std::memcpy(destination + copied, buffer_.get() + position_, n);
        copied += n;
        position_ += static_cast<uint16_t>(n);
        if (position_ == BufferSize)
            refill();
    }
    return copied;
}

uint16_t StringXCharInputStream::ReadRaw(char* destination, uint16_t maximum) {
    size_t n = std::min<size_t>(maximum, text_.length() - offset_);
    std::memcpy(destination, text_.data() + offset_, n);
    offset_ += n;
    return static_cast<uint16_t>(n);
}

FileCharInputStream::FileCharInputStream(const StringX& path) : path_(path) {
    // A parse opens thousands of files, nearly all spelled as on disk: try
    // the path as written first and walk its folders for another case only
    // when that fails. A raw descriptor, not a FILE, keeps the system calls
    // per file down to open, fstat, the reads and close. Non-blocking, so
    // that a FIFO cannot stall the open; only a regular file is kept.
    constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
    fd_ = ::open(path_.c_str(), kFlags);
    if (fd_ < 0) {
        error_ = errno;
        StringX resolved = ResolveExistingPath(path.view());
        if (!resolved.empty()) {
            fd_ = ::open(resolved.c_str(), kFlags);
            error_ = fd_ < 0 ? errno : 0;
        }
    }
    struct stat status {};
    if (fd_ >= 0 && (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode))) {
        error_ = S_ISDIR(status.st_mode) ? EISDIR : kNotRegularFile;
        ::close(fd_);
        fd_ = -1;
    }
    // Some regular files (those of /proc) report no size and still have content.
    if (fd_ >= 0 && status.st_size > 0)
        size_ = static_cast<int64_t>(status.st_size);
}

FileCharInputStream::~FileCharInputStream() {
    if (fd_ >= 0)
        ::close(fd_);
}

void FileCharInputStream::Rewind() {
    if (fd_ >= 0 && offset_ != 0)
        ::lseek(fd_, 0, SEEK_SET);
    offset_ = 0;
}

uint16_t FileCharInputStream::ReadRaw(char* destination, uint16_t maximum) {
    if (fd_ < 0)
        return 0;
    size_t total = 0;
    // Once the size the file had when opened is read, the end is taken as
    // reached: this spares the read that would only confirm it.
    while (total < maximum && (size_ < 0 || offset_ < size_)) {
        ssize_t n = ::read(fd_, destination + total, maximum - total);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // A read error ends the source: the reader meets the end of input.
            return 0;
        }
        total += static_cast<size_t>(n);
        offset_ += n;
    }
    return static_cast<uint16_t>(total);
}
