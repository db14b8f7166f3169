// FileInfo: a path split into its parts, and the path and file helpers.
//
//   FileInfo f("C:\\p\\a.cpp");
//   f.GetFolder()     // "C:\\p\\"      everything up to and including the last separator
//   f.GetFileName()   // "a.cpp"
//   f.GetBaseName()   // "a"           the file name without its extension and dot
//   f.GetExtension()  // "cpp"         after the file name's last dot
//   f.GetFullPath()   // "C:\\p\\a.cpp" the text as given
//
// Separators are backslash, forward slash and colon. Paths in Windows form keep
// their exact Windows behaviour; on this platform a path starting with "/" is
// fully qualified as well and normalises with "/". Relative Windows paths
// ("..\\src\\a.cpp") resolve against a POSIX base folder to POSIX paths:
//
//   FileInfo("..\\src\\a.cpp", FileInfo("/home/u/p/x.vcproj")).GetFullPath()
//       // "/home/u/src/a.cpp"
//
// The helpers that touch the disk (Exists, IsFile, IsDirectory,
// GetModifiedTime, CopyFile's source) retry a path that names nothing with its
// components matched ignoring case (core/PathResolve.h). Nothing here throws
// for a bad path.
#pragma once

#include "core/StringX.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

// A file found by FileInfo::ListFilesRecursive with its modification time
// (seconds since 1970 and nanoseconds); `timed` is false when its status
// could not be read.
struct ListedFile {
    StringX path;
    int64_t modifiedSeconds = 0;
    int32_t modifiedNanos = 0;
    bool timed = false;

    bool operator==(const ListedFile&) const = default;
};

class FileInfo {
public:
    FileInfo() = default;
    explicit FileInfo(std::string_view path) { SetPath(path); }
    // Joins `folder` and `name` with a separator unless the folder is empty or
    // already ends with one.
    FileInfo(std::string_view folder, std::string_view name);
    // `path` made absolute against the folder of `base` (see MakeAbsolute).
    FileInfo(std::string_view path, const FileInfo& base) { MakeAbsolute(path, base); }
    virtual ~FileInfo() = default;

    void SetPath(std::string_view path);
    // Replaces the extension; the file name and the full path follow.
    void SetExtension(std::string_view extension);
    // A fully qualified `path` normalised; a relative one joined to the
    // folder of `base` (a root-relative one to its root) and normalised. A
    // path that cannot be normalised, or a base folder that is not fully
    // qualified, leaves `path` as given.
    void MakeAbsolute(std::string_view path, const FileInfo& base);

    const StringX& GetFolder() const { return folder_; }
    const StringX& GetBaseName() const { return baseName_; }
    const StringX& GetFileName() const { return fileName_; }
    const StringX& GetExtension() const { return extension_; }
    const StringX& GetFullPath() const { return fullPath_; }
    // What GetExtension gives for `path`, without making a FileInfo.
    static std::string_view ExtensionOf(std::string_view path);

    // The full path names an existing file that is not a folder.
    bool Exists() const { return IsFile(fullPath_); }
    // The last modification time in seconds since 1970; false, with 0, when
    // the file's status cannot be read.
    bool GetModifiedTime(int64_t& time) const;
    // The same with the nanoseconds within that second.
    bool GetModifiedTime(int64_t& seconds, int32_t& nanos) const;

    static bool IsDirectory(std::string_view path);
    static bool IsFile(std::string_view path);
    // Copies in blocks of 10240 bytes, creating or truncating `destination`.
    // False when the source cannot be read, the destination cannot be written
    // completely, or both name the same file.
    static bool CopyFile(std::string_view source, std::string_view destination);
    // The root of `path` and the index of the separator after it:
    //   "C:\\x"      -> "C:", 2        "\\\\srv\\share" -> "\\\\srv", 5
    //   "\\x"        -> "", 0          "/home/u"        -> "/", 0
    // False for an empty path, a relative one, or a network path without a
    // separator after the server name.
    static bool GetPathRoot(std::string_view path, StringX& root, size_t& position);
    static bool IsFullyQualified(std::string_view path);
    // Starts with one backslash: relative to the root of the current drive.
    static bool IsRootRelative(std::string_view path);
    // Drops "." and empty components and resolves ".."; false when the path
    // has no root or ".." climbs above it.
    //   "C:\\a\\..\\b\\.\\c.h" -> "C:\\b\\c.h"      "/a/./b/../c" -> "/a/c"
    static bool Normalise(std::string_view path, StringX& result);
    // Appends the full path of every file under `folder`, subfolders at the
    // point they are met; entries of a folder in byte order of their names.
    static void ListFilesRecursive(std::string_view folder, std::vector<StringX>& list);
    // The same walk handing `found` each file whose name `keep` takes, as
    // it is met, with its modification time read by name within its open
    // folder (cheaper than a stat of the full path later).
    static void ListFilesRecursive(std::string_view folder,
                                   const std::function<bool(std::string_view name)>& keep,
                                   const std::function<void(ListedFile&& file)>& found);

    // `folder` + `name` with the separator the folder already uses ("/" in a
    // folder written with forward slashes only, else a backslash) when needed.
    static StringX JoinPath(std::string_view folder, std::string_view name);

private:
    StringX folder_;
    StringX baseName_;
    StringX fileName_;
    StringX extension_;
    StringX fullPath_;
};
