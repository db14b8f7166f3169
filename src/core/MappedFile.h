// MappedFile: a file's bytes held for reading where they lie, safe against
// other programs that cut the file short or write into it meanwhile.
//
//   int error = 0;
//   std::shared_ptr<const MappedFile> f = MappedFile::open("/src/app.qordb.index", {}, &error);
//   if (!f) ...                  // error: ENOENT, EACCES, kNotRegularFile, ...
//   parse(f->data(), f->size()); // valid, and unchanged, while `f` lives
//
// A plain mapping of a file is not safe: when another program truncates the
// file, touching a page past the new end raises SIGBUS, and when it writes
// into the file the mapped bytes change under the reader. So the file is
// mapped only together with a read lease (fcntl F_SETLEASE): while we hold
// it, the kernel holds back any other opener for writing and any truncation,
// and tells us. On that notice we copy the mapped bytes into memory of our
// own at the very same addresses (a private anonymous mapping moved over the
// file mapping), then give the lease up and the other program goes ahead.
// Readers never notice: the addresses and the bytes stay what they were.
//
// Where no lease can be had (a file of another owner, a file system without
// leases, a file open for writing somewhere, or Options::mapInPlace off) the
// file is read into memory of our own at once: slower to open and resident in
// full, but just as safe.
//
// The notice arrives as SIGIO (F_SETSIG), which the first leased mapping
// takes over for the process: it answers the notices of its own files and
// passes any other SIGIO to the handler that was there before.
#pragma once

#include "core/StringX.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class MappedFile {
public:
    struct Options {
        // Map the file where the system allows it (else always read it).
        bool mapInPlace = true;
        // Mapped pages are read in no particular order: ask the system not
        // to read ahead around each one (fewer resident pages for a query
        // that touches a few blocks of a large file).
        bool randomAccess = true;
    };

    // Which file was opened, as it was when opened.
    struct Identity {
        uint64_t device = 0;
        uint64_t inode = 0;
        uint64_t size = 0;
        int64_t modifiedNs = 0;
        bool operator==(const Identity&) const = default;
    };

    // Opens `path`, a regular file (a FIFO or device is refused at once, never
    // waited for). Null when it cannot be read; `*error` (when given) then
    // holds the system's error number or kNotRegularFile (core/FileError.h).
    static std::shared_ptr<const MappedFile> open(const StringX& path, const Options& options,
                                                  int* error = nullptr);
    // The identity of the file at `path` now (following links); false when
    // it cannot be read.
    static bool identify(const StringX& path, Identity& out);

    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // The bytes; null for an empty file. Valid and unchanged for the life of
    // this object.
    const char* data() const { return data_; }
    size_t size() const { return size_; }
    const Identity& identity() const { return identity_; }
    // True while the bytes are the file's own pages under a lease; false when
    // they were read into memory, or copied there on another program's
    // notice (for tests and figures).
    bool mappedInPlace() const;
    // Gives back the resident pages that lie wholly inside [from, to), bytes
    // the caller has read and will not read again, while the file is mapped
    // in place (they stay in the system's cache). A read there afterwards
    // sees the file's bytes, or zeros once another program's notice made
    // the bytes our own copy: the caller must not rely on them.
    void dropPages(const char* from, const char* to) const;

private:
    MappedFile() = default;
    bool readWhole(int fd);
    bool mapWithLease(int fd, bool randomAccess);

    const char* data_ = nullptr;
    size_t size_ = 0;
    Identity identity_;
    std::unique_ptr<char[]> copy_; // the bytes when read, not mapped
    int leaseSlot_ = -1;           // the registry slot of a leased mapping
};
