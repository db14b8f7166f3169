// Binary byte streams for the symbol cache file.
//
// BinStream is the abstract stream; FileBinStream is a file on disk. Every
// failure of a seek, read or write — including a read that runs past the end
// of the data — throws StreamOverrunException (core/StreamException.h); the
// reader of a cache file catches StreamException at the file's boundary.
// Writes are buffered: call flush() before close() to learn of a failed
// write (close() and the destructor cannot report one).
//
//   FileBinStream out("/tmp/a.qordb", FileBinStream::kCreate);
//   if (!out.open()) ...            // could not create
//   out.write("abc", 3);
//   out.close();
#pragma once

#include "core/StringX.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class BinStream {
public:
    virtual ~BinStream() = default;
    // Returns whether the stream is ready for use.
    virtual bool open() = 0;
    virtual void flush() = 0;
    virtual void close() = 0;
    // Moves to `position`, counted from the start.
    virtual void seek(int32_t position) = 0;
    virtual int32_t getPosition() = 0;
    virtual void write(const void* bytes, int32_t count) = 0;
    // Reads exactly `count` bytes or throws StreamOverrunException.
    virtual void read(void* bytes, int32_t count) = 0;
};

class FileBinStream : public BinStream {
public:
    // Open modes. Create, read and read-write deny other writers on the
    // original platform; POSIX has no such sharing rules, so here every mode
    // opens without locks (any other value is read-write as well).
    static constexpr int kCreate = 0;    // create or truncate, for writing
    static constexpr int kRead = 1;      // an existing file, for reading
    static constexpr int kReadWrite = 2; // an existing file, for both

    FileBinStream(const StringX& path, int mode) : mode_(mode), path_(path) {}
    ~FileBinStream() override;
    FileBinStream(const FileBinStream&) = delete;
    FileBinStream& operator=(const FileBinStream&) = delete;

    bool open() override;
    void flush() override;
    void close() override;
    void seek(int32_t position) override;
    int32_t getPosition() override;
    void write(const void* bytes, int32_t count) override;
    void read(void* bytes, int32_t count) override;

    bool isOpen() const { return isOpen_; }
    const StringX& path() const { return path_; }
    // Why the last open() failed: the system's error number (EISDIR for a
    // folder) or, for reading, kNotRegularFile (core/FileError.h): only a
    // regular file is read. 0 after a successful open.
    int error() const { return error_; }

private:
    // The archive moves a few bytes at a time; a buffer turns that into one
    // system call per 64 KB.
    static constexpr size_t kBufferSize = 1 << 16;

    void flushWrites();
    void dropReads();

    int mode_;
    StringX path_;
    int fd_ = -1;
    int error_ = 0;
    bool isOpen_ = false;
    std::unique_ptr<char[]> buffer_; // kBufferSize bytes, once open
    size_t writeEnd_ = 0;            // bytes in buffer_ not yet written to fd_
    size_t readAt_ = 0;              // next unread byte in buffer_[readAt_, readEnd_)
    size_t readEnd_ = 0;             // bytes read ahead from fd_ into buffer_
    int64_t readBase_ = 0;           // file position of buffer_[0] while reading
};
