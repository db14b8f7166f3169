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

// Writes `bytes` as the new contents of `path`, created with permission bits
// `mode` less the process's umask, or exactly `mode` when `exactMode` is set.
// Returns false (and leaves `path` as it was) when any step fails.
bool writeFileAtomically(const StringX& path, std::string_view bytes, mode_t mode,
                         bool exactMode = false);

// Creates `folder` and any missing parents with permission bits `mode`.
// Returns true when the folder exists afterwards.
bool createFolders(const StringX& folder, mode_t mode);
