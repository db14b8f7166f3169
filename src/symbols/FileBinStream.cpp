#include "symbols/BinStream.h"

#include "core/StreamException.h"

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

FileBinStream::~FileBinStream() {
    close();
}

bool FileBinStream::open() {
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
    do {
        fd_ = ::open(path_.c_str(), flags, 0666);
    } while (fd_ < 0 && errno == EINTR);
    isOpen_ = fd_ >= 0;
    return isOpen_;
}

void FileBinStream::flush() {
    if (isOpen_ && ::fsync(fd_) != 0 && errno != EINVAL)
        throw StreamOverrunException();
}

void FileBinStream::close() {
    if (!isOpen_)
        return;
    ::close(fd_);
    fd_ = -1;
    isOpen_ = false;
}

void FileBinStream::seek(int32_t position) {
    if (!isOpen_ || position < 0 || ::lseek(fd_, position, SEEK_SET) != position)
        throw StreamOverrunException();
}

int32_t FileBinStream::getPosition() {
    if (!isOpen_)
        throw StreamOverrunException();
    off_t at = ::lseek(fd_, 0, SEEK_CUR);
    if (at < 0 || at > std::numeric_limits<int32_t>::max())
        throw StreamOverrunException();
    return static_cast<int32_t>(at);
}

void FileBinStream::write(const void* bytes, int32_t count) {
    if (!isOpen_ || count < 0)
        throw StreamOverrunException();
    const char* p = static_cast<const char*>(bytes);
    size_t left = static_cast<size_t>(count);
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

void FileBinStream::read(void* bytes, int32_t count) {
    if (!isOpen_ || count < 0)
        throw StreamOverrunException();
    char* p = static_cast<char*>(bytes);
    size_t left = static_cast<size_t>(count);
    while (left > 0) {
        ssize_t n = ::read(fd_, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) // an error, or the end of the file before `count` bytes
            throw StreamOverrunException();
        p += n;
        left -= static_cast<size_t>(n);
    }
}
