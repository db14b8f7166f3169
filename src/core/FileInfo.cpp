/*
 * Splits paths into folder, name and extension, joins and normalises them in Windows and POSIX
 * forms, and queries, copies and lists files on disk. Disk lookups try the path as written and
 * fall back to ResolveExistingPath, which matches components ignoring case. The recursive listing
 * enters each folder once by device and inode, goes in byte order of names, and reports only
 * regular files, with paths built using '/'. SetPath, JoinPath, MakeAbsolute and Normalise work on
 * text alone.
 */
#include "core/FileInfo.h"

#include "core/EventLog.h"
#include "core/PathResolve.h"

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <set>
#include <string>
#include <sys/stat.h>
#include <utility>

namespace {

// The colon counts as a separator for names, so in "C:a.txt" the file name is "a.txt".
bool isSeparator(char c) {
    return c == '\\' || c == '/' || c == ':';
}

bool isSlash(char c) {
    return c == '\\' || c == '/';
}

// The status of `path`, or of the path its components match ignoring case.
bool statResolved(std::string_view path, struct stat& status) {
    if (path.empty())
        return false;
    // The path as written nearly always exists: one stat, no resolving.
    if (std::string written(path); ::stat(written.c_str(), &status) == 0)
        return true;
    StringX resolved = ResolveExistingPath(path);
    return !resolved.empty() && ::stat(resolved.c_str(), &status) == 0;
}

// Where the file name of `path` starts, and its last dot (npos for none).
void findNameAndDot(std::string_view path, size_t& nameStart, size_t& dot) {
    nameStart = 0;
    dot = std::string_view::npos;
    // Scans from the end, so the dot kept is the last one of the name: in "a\b.tar.gz" it is the
    // one before "gz", and a dot in a folder is never reached.
    for (size_t i = path.size(); i-- > 0;) {
        if (isSeparator(path[i])) {
            nameStart = i + 1;
            return;
        }
        if (path[i] == '.' && dot == std::string_view::npos)
            dot = i;
    }
}

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

bool copyOpenFiles(FILE* from, FILE* to) {
    char block[10240];
    for (;;) {
        size_t n = std::fread(block, 1, sizeof block, from);
        // fread gives 0 both at the end and on a read error; ferror tells the two apart.
        if (n == 0)
            return !std::ferror(from);
        if (std::fwrite(block, 1, n, to) != n)
            return false;
    }
}

using DirectoryId = std::pair<dev_t, ino_t>;

// One walk: every file, or (with `keep`) the files whose name it takes,
// each with its modification time.
struct Walk {
    // ListFilesRecursive sets either plain alone, for the list walk, or timed together with keep,
    // for the walk with times.
    std::vector<StringX>* plain = nullptr;
    const std::function<void(ListedFile&&)>* timed = nullptr;
    const std::function<bool(std::string_view)>* keep = nullptr;
    std::set<DirectoryId> visited;
};

void listFiles(const std::string& folder, Walk& walk) {
    struct stat status;
    if (::stat(folder.c_str(), &status) != 0 ||
        !walk.visited.insert({status.st_dev, status.st_ino}).second)
        return; // a folder met again through a link would loop
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    // The entry's type, when the file system tells it, spares a stat per
    // file; links and unknown types are looked up (a link may name a folder).
    // Only folders and regular files count: a FIFO, device or socket is no
    // source, and opening one could block or never end.
    struct Entry {
        std::string name;
        unsigned char type;
        bool timed = false;
        struct timespec time = {};
    };
    std::vector<Entry> entries;
    // Names are gathered and sorted before use, so the listing comes out in byte order of names,
    // whatever order the file system returns them in.
    while (const dirent* entry = ::readdir(dir)) {
        std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            entries.push_back({std::string(name), entry->d_type});
    }
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
    // Looked up by name in the open folder: one component to find, not the
    // whole path again.
    const int fd = ::dirfd(dir);
    for (Entry& e : entries) {
        if (e.type == DT_DIR)
            continue;
        bool known = false;
        if (e.type != DT_REG) {
            // fstatat with no flags follows a link, so a link is judged by what it names.
            if (::fstatat(fd, e.name.c_str(), &status, 0) != 0) {
                e.type = DT_UNKNOWN; // a dangling link
                continue;
            }
            known = true;
            e.type = S_ISDIR(status.st_mode)   ? DT_DIR
                     : S_ISREG(status.st_mode) ? DT_REG
                                               : DT_UNKNOWN;
            if (e.type != DT_REG)
                continue;
        }
        // A plain walk needs only the type, so a regular file reported as such costs no stat at
        // all.
        if (!walk.timed)
            continue;
        // keep is asked only about files, never folders; a rejected file is marked so that the
        // second pass skips it.
        if (walk.keep && !(*walk.keep)(e.name)) {
            e.type = DT_UNKNOWN;
            continue;
        }
        // A status from the earlier lookup is reused; if the stat fails here, the file is still
        // reported, with timed false and zero times.
        if (known || ::fstatat(fd, e.name.c_str(), &status, 0) == 0) {
            e.timed = true;
            e.time = status.st_mtim;
        }
    }
    ::closedir(dir);
    // The folder is already closed here, so open folder handles do not pile up with the depth of
    // the recursion.
    for (Entry& e : entries) {
        if (e.type != DT_DIR && e.type != DT_REG)
            continue;
        // A walk on disk: '/' even below a relative folder with no slash,
        // where JoinPath would take the path for a Windows one.
        StringX path(folder);
        if (path.view().back() != '/')
            path += '/';
        path += std::string_view(e.name);
        // The recursion shares walk, so visited spans the whole walk and a folder reached twice is
        // listed once.
        if (e.type == DT_DIR)
            listFiles(path.str(), walk);
        else if (walk.timed)
            (*walk.timed)({std::move(path), e.timed ? int64_t(e.time.tv_sec) : 0,
                           e.timed ? int32_t(e.time.tv_nsec) : 0, e.timed});
        else
            walk.plain->push_back(std::move(path));
    }
}

} // namespace

