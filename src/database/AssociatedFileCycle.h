// AssociatedFileCycle: the order in which the "next associated file" command
// walks from a file to the files that belong with it, and back.
//
// Asked for a header a.h with a.cpp beside it and b.cpp elsewhere implementing
// a class of a.h, the cycle is a.cpp, b.cpp, a.h: the partners (same title,
// the other kind of extension), the other headers and sources, the interface
// files ("idl", "odl" by default), then the file itself. Asking again within
// 1.5 s with any file of the cycle moves on; a longer pause, or a file outside
// the cycle, starts a new one:
//
//   cycle.next(db, options, "/p/a.h", now)          -> a.cpp
//   cycle.next(db, options, "/p/a.cpp", now + 200)  -> b.cpp
//   cycle.next(db, options, "/q/b.cpp", now + 400)  -> a.h
//
// The cycle holds file ids, so a file deleted meanwhile is answered as none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class GlobalOptions;
class ProjectFile;
class ProjectFileDatabase;

class AssociatedFileCycle {
public:
    static constexpr uint64_t kWindowMs = 1500;

    // The next file of the cycle of `path` at the time `nowMs` (milliseconds
    // of the caller's clock); null when the database does not know the path,
    // or the file under the cursor has left the database.
    ProjectFile* next(ProjectFileDatabase& database, const GlobalOptions& options,
                      std::string_view path, uint64_t nowMs);
    void drop();
    bool empty() const { return ids_.empty(); }
    // The cycle's file ids in order; exposed for testing.
    const std::vector<int32_t>& ids() const { return ids_; }

private:
    void build(ProjectFileDatabase& database, const GlobalOptions& options, ProjectFile& file);

    std::vector<int32_t> ids_; // the groups in order, then the starting file
    size_t cursor_ = 0;        // index into ids_
    uint64_t lastTick_ = 0;    // when next() last answered
};
