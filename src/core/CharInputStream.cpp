#include "core/CharInputStream.h"

#include "core/PathResolve.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

CharInputStream::CharInputStream() : buffer_(std::make_unique<char[]>(BufferSize)) {}

CharInputStream::~CharInputStream() = default;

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
    StringX resolved = ResolveExistingPath(path.view());
    if (!resolved.empty())
        file_ = std::fopen(resolved.c_str(), "rb");
    struct stat status;
    if (file_ && (::fstat(::fileno(file_), &status) != 0 || S_ISDIR(status.st_mode))) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

FileCharInputStream::~FileCharInputStream() {
    if (file_)
        std::fclose(file_);
}

void FileCharInputStream::Rewind() {
    if (file_) {
        std::clearerr(file_);
        std::fseek(file_, 0, SEEK_SET);
    }
}

uint16_t FileCharInputStream::ReadRaw(char* destination, uint16_t maximum) {
    if (!file_ || maximum == 0)
        return 0;
    size_t n = std::fread(destination, 1, maximum, file_);
    // A read error ends the source: the reader meets the end of input.
    if (n < maximum && std::ferror(file_))
        return 0;
    return static_cast<uint16_t>(n);
}