FileInfo::FileInfo(std::string_view folder, std::string_view name) {
    SetPath(JoinPath(folder, name));
}

StringX FileInfo::JoinPath(std::string_view folder, std::string_view name) {
    StringX path(folder);
    // A separator is added only when folder does not end in one: '/' when folder holds a '/' and
    // no '\', else '\', so "/usr/include" gives "/usr/include/x.h" and "src" gives "src\x.h".
    if (!folder.empty() && !isSlash(folder.back())) {
        bool slashesOnly = folder.find('/') != std::string_view::npos &&
                           folder.find('\\') == std::string_view::npos;
        path += slashesOnly ? '/' : '\\';
    }
    path += name;
    return path;
}

void FileInfo::SetPath(std::string_view path) {
    folder_.clear();
    baseName_.clear();
    fileName_.clear();
    extension_.clear();
    fullPath_.assign(path);

    size_t nameStart = 0;
    size_t dot = std::string_view::npos;
    findNameAndDot(path, nameStart, dot);
    folder_.assign(path.substr(0, nameStart));
    fileName_.assign(path.substr(nameStart));
    // A name with no dot has no extension and is its own base name; ".profile" has an empty base
    // name and the extension "profile".
    if (dot == std::string_view::npos) {
        baseName_ = fileName_;
    } else {
        baseName_.assign(path.substr(nameStart, dot - nameStart));
        extension_.assign(path.substr(dot + 1));
    }
}

std::string_view FileInfo::ExtensionOf(std::string_view path) {
    size_t nameStart = 0;
    size_t dot = std::string_view::npos;
    findNameAndDot(path, nameStart, dot);
    return dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
}

void FileInfo::SetExtension(std::string_view extension) {
    extension_.assign(extension);
    // The base name comes from the last SetPath: with "h", "a.txt" becomes "a.h" and "a" becomes
    // "a.h" too.
    fileName_ = baseName_ + "." + extension_;
    fullPath_ = folder_ + fileName_;
}

void FileInfo::MakeAbsolute(std::string_view path, const FileInfo& base) {
    StringX normal;
    // A fully qualified path is only normalised; when that fails, as when ".." climbs above the
    // root, it is kept as given.
    if (IsFullyQualified(path)) {
        SetPath(Normalise(path, normal) ? normal.view() : path);
        return;
    }
    StringX root;
    size_t position = 0;
    // With no root in the base folder there is nothing to anchor a relative path to, so it stays
    // as given.
    if (!GetPathRoot(base.folder_, root, position) || root.empty()) {
        SetPath(path);
        return;
    }
    // A root-relative path takes only the base's root (base folder "C:\dir\" and "\x" give
    // "C:\x"); any other is appended to the whole base folder.
    StringX candidate = IsRootRelative(path) ? root + path : base.folder_ + path;
    SetPath(Normalise(candidate, normal) ? normal.view() : path);
}

bool FileInfo::GetModifiedTime(int64_t& time) const {
    int32_t nanos = 0;
    return GetModifiedTime(time, nanos);
}

bool FileInfo::GetModifiedTime(int64_t& seconds, int32_t& nanos) const {
    struct stat status;
    if (!statResolved(fullPath_, status)) {
        seconds = 0;
        nanos = 0;
        return false;
    }
    seconds = static_cast<int64_t>(status.st_mtim.tv_sec);
    nanos = static_cast<int32_t>(status.st_mtim.tv_nsec);
    return true;
}

bool FileInfo::IsDirectory(std::string_view path) {
    struct stat status;
    return statResolved(path, status) && S_ISDIR(status.st_mode);
}

// True for any existing path that is not a folder, a device or FIFO included.
bool FileInfo::IsFile(std::string_view path) {
    struct stat status;
    return statResolved(path, status) && !S_ISDIR(status.st_mode);
}

