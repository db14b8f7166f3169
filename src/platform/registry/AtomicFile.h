// Replacing a whole file so that a crash at any moment leaves either the old
// contents or the new ones on disk, never a mixture or a truncated file.
//
// The bytes go to a temporary file in the same folder, are flushed to the
// disk, and the temporary file is then renamed over the target:
//
//   if (!writeFileAtomically(path, text, 0644))
//       ... the old file (if any) is untouched
#pragma once

#include "core/StringX.h"

#include <string_view>
#include <sys/types.h>

// Writes `bytes` as the new contents of `path`. A new file gets permission
// bits `mode` less the process's umask; an existing one keeps its own; with
// `exactMode` the file gets exactly `mode` either way. When `path` is a
// symbolic link, the file it points to is replaced and the link stays.
// Returns false (and leaves `path` as it was) when any step fails.
bool writeFileAtomically(const StringX& path, std::string_view bytes, mode_t mode,
                         bool exactMode = false);

// Creates `folder` and any missing parents with permission bits `mode`.
// Returns true when the folder exists afterwards.
bool createFolders(const StringX& folder, mode_t mode);
