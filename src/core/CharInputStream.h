// CharInputStream: the buffered byte source with look-ahead that the lexers read.
//
// One block of 65000 bytes holds the window onto the source; positions are
// 16-bit. A source shorter than the block is read by a single ReadRaw call, and
// look-ahead past the window moves only the unread tail to the front before
// reading more.
//
//   StringXCharInputStream in("ab");
//   in.Start();
//   in.Current();   // 'a'
//   in.Peek(1);     // 'b'
//   in.Advance();
//   in.Advance();   // now at the end: Current() and Peek() throw StreamOverrunException
//
// Variants read from a text (StringXCharInputStream) or a file
// (FileCharInputStream). Nothing is translated: bytes come through as stored.
#pragma once

#include "core/StreamException.h"
#include "core/StringX.h"

#include <cstdint>
#include <memory>
#include <string_view>

class CharInputStream {
public:
    static constexpr uint16_t BufferSize = 65000;

    CharInputStream();
    virtual ~CharInputStream();
    CharInputStream(const CharInputStream&) = delete;
    CharInputStream& operator=(const CharInputStream&) = delete;

    // Puts the source back to its beginning and fills the buffer.
    void Start();

    // The byte at the position; StreamOverrunException at the end.
    char Current() const {
        if (position_ >= valid_)
            throw StreamOverrunException();
        return buffer_[position_];
    }

    // Steps one byte on; stepping onto the end is allowed, past it throws.
    void Advance() {
        if (position_ >= valid_)
            throw StreamOverrunException();
        if (++position_ == BufferSize)
            refill();
    }

    // The byte `offset` places after the current one (Peek(0) == Current()).
    // Looking past the buffered bytes compacts the buffer and reads more.
    char Peek(unsigned offset) {
        if (position_ >= valid_)
            throw StreamOverrunException();
        if (offset >= unsigned(valid_ - position_)) {
            compact();
            if (offset >= valid_)
                throw StreamOverrunException();
        }
        return buffer_[position_ + offset];
    }

    // Copies up to `maximum` bytes from the position on into `destination`
    // and steps past them, refilling as Advance() would; returns the count,
    // short only at the end of the source. Readers that take whole blocks
    // use this rather than a Current()/Advance() call per byte.
    size_t Read(char* destination, size_t maximum);

protected:
    virtual void Rewind() = 0;
    // Copies up to `maximum` bytes of the source into `destination`; 0 at the end.
    virtual uint16_t ReadRaw(char* destination, uint16_t maximum) = 0;

private:
    void refill();
    void compact();

    uint16_t position_ = 0;
    std::unique_ptr<char[]> buffer_;
    uint16_t valid_ = 0; // bytes of buffer_ that hold data
};

class StringXCharInputStream : public CharInputStream {
public:
    explicit StringXCharInputStream(std::string_view text) : text_(text) {}

protected:
    void Rewind() override { offset_ = 0; }
    uint16_t ReadRaw(char* destination, uint16_t maximum) override;

private:
    StringX text_;
    size_t offset_ = 0;
};

class FileCharInputStream : public CharInputStream {
public:
    // Opens `path` at once; a path that names nothing as written is looked up
    // again with its components matched ignoring case. Only a regular file
    // is opened (a FIFO or device never is, nor waited for). An unopened
    // stream reads as empty. A file reads as far as its size when opened.
    explicit FileCharInputStream(const StringX& path);
    ~FileCharInputStream() override;

    bool isOpen() const { return fd_ >= 0; }
    // Why the file is not open: the system's error number (ENOENT, EACCES,
    // EISDIR for a folder, ...) or kNotRegularFile (core/FileError.h); 0
    // when it is open.
    int error() const { return error_; }
    // The path as given to the constructor.
    const StringX& GetPath() const { return path_; }

protected:
    void Rewind() override;
    uint16_t ReadRaw(char* destination, uint16_t maximum) override;

private:
    StringX path_;
    int fd_ = -1;
    int error_ = 0;
    int64_t size_ = -1;  // of a regular file when opened; -1 when unknown
    int64_t offset_ = 0; // bytes read since opening or the last Rewind()
};
