// Replacing a whole file so that a crash at any moment leaves either the old
// contents or the new ones on disk, never a mixture or a truncated file. Every
// file the system writes whole (registry hives, options files, symbol cache
// files, index snapshots) goes through here.
//
// The bytes go to a temporary file created exclusively beside the target,
// named "NAME.qortmp-PID-N" (the target's name, the writing process, a
// counter), are flushed and synced to the disk, and the temporary is renamed
// over the target; then the folder is synced so that the rename is on disk
// too. On every failure the temporary is removed and the target is as it was.
// A temporary left by a process that died (kill -9 during a save) is removed
// by the next save of the same target.
//
//   AtomicFileWriter out("/src/app.qordb", {.kind = "symbol cache file",
//                                          .isKind = startsWithCacheMagic});
//   if (!out.open() || !out.write(bytes) || !out.commit())
//       ... out.error() says why; the old file is untouched
//
// writeFileAtomically does the same for bytes held in memory.
#pragma once

#include "core/StringX.h"

#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>

struct AtomicWriteOptions {
    // Permission bits of a new file, less the process's umask. An existing
    // file keeps its own unless exactMode is set.
    mode_t mode = 0666;
    // The file gets exactly `mode`, new or existing.
    bool exactMode = false;
    // What the writer writes, for messages ("symbol cache file"). With
    // isKind set, an existing non-empty target is replaced only when
    // isKind(its first kHeadSize bytes, or fewer) is true: a writer never
    // overwrites a file of another kind (a source file named as the cache).
    std::string_view kind = {};
    std::function<bool(std::string_view head)> isKind = {};
    // The file is mapped and read at scattered places: once it is on disk,
    // its pages leave the page cache, so that a reader brings in only the
    // pages it touches. (Written, the cache holds it in large pages, and a
    // mapping that touches one byte of such a page gets all of it resident.)
    bool readAtRandom = false;
};

class AtomicFileWriter {
public:
    // How many leading bytes of an existing target isKind sees at most.
    static constexpr size_t kHeadSize = 4096;

    explicit AtomicFileWriter(const StringX& path, AtomicWriteOptions options = {});
    // Removes the temporary unless commit() succeeded.
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Checks the target (see checkTarget), removes stale temporaries of it
    // and creates the temporary. False, with error() set, when any of that
    // fails; nothing on disk has changed then.
    bool open();
    // The temporary's descriptor between open() and commit(), else -1. The
    // writer owns it; a caller may write and seek through it.
    int descriptor() const { return fd_; }
    // Writes all of `bytes` at the descriptor's position. REQUIRES: open.
    bool write(std::string_view bytes);
    // Syncs the data, renames the temporary over the target and syncs the
    // folder. False, with error() set, when a step fails: the target is
    // then as it was and the temporary is gone.
    bool commit();
    // Why the last step failed ("not a regular file", "a file that is not a
    // symbol cache file", or the system's reason such as "No space left on
    // device"); empty while nothing failed.
    const std::string& error() const { return error_; }
    // The file that is written: the target, or the file a symbolic link at
    // the target points to (the link stays).
    const StringX& target() const { return target_; }

    // Whether a save to `path` could go ahead: empty when nothing is there,
    // or a regular file is there that is empty or of the kind `options`
    // names; else the reason it would be refused (as error() gives it).
    static std::string checkTarget(const StringX& path, const AtomicWriteOptions& options);

private:
    bool fail(std::string reason);
    void discard();

    StringX path_;
    StringX target_;
    StringX temporary_;
    AtomicWriteOptions options_;
    int fd_ = -1;
    std::string error_;
};

// Writes `bytes` as the new contents of `path` through an AtomicFileWriter.
// False (and `path` as it was) when any step fails; `error`, when given,
// then holds the reason.
bool writeFileAtomically(const StringX& path, std::string_view bytes,
                         const AtomicWriteOptions& options = {}, std::string* error = nullptr);

// Creates `folder` and any missing parents with permission bits `mode`.
// Returns true when the folder exists afterwards.
bool createFolders(const StringX& folder, mode_t mode);