bool FileInfo::CopyFile(std::string_view source, std::string_view destination) {
    try {
        // Only the source is looked up ignoring case; the destination is used as written.
        StringX from = ResolveExistingPath(source);
        struct stat fromStatus, toStatus;
        if (from.empty() || ::stat(from.c_str(), &fromStatus) != 0 || S_ISDIR(fromStatus.st_mode))
            return false;
        StringX to(destination);
        // Creating the destination truncates it: copying a file onto itself
        // would leave it empty.
        if (::stat(to.c_str(), &toStatus) == 0 && toStatus.st_dev == fromStatus.st_dev &&
            toStatus.st_ino == fromStatus.st_ino)
            return false;
        File in(std::fopen(from.c_str(), "rb"));
        if (!in)
            return false;
        File out(std::fopen(to.c_str(), "w+b"));
        if (!out)
            return false;
        bool copied = copyOpenFiles(in.get(), out.get());
        // out is closed by hand so that a failed final flush counts as a failed copy; in is closed
        // by its File on return.
        bool closed = std::fclose(out.release()) == 0;
        return copied && closed;
    } catch (...) {
        QOR_LOG(LogLevel::Warning, "Unhandled exception in FileInfo::CopyFile()");
        return false;
    }
}

bool FileInfo::GetPathRoot(std::string_view path, StringX& root, size_t& position) {
    root.clear();
    position = 0;
    if (path.empty())
        return false;
    // A UNC path "\\srv\share" gives root "\\srv" and position 5, the backslash after the server;
    // a bare "\\srv" is rejected.
    if (path.starts_with("\\\\")) {
        size_t server = path.find('\\', 2);
        root.assign(path.substr(0, server));
        position = server == std::string_view::npos ? path.size() : server;
        return server != std::string_view::npos;
    }
    if (path[0] == '\\')
        return true;
    if (path[0] == '/') {
        root.assign("/");
        return true;
    }
    // A drive root needs "X:\": "C:" alone or "C:x" is rejected, and "C:\a" gives root "C:" with
    // position 2, its backslash.
    if (path.size() <= 2)
        return false;
    char drive = path[0];
    if (((drive >= 'A' && drive <= 'Z') || (drive >= 'a' && drive <= 'z')) && path[1] == ':' &&
        path[2] == '\\') {
        root.assign(path.substr(0, 2));
        position = 2;
        return true;
    }
    return false;
}

bool FileInfo::IsFullyQualified(std::string_view path) {
    StringX root;
    size_t position;
    return GetPathRoot(path, root, position) && !root.empty();
}

bool FileInfo::IsRootRelative(std::string_view path) {
    StringX root;
    size_t position;
    return GetPathRoot(path, root, position) && root.empty();
}

// Rejects a path with no root, or one whose ".." climbs above the root, rather than stopping at
// the root as cleanAbsolutePath does.
bool FileInfo::Normalise(std::string_view path, StringX& result) {
    StringX root;
    size_t position = 0;
    if (!GetPathRoot(path, root, position))
        return false;
    std::vector<std::string_view> kept;
    std::string_view rest = path.substr(std::min(position + 1, path.size()));
    size_t start = 0;
    while (start <= rest.size()) {
        size_t end = rest.find_first_of("\\/", start);
        if (end == std::string_view::npos)
            end = rest.size();
        std::string_view piece = rest.substr(start, end - start);
        start = end + 1;
        if (piece.empty() || piece == ".")
            continue;
        if (piece == "..") {
            if (kept.empty())
                return false;
            kept.pop_back();
            continue;
        }
        kept.push_back(piece);
    }

    // A POSIX path is rebuilt with '/', any other with '\' after its root: "C:\a\.\b\..\c\" gives
    // "C:\a\c\".
    bool posix = root == "/";
    char separator = posix ? '/' : '\\';
    StringX out(posix ? StringX() : root);
    for (std::string_view piece : kept) {
        out += separator;
        out += piece;
    }
    // A trailing separator is kept (either slash counts for POSIX, only '\' otherwise), and a
    // POSIX path with nothing left becomes "/".
    bool endsWithSeparator = posix ? isSlash(path.back()) : path.back() == '\\';
    if (posix && kept.empty())
        out = "/";
    else if (endsWithSeparator)
        out += separator;
    result = std::move(out);
    return true;
}

void FileInfo::ListFilesRecursive(std::string_view folder, std::vector<StringX>& list) {
    // The folder is looked up ignoring case, and nothing is listed when it does not exist; paths
    // are appended to list, which is not cleared, and begin with the resolved folder.
    StringX resolved = ResolveExistingPath(folder);
    if (resolved.empty())
        return;
    Walk walk;
    walk.plain = &list;
    listFiles(resolved.str(), walk);
}

void FileInfo::ListFilesRecursive(std::string_view folder,
                                  const std::function<bool(std::string_view name)>& keep,
                                  const std::function<void(ListedFile&&)>& found) {
    StringX resolved = ResolveExistingPath(folder);
    if (resolved.empty())
        return;
    Walk walk;
    walk.timed = &found;
    walk.keep = &keep;
    listFiles(resolved.str(), walk);
}
